// Labels in the game font: measured when set (headless runs never draw),
// drawn from a picture made only after a change, "" a valid empty label.
#include "engine/scene/Label.h"
#include "engine/text/Font.h"
#include "tests/unit/render_fixture.h"

namespace {

using namespace rendertest;

class TextLabelTest : public RenderTest {};

TEST_F(TextLabelTest, SizeIsMeasuredWhenTheTextIsSetWithoutDrawing) {
    auto label = engine::Label::createWithTTF("크레용", "font/font.ttf", 28);
    ASSERT_NE(label, nullptr);
    // Only a rough range is asked of the width, so a small change in the font's metrics does not
    // break the test.
    const engine::Size one = label->getContentSize();
    EXPECT_GT(one.width, 60);
    EXPECT_LT(one.width, 120);
    label->setString("크레용 크레용");
    const engine::Size two = label->getContentSize();
    // Two words and the space between them are wider than twice one word, while the height stays
    // that of a single line.
    EXPECT_GT(two.width, one.width * 2);
    EXPECT_FLOAT_EQ(two.height, one.height);
    label->setString("크레용\n크레용");
    // A line break doubles the height and leaves the width at that of the widest line, here one
    // word.
    EXPECT_FLOAT_EQ(label->getContentSize().height, one.height * 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, one.width);
    EXPECT_EQ(label->renderCount(), 0);
}

TEST_F(TextLabelTest, LineHeightStacksLines) {
    auto label = engine::Label::createWithTTF("가\n나\n다", "font/font.ttf", 24);
    ASSERT_NE(label, nullptr);
    label->setLineHeight(28);
    // Three lines of 28 give 84, whatever line height the font itself has.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 84);
    label->setDimensions(380, 150);
    // Set dimensions replace the measured size: the three lines need only 84 in height, yet the
    // label reports the full 380 x 150.
    EXPECT_EQ(label->getContentSize(), engine::Size(380, 150));
}

TEST_F(TextLabelTest, EmptyTextIsALabelOfNoWidthAndOneLine) {
    auto label = engine::Label::createWithTTF("", "font/font.ttf", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight());
    EXPECT_GT(label->getLineHeight(), 30);
    engine::Scene* scene = runScene();
    label->setPosition(270, 480);
    // The scene takes ownership and the unique_ptr is empty afterwards, so the test goes on with
    // the raw pointer that addChild returns.
    engine::Label* l = scene->addChild(std::move(label));
    screen().draw();
    EXPECT_EQ(l->renderCount(), 0);
}

TEST_F(TextLabelTest, ThePictureIsMadeAgainOnlyAfterTextSizeOrDimensionsChange) {
    engine::Scene* scene = runScene();
    auto made = engine::Label::createWithTTF("냥이", "font/font.ttf", 24);
    ASSERT_NE(made, nullptr);
    made->setPosition(270, 480);
    engine::Label* label = scene->addChild(std::move(made));
    screen().draw();
    EXPECT_EQ(label->renderCount(), 1);
    // Moving, colouring, fading and setting the same text again re-use the picture.
    label->setPosition(200, 400);
    label->setTextColor({255, 0, 0, 255});
    label->setOpacity(100);
    label->setString("냥이");
    screen().draw();
    EXPECT_EQ(label->renderCount(), 1);
    label->setString("냥이 도감");
    screen().draw();
    EXPECT_EQ(label->renderCount(), 2);
    label->setDimensions(200, 60);
    screen().draw();
    EXPECT_EQ(label->renderCount(), 3);
    label->setFontSize(30);
    screen().draw();
    // The second draw follows no change, so the count must end at 4 and not 5.
    screen().draw();
    EXPECT_EQ(label->renderCount(), 4);
}

TEST_F(TextLabelTest, TextColourAndOpacityReachThePixels) {
    engine::Scene* scene = runScene();
    // Solid squares leave wide areas of pure text colour, so a sampled row is sure to cross some.
    auto made = engine::Label::createWithTTF("■■■■", "font/font.ttf", 40);
    ASSERT_NE(made, nullptr);
    made->setPosition(270, 480);
    made->setTextColor({200, 30, 30, 255});
    engine::Label* label = scene->addChild(std::move(made));
    screen().draw();
    // Somewhere in the label's middle row, the full colour.
    auto reddest = [] {
        // Scans 140 columns around the label's centre at x 270 and keeps the largest excess of red
        // over green. Grey pixels count as 0, so only the text raises it: the full colour gives
        // 200 - 30 = 170.
        int best = 0;
        for (float x = 200; x < 340; x += 1) {
            const engine::Color4B c = at(x, 480);
            best = std::max(best, c.r - c.g);
        }
        return best;
    };
    EXPECT_GT(reddest(), 150);
    label->setOpacity(64);
    screen().draw();
    // Opacity 64 of 255 is about a quarter, and a quarter of 170 is about 43. The upper limit
    // shows that the fade reached the pixels, the lower one that the text is still drawn.
    EXPECT_LT(reddest(), 60);
    EXPECT_GT(reddest(), 20);
}

TEST_F(TextLabelTest, AMissingFontMakesNoLabel) {
    EXPECT_EQ(engine::Label::createWithTTF("x", "font/missing.ttf", 20), nullptr);
}

}  // namespace
