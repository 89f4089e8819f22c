// The drawing toolkit: anchors from alignment bits, the set-up order and
// gates of sprite creation, sheet cutting, delayed calls, labels and blinds.
#include <cmath>

#include "game/ui/CDraw.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;
using engine::Rect;
using engine::Vec2;

class CDrawTest : public RenderTest {
protected:
    void SetUp() override {
        // The base set-up must come first, since the running scene and the package directory used
        // below belong to it.
        RenderTest::SetUp();
        draw = CDraw::GetInstance();
        scene = runScene();
        // The sheet holds eight columns and six rows of 100 x 120 cells, which the rectangles in
        // these tests rely on.
        Picture(800, 720, rendertest::kWhite).save(package + "pzImage/menu/sheet.png");
    }
    CDraw* draw = nullptr;
    engine::Scene* scene = nullptr;
};

// The cases also fix what happens when bits collide. Value 3 sets both horizontal bits and gives x
// = 0.5, so centre wins over right; 0x30 sets both vertical bits and gives y = 0.5, so centre wins
// over top. With no bits set the anchor is the bottom left corner.
TEST_F(CDrawTest, AlignmentBitsSelectTheAnchor) {
    const struct {
        int align;
        Vec2 anchor;
    } cases[] = {
        {3, {0.5f, 0}},     {0x30, {0, 0.5f}},  {0x11, {1, 1}},   {ALIGN_CENTER, {0.5f, 0.5f}},
        {32, {0, 0.5f}},    {16, {0, 1}},       {2, {0.5f, 0}},   {0, {0, 0}},
        {ALIGN_RIGHT, {1, 0}}, {ALIGN_RIGHT | ALIGN_VCENTER, {1, 0.5f}},
    };
    for (const auto& c : cases) EXPECT_EQ(draw->getAnchorPoint(c.align), c.anchor) << "align " << c.align;
}

