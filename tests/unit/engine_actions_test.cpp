/*
 * Checks when timed actions fire and which values they leave, counting in frames at 60 to the
 * second, so 0.1 s is 6 frames. Each test hangs actions on a node under root(), advances the
 * engine with frames(), and compares frame numbers or node properties. Most expectations are
 * exact, because one frame lost per step would add up along a chain.
 */
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "tests/unit/engine_fixture.h"

using namespace engine;

namespace {

class ActionTest : public EngineTest {
protected:
    // Builds the scene on first use and hands its ownership to the Director, keeping only a raw
    // pointer. That pointer has to be cleared whenever the engine is set up afresh.
    Node* root() {
        if (!scene_) {
            auto s = Scene::create();
            scene_ = s.get();
            Director::get().runWithScene(std::move(s));
        }
        return scene_;
    }
    Scene* scene_ = nullptr;
};

struct DelayCase {
    double seconds;
    int64_t frame;
};

TEST_F(ActionTest, DelaysFireOnTheirFrame) {
    const DelayCase cases[] = {{0.1, 6}, {0.3, 18}, {0.5, 30}, {1.05, 63}, {1.8, 108}, {2.05, 123}};
    for (const DelayCase& c : cases) {
        // Every case starts from a fresh engine, and clearing scene_ makes root() build a new
        // scene instead of returning the former one.
        SetUp();
        scene_ = nullptr;
        frames(7);  // start somewhere other than zero
        const int64_t startFrame = frameCount();
        int64_t firedAt = -1;
        root()->runAction(Sequence::create(DelayTime::create(c.seconds),
                                           CallFunc::create([&] { firedAt = frameCount(); })));
        frames(200);
        // Measured from the start frame, 1.05 s must give exactly 63 frames; firing one frame
        // early or late fails.
        EXPECT_EQ(firedAt - startFrame, c.frame) << "delay " << c.seconds;
    }
}

TEST_F(ActionTest, ChainOfTenStepsStartedFromCallbacksEndsAtFrameSixty) {
    int steps = 0;
    int64_t endedAt = -1;
    // The function passes itself on to the next sequence, so it is a named variable that outlives
    // the frames run below. A delay started in a callback must count from that callback's frame:
    // losing one frame at each of the nine restarts would end the chain at 69 instead of 60.
    std::function<void()> step = [&] {
        if (++steps == 10) {
            endedAt = frameCount();
            return;
        }
        root()->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create(step)));
    };
    root()->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create(step)));
    frames(100);
    EXPECT_EQ(endedAt, 60);
}

TEST_F(ActionTest, SequenceOfTenStepsDoesNotDrift) {
    std::vector<std::unique_ptr<Action>> chain;
    int64_t endedAt = -1;
    for (int i = 0; i < 10; ++i) chain.push_back(DelayTime::create(0.1));
    chain.push_back(CallFunc::create([&] { endedAt = frameCount(); }));
    root()->runAction(Sequence::create(std::move(chain)));
    frames(100);
    EXPECT_EQ(endedAt, 60);
}

