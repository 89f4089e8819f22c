// The scroll view of the cat book: 540 x 720 at (0, 60), inner container
// 540 x 2420, bounce off, scroll bar on; clipping, dragging, flinging, its
// bounds, and touches shared with the layer under it.
#include <vector>

#include "engine/scene/DrawNode.h"
#include "engine/scene/ScrollView.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

class RenderScrollViewTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        scene = runScene();
        auto layer = engine::Node::create();
        layerNode = scene->addChild(std::move(layer));
        // The layer under the list claims every touch without swallowing (as the book's does).
        auto listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            ++layerTouches;
            return true;
        };
        engine::Director::get().events().addTouchListener(std::move(listener), layerNode);

        auto view = engine::ScrollView::create();
        view->setContentSize({540, 720});
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setBounceEnabled(false);
        view->setScrollBarEnabled(true);
        view->setTouchEnabled(true);
        view->setPosition(0, 60);
        scroll = scene->addChild(std::move(view), 0, 2);
        auto list = engine::Node::create();
        list_layer = scroll->getInnerContainer()->addChild(std::move(list));
        // Rows 120 high from the bottom, alternating colours.
        for (int i = 0; i < 20; ++i) {
            auto row = engine::DrawNode::create();
            const float y = 6.0f + 120.0f * static_cast<float>(i);
            row->drawSolidRect({24, y}, {516, y + 112}, i % 2 ? engine::Color4F{0.1f, 0.6f, 0.1f, 1}
                                                               : engine::Color4F{0.1f, 0.1f, 0.7f, 1});
            list_layer->addChild(std::move(row));
        }
        scroll->setInnerContainerSize({540, 2420});
    }
    static void press(engine::Vec2 p) { engine::Director::get().queueInput([p] { engine::Director::get().events().touchBegan(1, p); }); frames(1); }
    static void move(engine::Vec2 p) { engine::Director::get().queueInput([p] { engine::Director::get().events().touchMoved(1, p); }); frames(1); }
    static void release(engine::Vec2 p) { engine::Director::get().queueInput([p] { engine::Director::get().events().touchEnded(1, p); }); frames(1); }
    float y() const { return scroll->getInnerContainerPosition().y; }

    engine::Scene* scene = nullptr;
    engine::Node* layerNode = nullptr;
    engine::ScrollView* scroll = nullptr;
    engine::Node* list_layer = nullptr;
    int layerTouches = 0;
};

TEST_F(RenderScrollViewTest, TheContainerStaysWhereItIsAndWithinItsBounds) {
    EXPECT_FLOAT_EQ(y(), 0);  // the first rows at the bottom of the view
    EXPECT_FLOAT_EQ(scroll->minContainerY(), 720 - 2420);
    scroll->setInnerContainerPosition({0, -900});
    scroll->setInnerContainerSize({540, 2420});
    EXPECT_FLOAT_EQ(y(), -900);
    scroll->setInnerContainerPosition({0, -5000});
    EXPECT_FLOAT_EQ(y(), -1700);
    scroll->setInnerContainerSize({540, 1000});  // shorter: pulled back into bounds
    EXPECT_FLOAT_EQ(y(), -280);
}

TEST_F(RenderScrollViewTest, ChildrenAreClippedToTheView) {
    scroll->setInnerContainerPosition({0, -50});
    screen().draw();
    // Inside the view: rows. Row 0 (blue) starts at 6 - 50 in the view: cut at the view's bottom (y 60).
    EXPECT_TRUE(ColorNear(at(270, 62), {26, 26, 178, 255}, 6));
    EXPECT_TRUE(ColorNear(at(270, 58), kBlack, 0));
    // Above the view (y 780): clipped although the container goes on.
    EXPECT_TRUE(ColorNear(at(270, 779), {26, 26, 178, 255}, 6));  // row 6
    EXPECT_TRUE(ColorNear(at(270, 782), kBlack, 0));
    // The scroll bar at the right edge, near the bottom of the track.
    EXPECT_LT(at(533, 80).r + 0, 120);
    scroll->setScrollBarEnabled(false);
    screen().draw();
    EXPECT_TRUE(ColorNear(at(533, 80), kBlack, 0));
}

