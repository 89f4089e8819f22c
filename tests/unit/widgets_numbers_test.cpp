// Numbers from the digit sheet and the small effects.
#include <climits>

#include "engine/action/Action.h"
#include "tests/unit/widgets_fixture.h"

namespace {

using widgettest::WidgetTest;

class NumberWidgetsTest : public WidgetTest {};

// One number to build and the parts it must consist of. Cells are 20 wide but advance by 16, so
// width is the last glyph's x plus 20: glyphs at 0, 16 and 32 give 52.
struct NumberCase {
    int64_t value;
    int sign;
    std::vector<engine::Rect> rects;  // sign first, then the digits
    std::vector<float> xs;
    float width;
};

TEST_F(NumberWidgetsTest, DigitsAdvanceBySixteenAfterTheSign) {
    // The sign argument alone picks the leading glyph: -42 with sign 1 gets the cell at x 200 and
    // no minus, while sign 3 adds no glyph to 905. The cell for sign 2 is 40 wide, so its digit
    // starts at 32 instead of 16. Digit d is cut from x = 20 * d.
    const NumberCase cases[] = {
        {-42, 1, {{200, 0, 20, 28}, {80, 0, 20, 28}, {40, 0, 20, 28}}, {0, 16, 32}, 52},
        {0, 0, {{0, 0, 20, 28}}, {0}, 20},
        {7, 2, {{220, 0, 40, 28}, {140, 0, 20, 28}}, {0, 32}, 52},
        {905, 3, {{180, 0, 20, 28}, {0, 0, 20, 28}, {100, 0, 20, 28}}, {0, 16, 32}, 52},
        {LLONG_MIN, 0, {}, {}, 16 * 19 + 4},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Sprite* number = app->make_img_num(root, c.value, 30, 40, c.sign);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getPosition(), engine::Vec2(30, 40));
        EXPECT_TRUE(number->isCascadeOpacityEnabled());
        EXPECT_EQ(number->getContentSize(), engine::Size(c.width, 28));
        // LLONG_MIN has no positive counterpart in int64_t, so a plain negation would overflow.
        // Its digits are counted rather than compared; the width is 18 advances of 16 plus a last
        // cell of 20, which is 308.
        if (c.rects.empty()) {
            EXPECT_EQ(number->getChildren().size(), 19u) << "the most negative value has 19 digits";
            continue;
        }
        // Fatal on a mismatch, because the loop below indexes both lists by the same i.
        ASSERT_EQ(number->getChildren().size(), c.rects.size());
        for (size_t i = 0; i < c.rects.size(); ++i) {
            const engine::Node* part = number->getChildren()[i].get();
            EXPECT_EQ(pictureOf(part), "pzImage/menu/num.png");
            EXPECT_EQ(rectOf(part), c.rects[i]);
            EXPECT_EQ(part->getPosition(), engine::Vec2(c.xs[i], 0));
            EXPECT_EQ(part->getAnchorPoint(), engine::Vec2(0, 0));
        }
        number->removeFromParent();
    }
}

TEST_F(NumberWidgetsTest, UpDownBreathesForEver) {
    engine::Node* node = root->addChild(engine::Node::create());
    app->make_action_updown(node, 0.3f, 0.9f, 0.3f, 1.0f);
    // Time runs at 60 frames a second, so 18 frames are one 0.3 s leg: down to 0.9, then back to
    // 1.0.
    frames(18);
    EXPECT_FLOAT_EQ(node->getScale(), 0.9f);
    frames(18);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    // Ten seconds are many cycles; the single action must still be running, neither finished nor
    // joined by further ones.
    frames(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(NumberWidgetsTest, AnimatedNumberWaitsFliesFadesAndGoes) {
    engine::Node* node = root->addChild(engine::Node::create());
    node->setPosition(10, 10);
    app->make_ani_img_num(node, 0.5f, 0.5f, engine::Vec2(100, 200), 0.5f);
    EXPECT_FALSE(node->isVisible());
    // The three 0.5 s stages are 30 frames each: hidden until frame 30, at the target on frame 60,
    // gone on frame 90. Stopping one frame short pins the first boundary exactly.
    frames(29);
    EXPECT_FALSE(node->isVisible());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    frames(30);
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(root->getChildren().size(), 1u);
    frames(30);
    EXPECT_TRUE(root->getChildren().empty()) << "removed once faded";
}

TEST_F(NumberWidgetsTest, WidgetButtonStaysHiddenUntilMovedIn) {
    engine::Sprite* widget = app->make_widget_button(root, 600, 100);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(rectOf(widget), engine::Rect(0, 420, 120, 80));
    EXPECT_FALSE(widget->isVisible());
    app->set_delay_and_move_widget(widget, 0.5f, engine::Vec2(470, 100));
    frames(29);
    EXPECT_FALSE(widget->isVisible());
    frames(1);
    EXPECT_TRUE(widget->isVisible());
    frames(6);  // 0.1 of 0.3 s with an ease-out of rate 3: most of the way already
    // A linear move would have covered a third of the 130 points by now, about 43, and would miss
    // the 78 required here.
    EXPECT_GT(600 - widget->getPositionX(), 130 * 0.6f);
    frames(12);
    EXPECT_EQ(widget->getPosition(), engine::Vec2(470, 100));
}

TEST_F(NumberWidgetsTest, CameraFlashFadesThenHandsThePathToTheShare) {
    engine::Sprite* flash = app->makeCameraAction(root, "/tmp/x/screenshot.jpg");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(pictureOf(flash), "pzImage/menu/white.png");
    EXPECT_FLOAT_EQ(flash->getScale(), 4.0f);
    EXPECT_EQ(flash->getPosition(), engine::Vec2(270, 480));
    EXPECT_EQ(sounds(), std::vector<std::string>{"sounds/eff_share.mp3"}) << "at once";
    // The fade lasts 0.3 s, so the share call is due on frame 18 and not one frame sooner.
    frames(17);
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"CallAppShareWithImage(/tmp/x/screenshot.jpg)"});
    EXPECT_EQ(flash->getOpacity(), 0);
    EXPECT_EQ(root->getChildByTag(flash->getTag()), flash) << "the faded flash stays";
}

TEST_F(NumberWidgetsTest, CameraFlashWhoseScreenLeftSharesNothing) {
    engine::Node* screen = root->addChild(engine::Node::create());
    app->makeCameraAction(screen, "/tmp/x/screenshot.jpg");
    frames(5);
    // Frame 5 lies before the hand-over on frame 18, so the pending call has to go away with the
    // screen it was started on.
    screen->removeFromParent();
    frames(60);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