TEST_F(ActionTest, ActionStartedInAFrameIsFirstSteppedInTheNext) {
    int calls = 0;
    // Queued input runs inside the next frame, so the action is born mid-frame. Even an action
    // that takes no time has to wait for the frame after.
    Director::get().queueInput([&] { root()->runAction(CallFunc::create([&] { ++calls; })); });
    frames(1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, TweensEndOnExactValues) {
    Node* n = root()->addChild(Node::create());
    // The longest of the four lasts 0.5 s, or 30 frames, so the 40 frames run below finish them
    // all. After the first 10 the move, 21 frames long, is still under way.
    n->runAction(Spawn::create(MoveTo::create(0.35, {100.5f, -3}), ScaleTo::create(0.2, 1.7f),
                               RotateBy::create(0.5, 90), FadeTo::create(0.25, 17)));
    frames(10);
    EXPECT_GT(n->getPositionX(), 0);
    EXPECT_LT(n->getPositionX(), 100.5f);
    frames(30);
    // Compared without tolerance: the last step must land on the target itself, not on a sum of
    // rounded steps.
    EXPECT_EQ(n->getPosition(), Vec2(100.5f, -3));
    EXPECT_EQ(n->getScaleX(), 1.7f);
    EXPECT_EQ(n->getRotation(), 90.0f);
    EXPECT_EQ(n->getOpacity(), 17);
}

TEST_F(ActionTest, EasingsEndExactlyAndElasticOvershoots) {
    Node* n = root()->addChild(Node::create());
    n->setScale(0);
    n->runAction(EaseElasticOut::create(ScaleTo::create(1.0, 1.0f), 0.3));
    float maxScale = 0;
    // The overshoot lasts only a few frames, so the scale is sampled after each one.
    for (int i = 0; i < 70; ++i) {
        frames(1);
        maxScale = std::max(maxScale, n->getScale());
    }
    EXPECT_GT(maxScale, 1.0f);
    EXPECT_EQ(n->getScale(), 1.0f);

    Node* m = root()->addChild(Node::create());
    m->runAction(EaseOut::create(MoveTo::create(1.0, {100, 0}), 2.0));
    frames(15);  // a quarter in: sqrt(0.25) = 0.5 of the way
    EXPECT_NEAR(m->getPositionX(), 50.0f, 0.01f);
    frames(60);
    EXPECT_EQ(m->getPositionX(), 100.0f);
}

TEST_F(ActionTest, RepeatPassesStartOnThePeriodGrid) {
    std::vector<int64_t> fired;
    root()->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { fired.push_back(frameCount()); })), 4));
    frames(100);
    // 0.25 s is 15 frames. The passes stay on multiples of 15, and the count of four ends them
    // although 100 frames are run.
    EXPECT_EQ(fired, (std::vector<int64_t>{15, 30, 45, 60}));
}

// The counter tells the outcomes apart: 1 for the restarted sequence, 100 for the step after the
// stop, 1000 for the node's other action.
TEST_F(ActionTest, StoppingAllActionsFromInsideACallbackIsSafe) {
    int after = 0;
    Node* n = root()->addChild(Node::create());
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
        n->stopAllActions();
        // Starting again on the node whose sequence is just ending.
        n->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++after; })));
    }), CallFunc::create([&] { after += 100; }))));
    n->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { after += 1000; })));
    frames(60);
    // The stopped sequence's later step never ran, the other action of the node was stopped too.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemovingItsOwnNodeFromACallbackDefersTheFree) {
    Node* parent = root()->addChild(Node::create());
    Node* child = parent->addChild(Node::create(), 0, 7);
    bool ran = false;
    // Removing the parent takes the child, and the running sequence with it, out of the tree. The
    // second callback would reset the flag if the sequence went on.
    child->runAction(Sequence::create(CallFunc::create([&] {
        parent->removeFromParent();
        // Still alive until the end of the frame, but out of the tree.
        ran = child->getTag() == 7 && root()->getChildByTag(7) == nullptr;
    }), CallFunc::create([&] { ran = false; })));
    frames(2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(Director::get().graveyardSize(), 0u);
    EXPECT_EQ(Director::get().actions().size(), 0u);
}

TEST_F(ActionTest, PausedNodeShiftsItsActions) {
    Node* n = root()->addChild(Node::create());
    int64_t firedAt = -1;
    n->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { firedAt = frameCount(); })));
    frames(10);
    n->pause();
    frames(20);
    n->resume();
    frames(100);
    // Ten frames pass before the pause, twenty during it, and the twenty still owed after it: 10 +
    // 20 + 20 = 50.
    EXPECT_EQ(firedAt, 50);
}

TEST_F(ActionTest, RemoveSelfAndVisibilityActions) {
    Node* n = root()->addChild(Node::create(), 0, 3);
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1), Show::create(), DelayTime::create(0.1),
                                  RemoveSelf::create()));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    // The two delays end at frames 6 and 12; the checks come after frames 7 and 13.
    frames(6);
    EXPECT_TRUE(n->isVisible());
    frames(6);
    // Looked up by tag because the node may already be freed, leaving n dangling.
    EXPECT_EQ(root()->getChildByTag(3), nullptr);
}

}  // namespace
