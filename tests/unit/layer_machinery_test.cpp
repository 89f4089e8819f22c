// The shared screen machinery: button tables, claim rules, back key, popups,
// platform values and start-up, exercised with small layers of the test's own.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/files/FileUtils.h"
#include "game/core/AppDelegate.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "tests/unit/engine_fixture.h"

namespace {

// Exercises the screen base class with a small layer and a popup that write what happens to them
// into one shared log. Tests put the layer on screen through the Director, send touches, back keys
// and platform values, and compare the log. A popup's result travels from its next field through
// closePopup to the opener's onClosePopupValue. Layers are created without arguments, so their
// settings sit in static flags that must be set before the scene is made and are put back in
// SetUp. The last tests start the real AppDelegate against a save directory of their own.
std::vector<std::string> g_log;

// Two overlapping buttons and an empty slot between them.
constexpr ButtonRow kTestButtons[] = {
    {100, 200, 100, 200},
    kEmptySlot,
    {150, 300, 150, 300},
};

class TestLayer : public CZuLayer {
public:
    const char* className() const override { return "TestLayer"; }
    // Read once, by init, so a change after the layer exists has no effect on its listeners.
    static TouchRules g_rules;
    static bool g_reopen;
    bool init() override {
        if (!CZuLayer::init()) return false;
        clearMenu(menu);
        registerListeners(g_rules);
        auto sprite = engine::Node::create();
        button = addChild(std::move(sprite));
        // Nodes go with the table row by row. The empty slot keeps its place, so the second real
        // button reports index 2, not 1.
        addButtons(menu, kTestButtons, {button, nullptr, nullptr});
        // State 1 is the ready state: in any other state the tests use, a button neither takes a
        // press nor fires.
        state = 1;
        return true;
    }
    bool onTouchBegan(engine::Touch* t) override { return menuTouchBegan(menu, t); }
    void onTouchEnded(engine::Touch*) override {
        const int b = menuTouchEnded(menu);
        // A negative result means no press is pending, which is also what the end of a claimed
        // miss gives.
        if (b >= 0) g_log.push_back("button " + std::to_string(b));
    }
    void onBack() override { g_log.push_back("back"); }
    void onSendIntValue(int v) override {
        // An open popup gets the value first. The layer logs it itself only when none is open or
        // the forwarding reports false.
        if (popup_open && forwardToPopup(77, v)) return;
        g_log.push_back("value " + std::to_string(v));
    }
    void onClosePopupValue(int v) override;
    S_SELECT_MENU menu{};
    engine::Node* button = nullptr;
};
TouchRules TestLayer::g_rules;
bool TestLayer::g_reopen = false;

// Derives from CZuLayer to get at its hitTest; the wrapper is static, so no second layer has to be
// made.
struct HitProbe : CZuLayer {
    static int hit(const S_SELECT_MENU& m, int x, int y) { return hitTest(m, x, y); }
};
int CZuLayerProbe(TestLayer* layer, int x, int y) { return HitProbe::hit(layer->menu, x, y); }

// Covers the whole 540 by 960 screen, so a tap anywhere on it closes the popup.
constexpr ButtonRow kPopupButtons[] = {{0, 540, 0, 960}};

class TestPopup : public CZuLayer {
public:
    const char* className() const override { return "TestPopup"; }
    static bool g_takesBack;
    bool init() override {
        clearMenu(menu);
        registerListeners(kTouchClaimMisses);
        addButtons(menu, kPopupButtons, {nullptr});
        state = 1;
        return true;
    }
    bool onTouchBegan(engine::Touch* t) override { return menuTouchBegan(menu, t); }
    void onTouchEnded(engine::Touch*) override {
        if (menuTouchEnded(menu) == 0) {
            // Set before closePopup, because next is the value the opener is told: the log reads
            // "closed 7" after a tap and "closed 9" after the back key.
            next = 7;
            closePopup(3);
        }
    }
    bool takesBackKey() const override { return g_takesBack; }
    void onBack() override {
        next = 9;
        closePopup(3);
    }
    void onSendIntValue(int v) override { g_log.push_back("popup value " + std::to_string(v)); }
    S_SELECT_MENU menu{};
};
bool TestPopup::g_takesBack = true;

// Runs while the old popup is closing. The layer becomes ready first, and the flag is cleared
// before the new popup opens, so closing that one does not open a third. State 5 comes last, or
// the layer would count as ready under the new popup.
void TestLayer::onClosePopupValue(int v) {
    g_log.push_back("closed " + std::to_string(v));
    state = 1;
    // The quiz and the main room open the next offer straight from here.
    if (g_reopen) {
        g_reopen = false;
        OpenPopup<TestPopup>(this, 77);
        state = 5;
    }
}

int CZuLayerProbe(TestLayer* layer, int x, int y);

class LayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        TestLayer::g_rules = kTouchButtonsOnly;
        TestLayer::g_reopen = false;
        TestPopup::g_takesBack = true;
    }
    // Sets the rules before the scene is created, since init reads them. The pointer belongs to
    // the running scene and is good only until that is replaced or reset.
    TestLayer* start(TouchRules rules) {
        TestLayer::g_rules = rules;
        engine::Director::get().runWithScene(CreateLayerScene<TestLayer>());
        return static_cast<TestLayer*>(GetMainLayer());
    }
    // A negative end coordinate stands for "same as the start", so a tap cannot be made to end at
    // a negative position.
    void tap(float x, float y, float ex = -1, float ey = -1) {
        auto& ev = engine::Director::get().events();
        ev.touchBegan(1, {x, y});
        ev.touchEnded(1, {ex < 0 ? x : ex, ey < 0 ? y : ey});
    }
    void back() {
        auto& ev = engine::Director::get().events();
        ev.keyPressed(engine::KeyCode::Back);
        ev.keyReleased(engine::KeyCode::Back);
    }
};

