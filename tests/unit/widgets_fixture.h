/*
 * Gives each widget test a clean engine and game state, and helpers to read back what a widget
 * built. SetUp puts the test's package root, audio backend, platform resolver and scene into the
 * engine's shared objects, and TearDown takes them out again. A test adds widgets under root,
 * steps time with frames() and then checks pictures, rectangles, texts, sounds and platform calls.
 * The shared objects outlive the fixture, so whatever SetUp installs there must be undone in
 * TearDown.
 */
#pragma once
// The shared widgets on the real package: a running scene to build on, the
// recording audio backend, a platform side that logs its calls, the frame clock
// counting whole frames.
#include <gtest/gtest.h>

#include "tests/unit/engine_reset.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/PlatformResolver.h"
#include "game/ui/ToastQueue.h"
#include "desktop/DesktopPaths.h"

namespace widgettest {

inline constexpr int64_t kEpoch = 1700000000;

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineForTest(kEpoch);
        // Read before the root is replaced, so TearDown can put the earlier one back.
        previousRoot_ = engine::FileUtils::get().packageRoot();
        engine::FileUtils::get().setPackageRoot(BuildPackageDir());
        auto audio = std::make_unique<engine::audio::null::NullAudio>();
        // The plain pointer is taken before the move hands the backend over; sounds() needs it
        // later.
        audio_ = audio.get();
        engine::audio::install(std::move(audio));
        app = AppManager::GetInstance();
        app->ResetForTest();
        app->opt_effect() = 1;
        resolver_.add("com/rizar/assist/G", "CallAppShareWithImage", "(Ljava/lang/String;)V",
                      TableResolver::VoidStringFn([](const std::string&) {}));
        resolver_.setCallLog(&calls);
        SetPlatformResolver(&resolver_);
        // The result is dropped on purpose: it empties the queue of toasts left by an earlier
        // test.
        ToastQueue::takeShown();
        auto scene = engine::Scene::create();
        // Taken before the Director becomes the owner, so root is only good until TearDown resets
        // the Director.
        root = scene.get();
        engine::Director::get().runWithScene(std::move(scene));
    }
    void TearDown() override {
        // The resolver is a member and dies with the fixture, so the global pointer to it has to
        // go first.
        SetPlatformResolver(nullptr);
        engine::Director::get().reset();
        engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
        engine::FileUtils::get().setPackageRoot(previousRoot_);
        app->ResetForTest();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::get().mainLoopFrame();
    }
    // Effects played since the last call, as package names.
    std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const std::string& path : audio_->takePlayedEffects()) names.push_back(engine::PackageName(path));
        return names;
    }

    // The package name of a sprite's picture ("pzImage/menu/toast.png"), "" for none.
    static std::string pictureOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return {};
        return engine::PackageName(sprite->getTexture()->getPath());
    }
    static engine::Rect rectOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        // A rectangle no picture can have, so a node that is missing or is no sprite fails the
        // comparison instead of crashing the test.
        return sprite ? sprite->getTextureRect() : engine::Rect(-1, -1, -1, -1);
    }
    static std::string textOf(const engine::Node* node) {
        auto* label = dynamic_cast<const engine::Label*>(node);
        // Differs from "", which is a valid text for a real label.
        return label ? label->getString() : std::string("<not a label>");
    }

    AppManager* app = nullptr;
    engine::Scene* root = nullptr;
    std::vector<std::string> calls;

private:
    // Borrowed from the installed backend; not to be used once TearDown has installed another.
    engine::audio::null::NullAudio* audio_ = nullptr;
    TableResolver resolver_;
    std::string previousRoot_;
};

}  // namespace widgettest