TEST_F(CDrawTest, SpritesTakeZOrderTagAndScaleOnlyWhenAsked) {
    engine::Texture* sheet = draw->GetTexture("pzImage/menu/", "sheet.png");
    ASSERT_NE(sheet, nullptr);
    // A z-order of -999 means "leave it alone", so the sprite stays at 0. The neighbouring value
    // -998 is a real z-order, as the second sprite shows.
    engine::Sprite* kept = draw->createSpriteWithTexture(scene, sheet, Rect(0, 0, 100, 120), ALIGN_CENTER, -1, -999,
                                                         true, 1.0f);
    engine::Sprite* set = draw->createSpriteWithTexture(scene, sheet, Rect(100, 0, 100, 120), 0x10, 0, -998, false,
                                                        0.5f);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(kept->getLocalZOrder(), 0);
    EXPECT_EQ(kept->getTag(), -1);
    EXPECT_EQ(set->getLocalZOrder(), -998);
    EXPECT_EQ(set->getTag(), 0);
    EXPECT_FALSE(set->isVisible());
    EXPECT_FLOAT_EQ(set->getScale(), 0.5f);
    EXPECT_EQ(set->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(set->getTextureRect(), Rect(100, 0, 100, 120));
    EXPECT_EQ(set->getContentSize(), engine::Size(100, 120));
    // -998 draws (and is asked for touches) before the default z-order.
    EXPECT_EQ(scene->sortedChildren().front(), set);

    // This overload takes a position instead of a tag and z-order, which therefore keep their
    // defaults of -1 and 0.
    engine::Sprite* placed = draw->createSpriteWithTexture(scene, sheet, Rect(0, 120, 100, 120), Vec2(12.5f, 30),
                                                           ALIGN_CENTER, true, 2.0f);
    EXPECT_EQ(placed->getPosition(), Vec2(12.5f, 30));
    EXPECT_EQ(placed->getTag(), -1);
    EXPECT_EQ(placed->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(placed->getScale(), 2.0f);
    EXPECT_EQ(placed->getParent(), scene);
}

TEST_F(CDrawTest, TexturesComeFromTheCacheOncePerPath) {
    engine::Texture* a = draw->GetTexture("pzImage/menu/", "sheet.png");
    // The folder and file name are split differently but join to the same path, and the path is
    // what the cache goes by.
    engine::Texture* b = draw->GetTexture("pzImage/", "menu/sheet.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(engine::TextureCache::get().count(), 1u);
    EXPECT_EQ(a->getPath(), package + "pzImage/menu/sheet.png");
    EXPECT_EQ(draw->GetTexture("pzImage/menu/", "missing.png"), nullptr);
    // A null name and an overlong folder both end in a null texture instead of a crash or a
    // cut-off path.
    EXPECT_EQ(draw->GetTexture("pzImage/menu/", nullptr), nullptr);
    EXPECT_EQ(draw->GetTexture(std::string(250, 'a').c_str(), "sheet.png"), nullptr);
    // A missing picture still gives a sprite of the rectangle's size, drawing nothing.
    engine::Sprite* empty = draw->createSpriteWithTexture(scene, nullptr, Rect(0, 0, 40, 30), 0, 3, 2, true, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(CDrawTest, EmptySpritesSetTagBeforeZOrderEachOnlyWhenNotNegative) {
    // The last two arguments are tag, then z-order. Here -1 skips the z-order, so unlike
    // createSpriteWithTexture this call cannot place a sprite below 0.
    engine::Sprite* a = draw->makeDefaultSprite(scene, 10, 20, false, 8, -1);
    EXPECT_EQ(a->getTag(), 8);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getPosition(), Vec2(10, 20));
    EXPECT_EQ(a->getTexture(), nullptr);
    engine::Sprite* b = draw->makeDefaultSprite(scene, 0, 0, true, -1, 5);
    EXPECT_EQ(b->getTag(), -1);
    EXPECT_EQ(b->getLocalZOrder(), 5);
    EXPECT_EQ(scene->getChildByTag(8), a);
}

TEST_F(CDrawTest, SheetsAreCutRowByRowOrInOneRow) {
    engine::Texture* sheet = draw->GetTexture("pzImage/menu/", "sheet.png");
    // With four columns, frame i sits at column i % 4 and row i / 4: frame 7 is column 3, row 1,
    // so its corner is (300, 120).
    auto grid = draw->eff_make_animate(sheet, 8, 100, 120, 4, 1, 0.1f, 0, 0);
    const auto& frames = grid->animation().frames();
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames[0].rect, Rect(0, 0, 100, 120));
    EXPECT_EQ(frames[3].rect, Rect(300, 0, 100, 120));
    EXPECT_EQ(frames[4].rect, Rect(0, 120, 100, 120));
    EXPECT_EQ(frames[7].rect, Rect(300, 120, 100, 120));
    // Zero columns means that the row never wraps, so frame 7 lies at x = 700.
    auto row = draw->eff_make_animate(sheet, 8, 100, 120, 0, 1, 0.1f, 0, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row->animation().frames()[i].rect, Rect(100.0f * static_cast<float>(i), 0, 100, 120));
    // The last two arguments shift the whole grid. With two columns, frame 2 is column 0 of row 1,
    // at (10, 20 + 40) = (10, 60).
    auto offset = draw->eff_make_animate(sheet, 3, 50, 40, 2, 3, 0.1f, 10, 20);
    EXPECT_EQ(offset->animation().frames()[2].rect, Rect(10, 60, 50, 40));
    // Three frames of 0.1 s played three times make 0.9 s.
    EXPECT_NEAR(offset->duration(), 3 * 3 * 0.1, 1e-6);
}

TEST_F(CDrawTest, AnAnimationKeepsItsLastFrameWhenItEnds) {
    engine::Texture* sheet = draw->GetTexture("pzImage/menu/", "sheet.png");
    // The starting cell is outside the animated column, so a sprite that returned to its first
    // picture at the end would be noticed.
    engine::Sprite* sprite = draw->createSpriteWithTexture(scene, sheet, Rect(700, 120, 100, 120), ALIGN_CENTER, -1,
                                                           -999, true, 1);
    // One column makes the six frames run down the sheet, and two passes take 6 x 2 x 0.1 = 1.2 s.
    sprite->runAction(draw->eff_make_animate(sheet, 6, 100, 120, 1, 2, 0.1f, 0, 0));
    frames(6);  // 0.1 s: the second frame
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 120, 100, 120));
    frames(30);  // 0.6 s: the first frame of the second pass
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 100, 120));
    // This brings the total to 96 frames, or 1.6 s, well past the end. The sixth cell stays on
    // show, at y = 5 x 120 = 600.
    frames(60);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 600, 100, 120));
}