TEST_F(RenderScrollViewTest, DraggingMovesTheListAndTheLayerClaimsTheTouchToo) {
    press({270, 400});
    EXPECT_EQ(layerTouches, 1);
    EXPECT_TRUE(scroll->isDragging());
    move({270, 300});
    move({270, 200});
    EXPECT_FLOAT_EQ(y(), -200);
    // Without bounce the list never passes its ends.
    move({270, 900});
    EXPECT_FLOAT_EQ(y(), 0);
    // Slow release: no fling.
    move({270, 850});
    for (int i = 0; i < 20; ++i) frames(1);
    release({270, 850});
    const float stopped = y();
    frames(30);
    EXPECT_FLOAT_EQ(y(), stopped);
    // A touch outside the view is the layer's alone.
    press({270, 20});
    EXPECT_EQ(layerTouches, 2);
    EXPECT_FALSE(scroll->isDragging());
    release({270, 20});
}

TEST_F(RenderScrollViewTest, AFlingCarriesOnUntilStoppedAndStopsAtTheEnds) {
    // The finger runs down 40 points a frame: the list follows, then carries on.
    press({270, 700});
    for (int i = 1; i <= 4; ++i) move({270, 700 - 40.0f * static_cast<float>(i)});
    release({270, 540});
    EXPECT_FLOAT_EQ(y(), -160);
    EXPECT_TRUE(scroll->isAutoScrolling());
    frames(6);
    const float moving = y();
    EXPECT_LT(moving, -300);
    // Stopping keeps the list where it is.
    scroll->stopAutoScroll();
    EXPECT_FALSE(scroll->isAutoScrolling());
    frames(30);
    EXPECT_FLOAT_EQ(y(), moving);

    // A fling towards the far end stops there.
    press({270, 700});
    for (int i = 1; i <= 6; ++i) move({270, 700 - 100.0f * static_cast<float>(i)});
    release({270, 100});
    frames(120);
    EXPECT_FLOAT_EQ(y(), -1700);
    EXPECT_FALSE(scroll->isAutoScrolling());
    // A new touch on a moving list stops it at once.
    press({270, 200});
    for (int i = 1; i <= 4; ++i) move({270, 200 + 60.0f * static_cast<float>(i)});
    release({270, 440});
    frames(3);
    press({270, 300});
    const float caught = y();
    frames(10);
    EXPECT_FLOAT_EQ(y(), caught);
    release({270, 300});
}

// A wheel's steps: eased, within the ends, no fling after them, and steps taken
// while one runs go on from where it is going.
TEST_F(RenderScrollViewTest, StepsMoveTheListByTheirDistanceAndNoFurther) {
    struct Case {
        const char* what;
        float from;
        std::vector<float> steps;  // one a frame
        float to;
        bool movedFirst;           // what the first step says
    };
    const Case cases[] = {
        {"one step", -900, {-90}, -990, true},
        {"steps add up while one runs", -900, {-90, -90, -90}, -1170, true},
        {"back and forth", -900, {90, -90}, -900, true},
        {"stopped at the far end", -1650, {-90}, -1700, true},
        {"at the near end: nowhere to go", 0, {90}, 0, false},
        {"past the far end and back", -1700, {-90, 90}, -1610, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->setInnerContainerPosition({0, c.from});
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const bool moved = scroll->scrollBy(c.steps[i]);
            if (i == 0) {
                EXPECT_EQ(moved, c.movedFirst);
            }
            frames(1);
        }
        frames(20);
        EXPECT_FLOAT_EQ(y(), c.to);
        EXPECT_FALSE(scroll->isAutoScrolling());
        frames(60);
        EXPECT_FLOAT_EQ(y(), c.to) << "nothing carries on";
    }
    // A held list takes no step.
    scroll->setInnerContainerPosition({0, -900});
    press({270, 400});
    EXPECT_FALSE(scroll->scrollBy(-90));
    frames(20);
    EXPECT_FLOAT_EQ(y(), -900);
    release({270, 400});
}

TEST_F(RenderScrollViewTest, WithBounceTheListOverscrollsAndSpringsBack) {
    scroll->setBounceEnabled(true);
    press({270, 300});
    move({270, 400});
    EXPECT_GT(y(), 0);
    EXPECT_LT(y(), 100);  // it follows reluctantly past the end
    for (int i = 0; i < 20; ++i) frames(1);
    release({270, 400});
    frames(30);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(RenderScrollViewTest, NoTouchesWhenSwitchedOffOrHidden) {
    scroll->setTouchEnabled(false);
    press({270, 400});
    move({270, 200});
    release({270, 200});
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(layerTouches, 1);
    scroll->setTouchEnabled(true);
    scroll->setVisible(false);
    press({270, 400});
    EXPECT_FALSE(scroll->isDragging());
    release({270, 400});
}

}  // namespace
