/*
 * Feeds touches and keys straight into the director's event dispatcher and checks which listeners
 * hear them and in what order. Each test hangs nodes on the running scene, attaches listeners to
 * them, and compares `log_` with the expected calls. Dispatch happens inside the call, so no frame
 * has to pass; only the test that replaces the scene runs one. A listener's rank comes from its
 * node's place in the drawing order, topmost first.
 */
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "tests/unit/engine_fixture.h"

using namespace engine;

namespace {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto s = Scene::create();
        // The raw pointer is taken before the move, since the director owns the scene afterwards.
        // It serves as long as that scene is kept.
        scene_ = s.get();
        Director::get().runWithScene(std::move(s));
    }
    // A listener on `node` that logs into `log` under `name`.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The return value is the claim: a listener that returns false hears nothing more of that
        // touch.
        l->onTouchBegan = [this, name, claim](Touch*) {
            log_.push_back(name + ".began");
            return claim;
        };
        l->onTouchEnded = [this, name](Touch*) { log_.push_back(name + ".ended"); };
        l->onTouchMoved = [this, name](Touch*) { log_.push_back(name + ".moved"); };
        // The dispatcher takes ownership; the returned pointer is a handle for `removeListener`.
        return Director::get().events().addTouchListener(std::move(l), node);
    }
    EventDispatcher& events() { return Director::get().events(); }

    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(InputTest, PopupAtHighZIsAskedFirstAndSwallows) {
    Node* layer = scene_->addChild(Node::create(), 0);
    Node* popup = layer->addChild(Node::create(), 1000);
    listen(layer, "layer", true, true);
    listen(popup, "popup", true, true);
    events().touchBegan(1, {10, 10});
    // The touch ends far from where it began and still goes to the popup: the claim made at the
    // start decides who gets the end, not the position.
    events().touchEnded(1, {500, 900});
    EXPECT_EQ(log_, (std::vector<std::string>{"popup.began", "popup.ended"}));
}

TEST_F(InputTest, ClaimWithoutSwallowLetsLowerListenersClaimToo) {
    Node* under = scene_->addChild(Node::create(), 0);
    Node* over = scene_->addChild(Node::create(), 1);
    listen(under, "under", true, true);
    // "over" claims but does not swallow, so "under" is asked as well. Both then hold the touch,
    // and each later event reaches them in the same order.
    listen(over, "over", true, false);
    events().touchBegan(1, {0, 0});
    events().touchMoved(1, {5, 5});
    events().touchEnded(1, {5, 5});
    EXPECT_EQ(log_, (std::vector<std::string>{"over.began", "under.began", "over.moved", "under.moved",
                                              "over.ended", "under.ended"}));
}

TEST_F(InputTest, DrawOrderDecidesPriorityNotRegistration) {
    // Children with z < 0 are drawn before their parent, so they rank below it.
    Node* parent = scene_->addChild(Node::create(), 0);
    Node* behind = parent->addChild(Node::create(), -1);
    Node* front = parent->addChild(Node::create(), 2);
    // All three are set to swallow but refuse the touch, and it still travels down to the last
    // one: swallowing counts only together with a claim.
    listen(front, "front", false, true);
    listen(parent, "parent", false, true);
    listen(behind, "behind", false, true);
    events().touchBegan(1, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"front.began", "parent.began", "behind.began"}));
}

TEST_F(InputTest, UnclaimedTouchGetsNoEnd) {
    listen(scene_->addChild(Node::create()), "a", false, true);
    events().touchBegan(1, {0, 0});
    events().touchEnded(1, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"a.began"}));
}

TEST_F(InputTest, RemovingListenersDuringDispatchIsSafe) {
    Node* a = scene_->addChild(Node::create(), 1);
    Node* b = scene_->addChild(Node::create(), 0);
    TouchListener* lb = listen(b, "b", true, false);
    auto la = TouchListener::create();
    la->onTouchBegan = [&](Touch*) {
        log_.push_back("a.began");
        // "b" ranks below "a" and has not been asked yet, so the dispatcher must notice the
        // removal in the middle of its pass and skip it.
        events().removeListener(lb);  // the next one in line
        return true;
    };
    la->onTouchEnded = [&](Touch*) {
        log_.push_back("a.ended");
        // This removes the listener whose callback is running. The second touch then finds nobody,
        // and the count is zero because "b" went earlier.
        events().removeListenersForNode(a);  // itself
    };
    events().addTouchListener(std::move(la), a);
    events().touchBegan(1, {0, 0});
    events().touchEnded(1, {0, 0});
    events().touchBegan(2, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"a.began", "a.ended"}));
    EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(InputTest, RemovedNodeStopsGettingEventsAtOnce) {
    Node* n = scene_->addChild(Node::create());
    listen(n, "n", true, true);
    events().touchBegan(1, {0, 0});
    // The node has claimed touch 1, yet loses its end as soon as it leaves the tree, and touch 2
    // is not offered to it either.
    n->removeFromParent();
    events().touchEnded(1, {0, 0});
    events().touchBegan(2, {0, 0});
    EXPECT_EQ(log_, (std::vector<std::string>{"n.began"}));
}

TEST_F(InputTest, BackKeyStopsAtTheFirstConsumer) {
    Node* low = scene_->addChild(Node::create(), 0);
    Node* high = scene_->addChild(Node::create(), 5);
    // "low" is registered first but sits at z 0 against 5, so "high" is asked first and its
    // `stopPropagation` keeps the key from "low".
    for (auto [node, name, consume] : {std::tuple{low, "low", true}, std::tuple{high, "high", true}}) {
        auto k = KeyListener::create();
        k->onKeyReleased = [this, name = std::string(name), consume](KeyCode code, KeyEvent* e) {
            if (code != KeyCode::Back) return;
            log_.push_back(name);
            if (consume) e->stopPropagation();
        };
        events().addKeyListener(std::move(k), node);
    }
    // The press has to come first: a release counts only if its press was seen under the same
    // scene.
    events().keyPressed(KeyCode::Back);
    events().keyReleased(KeyCode::Back);
    EXPECT_EQ(log_, (std::vector<std::string>{"high"}));
}

TEST_F(InputTest, ReleaseOfAKeyPressedUnderAnotherSceneIsDropped) {
    auto k = KeyListener::create();
    k->onKeyReleased = [this](KeyCode, KeyEvent*) { log_.push_back("released"); };
    // Pressed while the first scene runs. The frame below swaps the scenes, and the listener joins
    // the new one before the release arrives, so only the forgotten press can keep it silent.
    events().keyPressed(KeyCode::Back);
    auto next = Scene::create();
    Scene* nextRaw = next.get();
    Director::get().replaceScene(std::move(next));
    frames(1);
    events().addKeyListener(std::move(k), nextRaw);
    events().keyReleased(KeyCode::Back);
    EXPECT_TRUE(log_.empty());
}

}  // namespace
