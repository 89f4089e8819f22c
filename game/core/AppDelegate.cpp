#include "game/core/AppDelegate.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/files/WriteBehind.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "game/core/ScreenGraph.h"
#include "game/platform/PPlatformAddon.h"
#include "game/scenes/SceneRegistry.h"

namespace {
// An empty name means no override. The string is built on first use, so it can be set before any
// AppDelegate exists.
std::string& startSceneOverride() {
    static std::string name;
    return name;
}

std::unique_ptr<engine::Scene> createNamedScene(const char* name) {
    if (SceneFactory factory = FindSceneFactory(name)) return factory();
    // A screen that has not been built into this binary: an empty scene keeps the loop alive.
    engine::logLine(engine::LogLevel::Warn, "main", "screen %s is not available", name);
    return engine::Scene::create();
}
}  // namespace

AppDelegate::AppDelegate() { RegisterGameScenes(); }

AppDelegate::~AppDelegate() { engine::audio::get().shutdown(); }

bool AppDelegate::setStartScene(const char* className) {
    // The constructor registers too, so registration has to bear being run twice. An unknown name
    // leaves an earlier choice in place.
    RegisterGameScenes();
    if (!FindSceneFactory(className)) return false;
    startSceneOverride() = className;
    return true;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::get();
    if (!engine::View::current()) {
        auto view = std::make_unique<engine::View>("CPondrel");
        view->setPixelFormat({8, 8, 8, 8, 24, 8});
        engine::View::install(std::move(view));
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    engine::View::current()->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::ExactFit);

    AppManager* app = AppManager::GetInstance();
    PPlatformAddon::CallAppInfo();
    app->Load();

    std::unique_ptr<engine::Scene> scene;
    if (!startSceneOverride().empty()) {
        scene = createNamedScene(startSceneOverride().c_str());
    } else {
        const bool firstRun = app->first_run_done() == 0;
        // In memory only: it reaches the file with the intro's first save.
        if (firstRun) app->first_run_done() = 1;
        const ScreenEdge* edge = FindScreenEdge(kStartUp, firstRun ? kStartFirstRun : kStartReturning);
        scene = createNamedScene(edge->to->name);
    }
    director.runWithScene(std::move(scene));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::get();
    director.stopAnimation();
    if (CZuLayer* layer = GetMainLayer()) layer->pause();
    director.pause();
    engine::audio::get().pauseMusic();
    engine::audio::get().pauseAllEffects();
    // A phone may end a background app without a word: what was saved reaches the
    // disk now. Nothing new is saved here.
    engine::files::flushWrites();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::get();
    director.startAnimation();
    director.resume();
    // A screen frozen under the loaded page of a cloud load stays frozen.
    if (CZuLayer* layer = GetMainLayer(); layer && !layer->isFrozen()) layer->resume();
    engine::audio::get().resumeMusic();
    engine::audio::get().resumeAllEffects();
}
