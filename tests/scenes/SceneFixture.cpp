/*
 * Runs one screen of the game inside the test process and drives it with the same text commands a
 * script would use. SetUp builds a clean engine, data directory, recording audio and driver,
 * givenRecord may then write a save, and start launches the chosen screen, which loads it. Inputs
 * are turned into script lines and pass through run to the driver, while frames and dump call the
 * driver directly. tapButton first asks inputLayer which layer is on top, then taps in that
 * layer's button table. TearDown undoes the set-up, so one test body can call the pair again for
 * another round.
 */
#include "tests/scenes/SceneFixture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "desktop/headless/Runtime.h"
#include "desktop/platform/PlatformChoice.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "game/core/AppDelegate.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "game/platform/PlatformResolver.h"
#include "game/ui/ToastQueue.h"
#include "host/DevScreen.h"
#include "host/SceneDump.h"
#include "host/ScriptDriver.h"
#include "tests/unit/engine_reset.h"
#include "tests/unit/test_files.h"

namespace {

// The popup drawn last over `layer` (nested ones included), or null.
CZuLayer* topPopup(CZuLayer& layer) {
    CZuLayer* top = nullptr;
    // Children come in drawing order, so a later popup replaces an earlier one. The recursion lets
    // a popup opened over another popup win over its parent.
    for (engine::Node* child : layer.sortedChildren()) {
        auto* popup = dynamic_cast<CZuLayer*>(child);
        if (!popup) continue;
        CZuLayer* inner = topPopup(*popup);
        top = inner ? inner : popup;
    }
    return top;
}

std::string number(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

}  // namespace

SceneTest::SceneTest() = default;
SceneTest::~SceneTest() = default;

void SceneTest::SetUp() {
    ResetEngineForTest(kEpoch);
    dir = testfiles::makeTempDir("pondrel-scene");
    ASSERT_FALSE(dir.empty());
    options = Options{};
    options.headless = true;
    options.dataDir = dir;
    options.clock = kEpoch;
    SetUpFiles(options);
    engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
    app = AppManager::GetInstance();
    // The manager, the dropped values and the shown toasts outlive a single test in this process,
    // so leftovers are cleared here before they can reach the next dump.
    app->ResetForTest();
    TakeDroppedValues();
    ToastQueue::takeShown();
    RegisterDevScreen();

    // The stream must be emptied because SetUp can run twice on one fixture object.
    out_.str({});
    driver_ = std::make_unique<ScriptDriver>(out_);
    RegisterCoreDriverCommands(*driver_);
    RegisterDriverExtras(*driver_, options, InstallPlatformSide(options, true));
}

void SceneTest::TearDown() {
    // Releasing the delegate also lets start() pass its check again after a second SetUp. Both
    // objects go before the engine they worked with is torn down.
    delegate_.reset();
    driver_.reset();
    TearDownEngine();
    SetPlatformResolver(nullptr);
    app->ResetForTest();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void SceneTest::givenRecord(const std::function<void(AppManager&)>& edit) {
    ASSERT_FALSE(delegate_) << "givenRecord comes before start()";
    app->ResetForTest();
    app->Load();
    if (edit) edit(*app);
    app->Save();
    // Start-up loads it again, as a fresh process would.
    app->ResetForTest();
}

void SceneTest::start(const std::string& className) {
    ASSERT_FALSE(delegate_) << "one start() per test";
    ASSERT_TRUE(AppDelegate::setStartScene(className.c_str())) << className << " is not a registered screen";
    delegate_ = std::make_unique<AppDelegate>();
    delegate_->applicationDidFinishLaunching();
}

void SceneTest::run(const std::string& line) {
    // A failed ASSERT leaves only this function, not the test body, so it guards the dereference
    // below while the test carries on.
    ASSERT_TRUE(driver_) << "no driver";
    std::string error;
    EXPECT_TRUE(driver_->runLine(line, error)) << line << ": " << error;
}

void SceneTest::tap(float x, float y) { run("tap " + number(x) + " " + number(y)); }

void SceneTest::tapButton(int index) {
    CZuLayer* layer = inputLayer();
    ASSERT_NE(layer, nullptr) << "no screen is showing";
    const S_SELECT_MENU* table = layer->buttonTable();
    ASSERT_NE(table, nullptr) << layer->className() << " has no button table";
    ASSERT_TRUE(index >= 0 && index < table->button_count)
        << layer->className() << " has " << table->button_count << " buttons, not " << index + 1;
    const TouchButton& b = table->buttons[index];
    // A negative x_min marks a slot without a button, whose centre would be meaningless to tap.
    ASSERT_GE(b.x_min, 0) << "button " << index << " of " << layer->className() << " is an empty slot";
    // Halving as a float keeps half points: edges 10 and 15 give 12.5, sent to the driver as
    // "12.500".
    tap(static_cast<float>(b.x_min + b.x_max) / 2.0f, static_cast<float>(b.y_min + b.y_max) / 2.0f);
}

void SceneTest::back() { run("back"); }

void SceneTest::send(int value) { run("send " + std::to_string(value)); }

void SceneTest::answer(const std::string& method, const std::string& value) { run("answer " + method + " " + value); }

void SceneTest::frames(int n) { driver_->stepFrames(n); }

// Rounding rather than truncating keeps a product just under a whole number from losing a frame;
// 0.3 s gives 18 frames.
void SceneTest::wait(double seconds) { frames(static_cast<int>(std::llround(seconds * 60.0))); }

nlohmann::json SceneTest::dump() { return driver_->dump(); }

std::string SceneTest::shot(const std::string& name) {
    const std::string path = dir + name;
    run("shot " + path);
    return path;
}

CZuLayer* SceneTest::screen() const { return ScreenLayer(); }

CZuLayer* SceneTest::inputLayer() const {
    CZuLayer* layer = ScreenLayer();
    if (!layer) return nullptr;
    CZuLayer* popup = topPopup(*layer);
    return popup ? popup : layer;
}