TEST_F(LayerTest, CreateSceneNamesTheLayerMainlayer) {
    TestLayer* layer = start(kTouchButtonsOnly);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_EQ(layer->next, -1);
    EXPECT_FALSE(layer->popup_open);
    EXPECT_EQ(layer->app, AppManager::GetInstance());
}

struct HitCase {
    int x, y;
    int expected;  // button index, -1 none
};

TEST_F(LayerTest, HitTestEdgesAreInclusiveAndTheFirstRegisteredWins) {
    TestLayer* layer = start(kTouchButtonsOnly);
    const HitCase cases[] = {
        {100, 100, 0}, {200, 200, 0}, {200, 150, 0},  // overlap: first registered
        {201, 200, 2}, {300, 300, 2}, {301, 300, -1}, {99, 150, -1},
        {0, 0, -1}, {1, 1, -1},  // the empty slot (edges -1) never matches a position on screen
    };
    // Rows are left, right, bottom or top edge pairs in x, x, y, y order. (200, 150) lies in both
    // buttons and goes to the first; at x = 201 the first is left behind and index 2 answers.
    for (const HitCase& c : cases) EXPECT_EQ(CZuLayerProbe(layer, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(LayerTest, TouchThatEndsFarAwayStillActs) {
    start(kTouchButtonsOnly);
    // (120.7, 180.2) is inside the first button alone, and (530, 5) is inside none. The press is
    // decided where the touch begins; where it ends is not looked at.
    tap(120.7f, 180.2f, 530, 5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"button 0"}));
}

struct ClaimCase {
    const char* layer;
    TouchRules rules;
    bool claimsMissWhenReady;
    bool claimsWhenNotReady;
};

TEST_F(LayerTest, ClaimRulesPerLayerKind) {
    const ClaimCase cases[] = {
        {"option-like", kTouchButtonsOnly, false, false},
        {"game-like", kTouchClaimMisses, true, false},
        {"main-like", kTouchShared, true, false},
        {"snap-like", kTouchClaimAll, true, true},
    };
    for (const ClaimCase& c : cases) {
        // Each case needs a fresh engine and log, so the fixture is set up again inside the loop
        // and the Director is reset at its end.
        SetUp();
        TestLayer* layer = start(c.rules);
        engine::Touch touch;
        touch.location = {500, 900};
        // Called directly instead of through the event dispatcher, because the returned claim is
        // what is being tested.
        EXPECT_EQ(layer->onTouchBegan(&touch), c.claimsMissWhenReady) << c.layer;
        EXPECT_EQ(layer->menu.pressed_button, -1);
        touch.location = {120, 120};
        layer->state = 0;
        EXPECT_EQ(layer->onTouchBegan(&touch), c.claimsWhenNotReady) << c.layer;
        EXPECT_EQ(layer->menu.pressed_button, -1) << "no button is hit while not ready";
        engine::Director::get().reset();
    }
}

TEST_F(LayerTest, NotReadyLayerIgnoresTheEndOfAPress) {
    TestLayer* layer = start(kTouchButtonsOnly);
    auto& ev = engine::Director::get().events();
    ev.touchBegan(1, {120, 120});
    // The state changes between begin and end, as when something takes over the screen under a
    // held finger.
    layer->state = 2;
    ev.touchEnded(1, {120, 120});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LayerTest, PopupTakesTouchesAndTheBackKeyAndReportsItsResult) {
    TestLayer* layer = start(kTouchClaimMisses);
    TestPopup* popup = OpenPopup<TestPopup>(layer, 77);
    ASSERT_NE(popup, nullptr);
    // OpenPopup leaves the layer's state alone, so the opener has to set it.
    layer->state = 5;  // the opener's popup-open state
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    EXPECT_TRUE(layer->popup_open);
    back();
    // No "back" entry from the layer: the popup has used up the key, although the layer listens
    // for it too.
    EXPECT_EQ(g_log, (std::vector<std::string>{"closed 9"}));
    EXPECT_EQ(layer->getChildByTag(77), nullptr);
    EXPECT_FALSE(layer->popup_open);

    g_log.clear();
    OpenPopup<TestPopup>(layer, 77);
    layer->state = 5;
    tap(120, 120);  // on the layer's button, but the popup is on top and swallows
    EXPECT_EQ(g_log, (std::vector<std::string>{"closed 7"}));
    // The count is taken after a full frame, when the popup is really gone. The two that remain
    // are the layer's own, the same number a layer without a popup has.
    engine::Director::get().mainLoopFrame();
    EXPECT_EQ(engine::Director::get().events().listenerCount(), 2u) << "the closed popup's listeners are gone";
}

TEST_F(LayerTest, PlatformValueReachesMainlayerOrIsDroppedDuringAFade) {
    start(kTouchButtonsOnly);
    EXPECT_TRUE(DeliverIntValue(100));
    engine::Director::get().replaceScene(CreateLayerScene<TestLayer>(), 0.3);
    // One frame puts the run inside the 0.3 second fade, where a value finds no layer to go to:
    // delivery returns false and the value is kept in the dropped list.
    frames(1);
    EXPECT_FALSE(DeliverIntValue(-101));
    frames(20);
    EXPECT_TRUE(DeliverIntValue(1000));
    EXPECT_EQ(g_log, (std::vector<std::string>{"value 100", "value 1000"}));
    EXPECT_EQ(TakeDroppedValues(), std::vector<int>{-101});
    // Taking the list also empties it, so a dropped value is reported once.
    EXPECT_TRUE(TakeDroppedValues().empty());
}

TEST_F(LayerTest, APressThatEndsWhileNotReadyNeverFiresLater) {
    TestLayer* layer = start(kTouchClaimMisses);
    auto& ev = engine::Director::get().events();
    ev.touchBegan(1, {120, 120});
    EXPECT_FLOAT_EQ(layer->button->getScale(), 0.9f);
    layer->state = 4;  // a verdict or popup in between
    ev.touchEnded(1, {120, 120});
    // The end does not fire, yet it must still clear the press and restore the scale. Otherwise
    // the index would wait for the next claimed touch to end.
    EXPECT_EQ(layer->menu.pressed_button, -1);
    EXPECT_FLOAT_EQ(layer->button->getScale(), 1.0f);
    layer->state = 1;
    tap(500, 900);  // a claimed miss
    // The message is built only when the check fails, so front() is never called on an empty log.
    EXPECT_TRUE(g_log.empty()) << g_log.front();
}

TEST_F(LayerTest, ATouchThatBeginsForgetsAnEarlierPress) {
    TestLayer* layer = start(kTouchClaimMisses);
    auto& ev = engine::Director::get().events();
    ev.touchBegan(1, {120, 120});
    // Its end is lost (the listener went away and came back, a window lost focus).
    engine::Touch miss;
    miss.location = {500, 900};
    // Handed straight to the layer, since the dispatcher still holds touch 1 as down. Claiming the
    // miss has to drop button 0 and bring its scale back from 0.9.
    EXPECT_TRUE(layer->onTouchBegan(&miss));
    EXPECT_EQ(layer->menu.pressed_button, -1);
    EXPECT_FLOAT_EQ(layer->button->getScale(), 1.0f);
    layer->onTouchEnded(&miss);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LayerTest, APopupReopenedFromTheCloseKeepsPopupOpen) {
    TestLayer* layer = start(kTouchClaimMisses);
    OpenPopup<TestPopup>(layer, 77);
    layer->state = 5;
    TestLayer::g_reopen = true;
    tap(120, 120);
    EXPECT_EQ(g_log, (std::vector<std::string>{"closed 7"}));
    EXPECT_NE(layer->getChildByTag(77), nullptr);
    // Closing the first popup must not clear the flag after the callback has opened the second, or
    // values and keys would pass the new popup by.
    EXPECT_TRUE(layer->popup_open);
    back();
    EXPECT_FALSE(layer->popup_open);
}

TEST_F(LayerTest, BackKeyOptOutNeitherActsNorConsumes) {
    TestLayer* layer = start(kTouchClaimMisses);
    OpenPopup<TestPopup>(layer, 77);
    TestPopup::g_takesBack = false;
    // The layer's state was never moved off 1 here, which is why it can take the key with a popup
    // above it.
    back();  // the popup lets it through; the layer under it is ready and takes it
    EXPECT_EQ(g_log, (std::vector<std::string>{"back"}));
    EXPECT_NE(layer->getChildByTag(77), nullptr);
}

TEST_F(LayerTest, PlatformValueIsForwardedToTheOpenPopup) {
    TestLayer* layer = start(kTouchClaimMisses);
    OpenPopup<TestPopup>(layer, 77);
    EXPECT_TRUE(DeliverIntValue(1));
    back();
    EXPECT_TRUE(DeliverIntValue(2));
    EXPECT_EQ(g_log, (std::vector<std::string>{"popup value 1", "closed 9", "value 2"}));
}

TEST_F(LayerTest, GuardedCallbackRunsOnlyWhileItsLayerIsInTheGraph) {
    TestLayer* layer = start(kTouchButtonsOnly);
    int calls = 0;
    auto callback = Guarded(layer, [&calls](int add) { calls += add; });
    // Adds 1 while the layer is on screen. The later call with 10 must do nothing, so the sum
    // stays 1 instead of 11.
    callback(1);
    engine::Director::get().replaceScene(engine::Scene::create());
    frames(1);  // the layer leaves and is freed at the end of the frame
    callback(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(LayerTest, LeavingTheSceneGraphRemovesTheListeners) {
    start(kTouchButtonsOnly);
    EXPECT_EQ(engine::Director::get().events().listenerCount(), 2u);
    engine::Director::get().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(engine::Director::get().events().listenerCount(), 0u);
}

class StartUpTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's saves.
        dir_ = testing::TempDir() + "startup_" + std::to_string(::getpid()) + "/";
        // A save left behind would count as an earlier run, and start-up would go to the title
        // instead of the intro.
        std::filesystem::remove_all(dir_);
        engine::FileUtils::get().setWritablePath(dir_);
        AppManager::GetInstance()->ResetForTest();
    }
    // The delegate registers the game's screens; the intro and title stand-ins go
    // over them afterwards, so only start-up's choice is seen.
    static void registerStandIns() {
        RegisterSceneFactory("CSceneNew", [] { g_log.push_back("intro"); return CreateLayerScene<TestLayer>(); });
        RegisterSceneFactory("CSceneStart", [] { g_log.push_back("title"); return CreateLayerScene<TestLayer>(); });
    }
    std::string dir_;
};

TEST_F(StartUpTest, FirstRunShowsTheIntroUntilSavedThenTheTitle) {
    {
        AppDelegate delegate;
        registerStandIns();
        ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    }
    // The flag is set in memory by the launch itself but not yet written, which is what the second
    // launch below relies on.
    EXPECT_EQ(AppManager::GetInstance()->first_run_done(), 1);
    // Killed before any further save: the file still says first run.
    engine::Director::get().reset();
    // Forgets the values in memory and leaves the directory alone, so the next launch knows only
    // what was saved.
    AppManager::GetInstance()->ResetForTest();
    {
        AppDelegate delegate;
        registerStandIns();
        delegate.applicationDidFinishLaunching();
    }
    // Writes the flag this time, so the third launch picks the title.
    AppManager::GetInstance()->Save();
    engine::Director::get().reset();
    AppManager::GetInstance()->ResetForTest();
    {
        AppDelegate delegate;
        registerStandIns();
        delegate.applicationDidFinishLaunching();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "intro", "title"}));
}

TEST_F(StartUpTest, BackgroundPausesLayerAndSoundAndForegroundResumes) {
    auto audio = std::make_unique<engine::audio::null::NullAudio>();
    // Kept to look into the device after install has taken ownership; not to be used once the last
    // line of the test installs another.
    auto* rec = audio.get();
    engine::audio::install(std::move(audio));
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    rec->playMusic(dir_ + "uCPondrel.101", true);  // any existing file plays
    delegate.applicationDidEnterBackground();
    EXPECT_TRUE(GetMainLayer()->isPaused());
    EXPECT_TRUE(engine::Director::get().isPaused());
    EXPECT_FALSE(engine::Director::get().isAnimating());
    EXPECT_TRUE(rec->musicPaused());
    EXPECT_TRUE(rec->effectsPaused());
    delegate.applicationWillEnterForeground();
    EXPECT_FALSE(GetMainLayer()->isPaused());
    EXPECT_FALSE(engine::Director::get().isPaused());
    EXPECT_TRUE(rec->isMusicPlaying());
    EXPECT_FALSE(rec->musicPaused());
    EXPECT_FALSE(rec->effectsPaused());
    engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
}

}  // namespace
