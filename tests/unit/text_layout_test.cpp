// Label layout with a fixed-pitch measure (every code point 10 points wide,
// a space 5), so each case's lines and positions can be read off by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextLayout.h"

namespace {

using engine::Size;
using engine::text::HAlign;
using engine::text::LayOut;
using engine::text::VAlign;

// Counting code points and not bytes makes a Korean syllable 10 wide like a Latin letter, though
// it takes three bytes.
float fixedPitch(std::string_view run) {
    float w = 0;
    for (std::string_view cp : engine::text::CodePoints(run)) w += cp == " " ? 5.0f : 10.0f;
    return w;
}

engine::text::LayoutRequest request(Size dims, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
    engine::text::LayoutRequest r;
    r.measure = fixedPitch;
    r.lineHeight = 20;
    r.tabAdvance = 40;
    r.dimensions = dims;
    r.hAlign = h;
    r.vAlign = v;
    return r;
}

// Joins the runs of a line with "|", so a line split into several runs would show up in a
// comparison; a line without runs becomes "".
std::vector<std::string> lineTexts(const engine::text::Layout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (const auto& run : line.runs) s += (s.empty() ? "" : "|") + run.text;
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextLayoutTest, LinesBreakAtNewlinesThenWrapAtSpacesThenBetweenSyllables) {
    // At width 50, "aa bb" takes 20 + 5 + 20 = 45 and "cc" no longer fits; the space at the break
    // is dropped. A word wider than the box starts on a fresh line and is cut between code points,
    // three to a line at width 35. Its tail then takes more words: "gh y" is 20 + 5 + 10 = 35, and
    // an exact fit stays on the line.
    const WrapCase cases[] = {
        {"abc", 0, {"abc"}},
        {"ab\ncd\n", 0, {"ab", "cd", ""}},
        {"aa bb cc", 50, {"aa bb", "cc"}},
        {"aa bb cc", 0, {"aa bb cc"}},
        {"냥이 여덟 마리를", 40, {"냥이", "여덟", "마리를"}},
        {"abcdefgh", 35, {"abc", "def", "gh"}},
        {"x abcdefgh y", 35, {"x", "abc", "def", "gh y"}},
        {"크레용크레용", 20, {"크레", "용크", "레용"}},
        {"a\n\nb", 100, {"a", "", "b"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(lineTexts(LayOut(c.text, request({c.width, 0}))), c.lines) << c.text << " at " << c.width;
    }
}

TEST(TextLayoutTest, WithoutDimensionsTheBoxIsTheText) {
    const auto layout = LayOut("abc\nabcde", request({}));
    // The widest line has five letters, 50, and two lines of 20 make 40.
    EXPECT_EQ(layout.size, Size(50, 40));
    // Alignment still applies inside the text's own box.
    const auto centred = LayOut("abc\nabcde", request({}, HAlign::Center));
    // The short line is 30 wide in a box of 50: centring leaves (50 - 30) / 2 = 10 before it,
    // right alignment all 20.
    EXPECT_FLOAT_EQ(centred.lines[0].x, 10);
    EXPECT_FLOAT_EQ(centred.lines[1].x, 0);
    const auto right = LayOut("abc\nabcde", request({}, HAlign::Right));
    EXPECT_FLOAT_EQ(right.lines[0].x, 20);
}

TEST(TextLayoutTest, EmptyTextIsOneLineHighAndNothingWide) {
    const auto layout = LayOut("", request({}));
    EXPECT_EQ(layout.size, Size(0, 20));
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].runs.empty());
    // In fixed dimensions it keeps them.
    EXPECT_EQ(LayOut("", request({100, 60})).size, Size(100, 60));
}

struct AlignCase {
    HAlign h;
    VAlign v;
    float firstX, firstTop;
};

TEST(TextLayoutTest, LinesAlignInsideFixedDimensionsAndTheBlockVertically) {
    // Two lines of widths 30 and 50 in a 100 x 100 box.
    const AlignCase cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},        {HAlign::Center, VAlign::Center, 35, 30},
        {HAlign::Right, VAlign::Bottom, 70, 60},  {HAlign::Center, VAlign::Top, 35, 0},
        {HAlign::Left, VAlign::Bottom, 0, 60},
    };
    // Each line is aligned by its own width, (100 - 30) / 2 = 35 for the first. Vertically the
    // block moves as one: it is 40 high, so its top is at (100 - 40) / 2 = 30 when centred and at
    // 60 at the bottom.
    for (const AlignCase& c : cases) {
        const auto layout = LayOut("abc\nabcde", request({100, 100}, c.h, c.v));
        EXPECT_EQ(layout.size, Size(100, 100));
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.firstTop);
        EXPECT_FLOAT_EQ(layout.lines[1].top, c.firstTop + 20);
    }
}

TEST(TextLayoutTest, TabsAdvanceByAFixedAmountAndSplitRuns) {
    const auto layout = LayOut("ab\tc\t\td", request({}));
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    // Tabs belong to no run, and two in a row leave no empty run between them.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[0].x, 0);
    EXPECT_FLOAT_EQ(runs[1].x, 20 + 40);
    // Each tab adds its full 40 wherever it starts, with no snapping to tab stops. With "d" 10
    // wide the line ends at 160.
    EXPECT_FLOAT_EQ(runs[2].x, 20 + 40 + 10 + 80);
    EXPECT_FLOAT_EQ(layout.size.width, 160);
}

TEST(TextLayoutTest, CodePointsKeepSyllablesWholeAndBrokenBytesApart) {
    EXPECT_EQ(engine::text::CodePointCount("크레용"), 3u);
    EXPECT_EQ(engine::text::CodePointCount("a크 "), 3u);
    // These are the first two of the three bytes of a syllable; each counts as a code point of its
    // own, so broken text is still counted in full.
    EXPECT_EQ(engine::text::CodePointCount("\xED\x81"), 2u);  // a cut-off syllable
    EXPECT_EQ(engine::text::CodePointCount(""), 0u);
}

}  // namespace
