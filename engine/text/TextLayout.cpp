/*
 * Turns a text into positioned lines for a label. LayOut cuts the text at line breaks,
 * wrapParagraph cuts each paragraph to the width limit, and makeLine turns each piece into runs
 * with their x offsets. Only when all lines are known can the box be sized and the lines be
 * aligned in it. Widths come from the request's measure callback, so nothing here knows about
 * fonts.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine::text {

namespace {

// Reads the length from the lead byte's high bits, for example 0xEA, binary 11101010, gives 3. A
// stray continuation byte gives 1, so CodePoints still moves forward.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Width of a piece of a line that may hold tabs.
float widthOf(std::string_view piece, const LayoutRequest& r) {
    // Has to add up the same way as makeLine, or a line that passed the limit here would come out
    // with another width there.
    float w = 0;
    size_t start = 0;
    while (true) {
        const size_t tab = piece.find('\t', start);
        const std::string_view run = piece.substr(start, tab == std::string_view::npos ? std::string_view::npos
                                                                                    : tab - start);
        if (!run.empty()) w += r.measure(run);
        if (tab == std::string_view::npos) break;
        w += r.tabAdvance;
        start = tab + 1;
    }
    return w;
}

Line makeLine(std::string_view content, const LayoutRequest& r) {
    Line line;
    float x = 0;
    size_t start = 0;
    while (true) {
        const size_t tab = content.find('\t', start);
        const std::string_view run = content.substr(start, tab == std::string_view::npos ? std::string_view::npos
                                                                                      : tab - start);
        if (!run.empty()) {
            // Tabs leave a gap instead of a run. With a tab advance of 40, an A 10 wide, two tabs
            // and a B put B at x 90.
            line.runs.push_back({std::string(run), x});
            x += r.measure(run);
        }
        if (tab == std::string_view::npos) break;
        x += r.tabAdvance;
        start = tab + 1;
    }
    line.width = x;
    return line;
}

// Breaks a word wider than the limit between code points, greedily.
void splitLongWord(std::string_view word, float limit, const LayoutRequest& r, std::vector<std::string>& out,
                   std::string& current) {
    for (std::string_view cp : CodePoints(word)) {
        std::string candidate = current + std::string(cp);
        // A code point wider than the limit still gets a line, because an empty line accepts
        // anything. With a limit of 30 and letters 10 wide, "abcdefg" puts out "abc" and "def" and
        // leaves "g" in current, where the next word may join it.
        if (!current.empty() && widthOf(candidate, r) > limit) {
            out.push_back(current);
            current = std::string(cp);
        } else {
            current = std::move(candidate);
        }
    }
}

std::vector<std::string> wrapParagraph(std::string_view paragraph, float limit, const LayoutRequest& r) {
    std::vector<std::string> out;
    // A limit of 0 means no wrapping. Text that fits is passed on untouched, including leading
    // spaces, which the loop below would drop.
    if (limit <= 0 || widthOf(paragraph, r) <= limit) {
        out.emplace_back(paragraph);
        return out;
    }
    std::string current;
    size_t pos = 0;
    while (pos <= paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(pos, space - pos);
        pos = space + 1;
        if (current.empty()) {
            if (widthOf(word, r) <= limit) {
                current = std::string(word);
            } else {
                splitLongWord(word, limit, r, out, current);
            }
        } else {
            // Measured as a whole and allowed to equal the limit: with letters and spaces 10 wide
            // and a limit of 50, "ab cd efg" becomes "ab cd" and "efg".
            std::string candidate = current + " " + std::string(word);
            if (widthOf(candidate, r) <= limit) {
                current = std::move(candidate);
            } else {
                out.push_back(current);
                current.clear();
                if (widthOf(word, r) <= limit) {
                    current = std::string(word);
                } else {
                    splitLongWord(word, limit, r, out, current);
                }
            }
        }
        if (space == paragraph.size()) break;
    }
    out.push_back(current);
    return out;
}

}  // namespace

std::vector<std::string_view> CodePoints(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        if (i + n > text.size()) n = 1;
        for (size_t k = 1; k < n; ++k) {
            // A sequence cut short falls apart into single bytes: E2 82 41 gives three entries,
            // and the 41 is not swallowed. The entries are views into text, which must outlive
            // them.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 1;
                break;
            }
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t CodePointCount(std::string_view text) { return CodePoints(text).size(); }

Layout LayOut(std::string_view text, const LayoutRequest& request) {
    Layout layout;
    const float limit = request.dimensions.width;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        for (const std::string& piece : wrapParagraph(paragraph, limit, request))
            layout.lines.push_back(makeLine(piece, request));
        // Tested after the line is added, so an empty text still yields one line and a trailing
        // line break yields an empty last one.
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }

    float widest = 0;
    for (const Line& l : layout.lines) widest = std::max(widest, l.width);
    const float blockHeight = request.lineHeight * static_cast<float>(layout.lines.size());
    const float boxW = request.dimensions.width > 0 ? request.dimensions.width : widest;
    const float boxH = request.dimensions.height > 0 ? request.dimensions.height : blockHeight;
    float top = 0;
    // Three lines of 20 in a box 100 high start at 20 when centred and at 40 at the bottom. A
    // block taller than the box gets a negative top and sticks out.
    if (request.vAlign == VAlign::Center) top = (boxH - blockHeight) / 2;
    if (request.vAlign == VAlign::Bottom) top = boxH - blockHeight;
    for (Line& l : layout.lines) {
        if (request.hAlign == HAlign::Center) l.x = (boxW - l.width) / 2;
        if (request.hAlign == HAlign::Right) l.x = boxW - l.width;
        l.top = top;
        top += request.lineHeight;
    }
    // An empty label is as wide as nothing and one line high.
    layout.size = Size(text.empty() && request.dimensions.width <= 0 ? 0 : boxW, boxH);
    return layout;
}

}  // namespace engine::text
