/*
 * Runs scenes through the director and checks the order of their lifecycle calls and the exact
 * frame on which things happen. Scenes that log under their own name go in through `runWithScene`
 * or `replaceScene`, `frames` steps the main loop, and the tests compare the shared `g_log` with
 * an expected list. A replacement is only a request until a frame runs. Time is counted in frames,
 * 60 to the second, so a fade or delay given in seconds ends on a known frame.
 */
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "tests/unit/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class LoggingScene : public Scene {
public:
    explicit LoggingScene(std::string name) : name_(std::move(name)) {}
    // The destructor logs too, which lets a test tell when the director lets go of a scene and not
    // just when the scene exits.
    ~LoggingScene() override { g_log.push_back(name_ + ".destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        g_log.push_back(name_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_log.push_back(name_ + ".finished");
    }
    void onExit() override {
        Scene::onExit();
        g_log.push_back(name_ + ".exit");
    }

private:
    std::string name_;
};

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base reset, so a scene destroyed by that reset leaves no line in this
        // test's log.
        g_log.clear();
    }
    static std::unique_ptr<Scene> scene(const std::string& name) { return std::make_unique<LoggingScene>(name); }
};

TEST_F(DirectorTest, ReplacementWithoutFadeHappensInTheSameFrame) {
    Director& d = Director::get();
    d.runWithScene(scene("a"));
    // The request is made from inside the frame, when queued input runs, and is still carried out
    // before that frame ends. Nothing but the single `frames(1)` below drives it.
    d.queueInput([&] { d.replaceScene(scene("b")); });
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.enter", "a.finished", "a.exit", "b.enter", "b.finished",
                                               "a.destroyed"}));
}

TEST_F(DirectorTest, FadeOwnsBothScenesAndFinishesOnTime) {
    Director& d = Director::get();
    d.runWithScene(scene("a"));
    // `runWithScene` enters the scene at once, without a frame, so the lines for "a" are already
    // there to be dropped.
    g_log.clear();
    d.replaceScene(scene("b"), 0.3);
    frames(1);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.enter"}));
    EXPECT_EQ(d.getRunningScene()->getChildByName("mainlayer"), nullptr);
    // 0.3 s is 18 frames. The fade began in the frame above, so 17 more leave it one short of its
    // end.
    frames(17);
    EXPECT_TRUE(d.isInTransition());
    frames(1);  // 0.3 s after the frame that started it
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.enter", "a.exit", "b.finished", "a.destroyed"}));
}

// The second request displaces "b" before any frame runs. "b" is still not destroyed on the spot:
// it goes after "c" has finished entering, and ahead of "a", which is discarded later.
TEST_F(DirectorTest, LaterOfTwoRequestsWinsAndTheOtherNeverEnters) {
    Director& d = Director::get();
    d.runWithScene(scene("a"));
    g_log.clear();
    d.replaceScene(scene("b"));
    d.replaceScene(scene("c"));
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.exit", "c.enter", "c.finished", "b.destroyed", "a.destroyed"}));
}

TEST_F(DirectorTest, RequestDuringAFadeWaitsForItsEnd) {
    Director& d = Director::get();
    d.runWithScene(scene("a"));
    d.replaceScene(scene("b"), 0.2);
    // The first frame starts the 12-frame fade and the second moves it one frame on. Five more
    // reach frame 6, still inside it; the last ten cross its end.
    frames(2);
    g_log.clear();
    d.replaceScene(scene("c"));
    frames(5);
    EXPECT_TRUE(g_log.empty());
    frames(10);
    // The fade's end and the waiting request land in one frame; the graveyard empties last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.exit", "b.finished", "b.exit", "c.enter", "c.finished",
                                               "a.destroyed", "b.destroyed"}));
}

TEST_F(DirectorTest, FadeCoverRisesThenFalls) {
    Director& d = Director::get();
    d.runWithScene(scene("a"));
    d.replaceScene(scene("b"), 0.5);
    frames(1);
    // While a fade runs, the running scene is the transition itself, which gives access to both
    // the outgoing and the incoming scene.
    auto* t = dynamic_cast<TransitionFade*>(d.getRunningScene());
    ASSERT_NE(t, nullptr);
    // 0.5 s from frame 1: a quarter in (0.125 s) the outgoing scene is under half black.
    std::vector<int> cover;
    std::vector<bool> outgoingShown;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // `cover[i]` is the reading i + 1 frames after the start. The fade lasts 30 frames, so the
        // last pass ends it and takes no reading, which leaves 29 and keeps `t` from being read
        // after the end.
        if (d.isInTransition()) {
            cover.push_back(t->coverOpacity());
            outgoingShown.push_back(t->outgoing()->isVisible() && !t->incoming()->isVisible());
        }
    }
    ASSERT_EQ(cover.size(), 29u);
    EXPECT_NEAR(cover[6], 119, 3);    // 7/60 s: 0.467 of the first half
    EXPECT_NEAR(cover[13], 238, 2);   // just before the middle
    EXPECT_TRUE(outgoingShown[13]);
    EXPECT_FALSE(outgoingShown[15]);  // past the middle: the incoming scene
    EXPECT_NEAR(cover[22], 119, 3);   // mirrored on the way down (23/60 s)
}

TEST_F(DirectorTest, PauseHoldsActionsAndResumeKeepsTheirTiming) {
    Director& d = Director::get();
    d.runWithScene(scene("a"));
    int64_t firedAt = -1;
    d.getRunningScene()->runAction(
        Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { firedAt = frameCount(); })));
    frames(10);
    d.pause();
    frames(30);
    EXPECT_EQ(firedAt, -1);
    d.resume();
    // The frame counter runs on through the pause while the action stands still. 0.5 s needs 30
    // running frames: 10 before the pause and 20 after it, with 30 paused between, give frame 60.
    frames(40);
    EXPECT_EQ(firedAt, 60);
}

TEST_F(DirectorTest, AFadePausedHalfWayGoesOnFromWhereItStood) {
    Director& d = Director::get();
    d.runWithScene(scene("a"));
    d.replaceScene(scene("b"), 0.3);
    frames(1);  // the fade starts here and needs 18 frames
    // Nine of 18 frames is the middle, where the cover peaks, so the next running frame takes it
    // down again.
    frames(9);
    auto* t = dynamic_cast<TransitionFade*>(d.getRunningScene());
    ASSERT_NE(t, nullptr);
    const int coverAtPause = t->coverOpacity();
    d.pause();
    frames(60);
    d.resume();
    frames(1);
    ASSERT_TRUE(d.isInTransition()) << "the fade ended at once after the resume";
    // One frame moves the cover by 255 / 9 = 28.
    EXPECT_NEAR(t->coverOpacity(), coverAtPause, 30) << "one frame further than where it paused";
    frames(7);
    EXPECT_TRUE(d.isInTransition());
    frames(1);
    EXPECT_FALSE(d.isInTransition()) << "18 running frames after its start";
}

TEST_F(DirectorTest, CalendarAdvancesWithFrames) {
    CalendarClock& c = CalendarClock::get();
    c.set(1000);
    // A calendar second is 60 frames: after 59 the clock still reads 1000, and the next frame
    // turns it over. `advanceBy` then adds whole seconds without any frame.
    frames(59);
    EXPECT_EQ(c.nowSeconds(), 1000);
    frames(1);
    EXPECT_EQ(c.nowSeconds(), 1001);
    c.advanceBy(10);
    EXPECT_EQ(c.nowSeconds(), 1011);
}

}  // namespace