TEST_F(CDrawTest, DelayedCallsRunOnceAndDieWithTheirNode) {
    int calls = 0;
    engine::Node* holder = scene->addChild(engine::Node::create());
    // At 60 frames a second 0.3 s is 18 frames, so the call is still pending after 17 and runs on
    // the next.
    draw->delay_and_callfunc(holder, 0.3f, [&] { ++calls; }, false, 0);
    frames(17);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 1);

    // With the flag set, the last argument speeds the wait up: 0.3 s at three times the speed is
    // 0.1 s, or 6 frames.
    draw->delay_and_callfunc(holder, 0.3f, [&] { ++calls; }, true, 3.0f);
    frames(6);
    EXPECT_EQ(calls, 2);

    // Two ways of cancelling are tried in turn, stopping the node's actions and removing the node.
    // The count must stay at 2 long after both delays would have ended.
    draw->delay_and_callfunc(holder, 0.3f, [&] { ++calls; }, false, 0);
    holder->stopAllActions();
    draw->delay_and_callfunc(holder, 0.3f, [&] { ++calls; }, false, 0);
    holder->removeFromParent();
    frames(60);
    EXPECT_EQ(calls, 2);

    engine::Node* other = scene->addChild(engine::Node::create());
    // A one-second move at double speed arrives after 30 frames.
    draw->makeActionSpeed(other, engine::MoveTo::create(1.0, {100, 0}), true, 2.0f);
    frames(30);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100);
}

TEST_F(CDrawTest, LabelsAreAsLargeAsTheirTextAndAttachOnlyWhenAsked) {
    // Without a parent argument the caller owns the label through the returned pointer, and it is
    // attached nowhere.
    std::unique_ptr<engine::Label> loose =
        draw->DrawText("냥이 도감", 100, 42, "font/font.ttf", 30, {0, 0, 0, 255}, ALIGN_CENTER);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(loose->getPosition(), Vec2(100, 42));
    // Zero dimensions mean no fixed text box, so the content size below comes from the text
    // itself.
    EXPECT_EQ(loose->getDimensions(), engine::Size(0, 0));
    EXPECT_EQ(loose->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(loose->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(loose->getTextColor(), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_GT(loose->getContentSize().width, 60);

    // Given a parent, the label joins the scene and only a plain pointer comes back. Empty text
    // still makes a label, with zero width, that can be filled later.
    engine::Label* attached = draw->DrawText(scene, "", 188, 38, "font/font.ttf", 20, {255, 255, 255, 255}, 32);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->getParent(), scene);
    EXPECT_EQ(attached->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(attached->getContentSize().width, 0);

    // A font that cannot be loaded must give null without leaving a half-made child in the scene.
    const size_t before = scene->getChildren().size();
    EXPECT_EQ(draw->DrawText(scene, "x", 0, 0, "font/none.ttf", 20, {}, 0), nullptr);
    EXPECT_EQ(scene->getChildren().size(), before);
}

TEST_F(CDrawTest, ABlindDimsWhatLiesBehindIt) {
    // White paper covers the whole design area, and the blind, added later, covers only its left
    // half, so one picture shows both results.
    engine::DrawNode* paper = draw->make_blind(scene, 0, 0, 540, 960, {1, 1, 1, 1});
    engine::DrawNode* blind = draw->make_blind(scene, 0, 0, 270, 960, {0, 0, 0, 0.6f});
    ASSERT_NE(blind, nullptr);
    EXPECT_FLOAT_EQ(blind->getLineWidth(), 2);
    EXPECT_EQ(blind->shapeCount(), 1u);  // no border
    EXPECT_EQ(paper->getParent(), scene);
    screen().draw();
    // Black at 0.6 opacity leaves 40% of white: 255 x 0.4 = 102. The second point, at x = 400,
    // lies right of the blind's edge at 270 and must be untouched.
    EXPECT_TRUE(ColorNear(at(100, 480), {102, 102, 102, 255}, 3));
    EXPECT_TRUE(ColorNear(at(400, 480), rendertest::kWhite, 0));
}

}  // namespace
