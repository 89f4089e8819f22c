// Place backgrounds, covers and the endless search background.
#include "tests/unit/widgets_fixture.h"

namespace {

using widgettest::WidgetTest;

class BackgroundWidgetsTest : public WidgetTest {};

TEST_F(BackgroundWidgetsTest, NegativePlaceMeansTheCurrentOne) {
    app->cur_place() = 2;
    EXPECT_EQ(pictureOf(app->set_main_place(root, -1)), "pzImage/menu/bg_place2.jpg");
    // A place given outright wins over the current one, which is still 2 here.
    EXPECT_EQ(pictureOf(app->set_main_place(root, 1)), "pzImage/menu/bg_place1.jpg");
    app->cur_place() = 77;  // a saved value outside the world reads as place 0
    engine::Sprite* place = app->set_main_place(root, -1);
    EXPECT_EQ(pictureOf(place), "pzImage/menu/bg_place0.jpg");
    // The point (270, 480) is the middle of the 540 x 960 picture checked next.
    EXPECT_EQ(place->getPosition(), engine::Vec2(270, 480));
    EXPECT_EQ(rectOf(place), engine::Rect(0, 0, 540, 960));
}

TEST_F(BackgroundWidgetsTest, CoverHasItsTopAndBottomParts) {
    app->cur_place() = 3;
    engine::Sprite* cover = app->set_cover_place(root, -1);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getPosition(), engine::Vec2(0, 0));
    engine::Node* top = cover->getChildByTag(0);
    engine::Node* bottom = cover->getChildByTag(1);
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(pictureOf(top), "pzImage/menu/bg_cover3.png");
    EXPECT_EQ(rectOf(top), engine::Rect(0, 0, 540, 180));
    // Anchored by its upper left corner at y 960, the 180 high strip hangs from the top edge and
    // covers y 780 to 960. The bottom strip stands on y 0 and reaches up to 60.
    EXPECT_EQ(top->getPosition(), engine::Vec2(0, 960));
    EXPECT_EQ(top->getAnchorPoint(), engine::Vec2(0, 1));
    // Both strips are cut from one picture: rows 0 to 180 for the top, 180 to 240 for the bottom.
    EXPECT_EQ(rectOf(bottom), engine::Rect(0, 180, 540, 60));
    EXPECT_EQ(bottom->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(bottom->getAnchorPoint(), engine::Vec2(0, 0));
}

TEST_F(BackgroundWidgetsTest, SearchBackgroundSlidesRightEdgeToEdgeWithoutEnd) {
    engine::Sprite* bg = app->make_search_bg(root, 1, 4.0f);
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(app->search_bg_duration, 4.0f);
    engine::Node* first = bg->getChildByTag(1003);
    engine::Node* second = bg->getChildByTag(1004);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(pictureOf(first), "pzImage/menu/bg_search1.jpg");
    EXPECT_EQ(rectOf(second), engine::Rect(0, 0, 1080, 960));
    // Sample several legs: the halves always touch and move one width per leg.
    for (int frame : {1, 60, 120, 239, 240, 241, 480, 700, 1000}) {
        // The listed frames are absolute, so only the difference to the clock is run, for example
        // 60 more to get from 60 to 120. The list must therefore stay in rising order.
        const int64_t now = engine::FrameClock::get().frames();
        frames(static_cast<int>(frame - now));
        SCOPED_TRACE(frame);
        const float x = first->getPositionX();
        // The second half trails one width to the left and fills the space the first leaves as it
        // slides right.
        EXPECT_FLOAT_EQ(second->getPositionX(), x - 1080);
        // A leg is 4 s, or 240 frames. Frame 60 is a quarter of it, so x is 270; frame 240 is back
        // at 0; frame 700 is 220 frames into its leg, so x is 990.
        const double leg = std::fmod(frame / 60.0, 4.0);
        EXPECT_NEAR(x, leg / 4.0 * 1080, 0.5);
    }
}

TEST_F(BackgroundWidgetsTest, StopFreezesBothHalvesAndALaterBackgroundMoves) {
    engine::Sprite* bg = app->make_search_bg(root, 0, 4.0f);
    // Stops in mid-leg, at 100 of 240 frames, so a freeze cannot be mistaken for a half resting at
    // the start of a leg.
    frames(100);
    app->stopBGMove(bg);
    const engine::Vec2 a = bg->getChildByTag(1003)->getPosition();
    const engine::Vec2 b = bg->getChildByTag(1004)->getPosition();
    // A slide still running would be elsewhere by now: 600 frames in all is 120 into a leg, x 540
    // instead of about 450.
    frames(500);
    EXPECT_EQ(bg->getChildByTag(1003)->getPosition(), a);
    EXPECT_EQ(bg->getChildByTag(1004)->getPosition(), b);
    EXPECT_EQ(bg->getChildByTag(1003)->getNumberOfRunningActions(), 0u);

    engine::Sprite* again = app->make_search_bg(root, 0, 2.0f);
    frames(60);
    EXPECT_NEAR(again->getChildByTag(1003)->getPositionX(), 540, 0.5) << "half of a 2 s leg";
    // Starting a new background must not set the stopped one moving again.
    EXPECT_EQ(bg->getChildByTag(1003)->getPosition(), a);
}

}  // namespace
