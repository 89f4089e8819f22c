// Cat sprites and animations cut from the cat and quest sheets, and the marks.
#include "engine/action/Animate.h"
#include "tests/unit/widgets_fixture.h"

namespace {

using widgettest::WidgetTest;

class CatWidgetsTest : public WidgetTest {};

TEST_F(CatWidgetsTest, StillFramesStandOnTheirPointFromTheCatsSheet) {
    // Cat 16: frames 180 x 200; cat 39: 180 x 240.
    engine::Sprite* thumb = app->make_cat_thum(root, 16, 100, 50, true);
    engine::Sprite* shadow = app->make_cat_shadow(root, 39, 200, 60, false);
    ASSERT_TRUE(thumb && shadow);
    EXPECT_EQ(pictureOf(thumb), "pzImage/char/16.png");
    // The still frame is the first cell of row one: y 200 is one frame height down the sheet.
    EXPECT_EQ(rectOf(thumb), engine::Rect(0, 200, 180, 200));
    EXPECT_TRUE(thumb->isFlippedX());
    EXPECT_EQ(thumb->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(thumb->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(pictureOf(shadow), "pzImage/char/39.png");
    // The shadow is the fourth cell of row zero, as 3 x 180 = 540.
    EXPECT_EQ(rectOf(shadow), engine::Rect(540, 0, 180, 240));
    EXPECT_FALSE(shadow->isFlippedX());
    // Cat numbers outside the known range, 80 above and -1 below, give null instead of a sprite.
    EXPECT_EQ(app->make_cat_thum(root, 80, 0, 0, false), nullptr);
    EXPECT_EQ(app->make_cat_run(root, -1, 0, 0, false), nullptr);
}

// The rectangles a looping sprite shows over `n` frames of the clock.
std::vector<engine::Rect> shownOver(engine::Sprite* sprite, int n, int step) {
    // Each rectangle is read before the clock moves on, so the first entry is what the sprite
    // shows at the call. With n 72 and step 12 that makes six readings.
    std::vector<engine::Rect> seen;
    for (int i = 0; i < n; i += step) {
        seen.push_back(sprite->getTextureRect());
        for (int k = 0; k < step; ++k) engine::Director::get().mainLoopFrame();
    }
    return seen;
}

TEST_F(CatWidgetsTest, RunLoopsTheTwoWalkingFrames) {
    engine::Sprite* run = app->make_cat_run(root, 9, 300, 276, true);  // 220 x 200
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_TRUE(run->isFlippedX());
    EXPECT_EQ(run->getContentSize(), engine::Size(220, 200)) << "sized from the start";
    // Starting one frame in puts the readings at frames 1, 13, 25 and so on, just past each change
    // of picture instead of right on it.
    frames(1);
    const engine::Rect a(0, 0, 220, 200), b(220, 0, 220, 200);
    EXPECT_EQ(shownOver(run, 72, 12), (std::vector<engine::Rect>{a, b, a, b, a, b}));
}

TEST_F(CatWidgetsTest, IdleLoopsItsFramesOnTheGridFromRowOne) {
    engine::Sprite* idle = app->make_cat_ani(root, 16, 234, 276, false);  // 6 frames, 3 columns, 180 x 200
    ASSERT_NE(idle, nullptr);
    frames(1);
    // Six pictures of 6 frames each take 36 frames; the seventh reading shows the first picture
    // again and so proves the loop.
    const std::vector<engine::Rect> seen = shownOver(idle, 42, 6);
    // Cells run left to right and then down a row. Row zero is not part of the idle animation, so
    // y starts at 200.
    const std::vector<engine::Rect> want = {{0, 200, 180, 200},   {180, 200, 180, 200}, {360, 200, 180, 200},
                                            {0, 400, 180, 200},   {180, 400, 180, 200}, {360, 400, 180, 200},
                                            {0, 200, 180, 200}};
    EXPECT_EQ(seen, want);
}

TEST_F(CatWidgetsTest, QuestAnimationIsOnePassOfItsSheet) {
    // Quest 2: cat 19, 18 frames in 5 columns of 220 x 300.
    std::unique_ptr<engine::Animate> once = app->make_cat_quest_ani(2);
    ASSERT_NE(once, nullptr);
    EXPECT_NEAR(once->duration(), 18 * 0.2, 1e-6);
    // This local name hides the fixture's frames(), which is why the call further down needs
    // this->.
    const auto& frames = once->animation().frames();
    ASSERT_EQ(frames.size(), 18u);
    EXPECT_EQ(engine::PackageName(frames[0].texture->getPath()), "pzImage/char/19_q.png");
    // Frame 6 in five columns is column 6 % 5 = 1 and row 6 / 5 = 1, hence x 220 and y 300.
    EXPECT_EQ(frames[6].rect, engine::Rect(220, 300, 220, 300));
    EXPECT_EQ(app->make_cat_quest_ani(20), nullptr);

    // The overload that takes a parent returns a sprite already running the animation, where the
    // one above returns only the action.
    engine::Sprite* looping = app->make_cat_quest_ani(root, 2, 270, 300, true);
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(looping->isFlippedX());
    // Each picture lasts 0.2 s, which is 12 frames at 60 a second, so one pass is 216 frames and
    // the extra one lands in the next pass.
    this->frames(1 + 18 * 12);  // one whole pass later it starts over
    EXPECT_EQ(looping->getTextureRect(), engine::Rect(0, 0, 220, 300));
}

TEST_F(CatWidgetsTest, QuestThumbnailIsItsCellOfFiveColumns) {
    engine::Sprite* thumb = app->make_cat_quest(root, 7, 50, 60);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(pictureOf(thumb), "pzImage/menu/thumb_quest.png");
    // Quest 7 is column 7 % 5 = 2 and row 7 / 5 = 1 of 52-pixel cells, hence x 104 and y 52.
    EXPECT_EQ(rectOf(thumb), engine::Rect(104, 52, 52, 52));
    EXPECT_EQ(thumb->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(CatWidgetsTest, MarkKindsAndTheirBounce) {
    const struct {
        int kind;
        engine::Rect rect;
    } cases[] = {{0, {0, 500, 184, 44}}, {1, {184, 500, 184, 44}}, {2, {168, 420, 232, 48}}, {3, {168, 420, 232, 48}}};
    // Kinds 2 and 3 share one picture, while 0 and 1 lie side by side on the sheet. Without the
    // bounce a mark must carry no action at all.
    for (const auto& c : cases) {
        engine::Sprite* mark = app->make_cat_mark(root, 10, 20, c.kind, false);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(pictureOf(mark), "pzImage/menu/menu_object.png");
        EXPECT_EQ(rectOf(mark), c.rect) << "kind " << c.kind;
        EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);
    }
    engine::Sprite* bouncing = app->make_cat_mark(root, 10, 20, 1, true);
    // The bounce shrinks to 0.9 in 18 frames and is back at full size after 18 more. The action
    // still running then shows that it repeats.
    frames(18);
    EXPECT_FLOAT_EQ(bouncing->getScale(), 0.9f);
    frames(18);
    EXPECT_FLOAT_EQ(bouncing->getScale(), 1.0f);
    EXPECT_EQ(bouncing->getNumberOfRunningActions(), 1u);
}

}  // namespace
