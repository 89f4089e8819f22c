#pragma once
// Line layout for labels, independent of how text is measured or drawn:
// "\n" breaks lines; with a width limit, lines wrap at spaces and, for a word
// wider than the limit, between syllables; tabs are a fixed advance; each line
// is aligned horizontally inside the box and the block vertically.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine::text {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A run of text without tabs or line breaks, at x from the line's left edge.
struct Run {
    std::string text;
    float x = 0;
};

struct Line {
    std::vector<Run> runs;
    float width = 0;
    // Left edge of the line inside the box, and top edge from the box's top.
    float x = 0;
    float top = 0;
};

struct LayoutRequest {
    // Width of a run of text in points.
    std::function<float(std::string_view)> measure;
    float lineHeight = 0;
    float tabAdvance = 0;
    // 0 = no fixed width / height: the box is as large as the text.
    Size dimensions;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

struct Layout {
    std::vector<Line> lines;
    // The label's content size: the dimensions where fixed, else the text's extent.
    Size size;
};

Layout LayOut(std::string_view text, const LayoutRequest& request);

// Splits UTF-8 into code points (bytes of each). Broken bytes stand alone.
std::vector<std::string_view> CodePoints(std::string_view text);
size_t CodePointCount(std::string_view text);

}  // namespace engine::text
