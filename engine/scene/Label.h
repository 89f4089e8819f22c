#pragma once
// A text label in a TrueType font. Its size is measured when its text, font
// size, dimensions or line height change, so headless runs know every label's
// size without drawing; the picture of the text is made on the first draw after
// a change (at the output's pixel scale, so window text stays sharp).
//
// Without fixed dimensions the label is as large as its text; with them the
// text wraps inside the width and each line is aligned inside the box, the block
// vertically. "\n" breaks lines, tabs advance by a fixed amount. "" is a valid
// label of size (0, line height) with no picture.
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

struct SDL_Surface;

namespace engine {

class Texture;

using TextHAlignment = text::HAlign;
using TextVAlignment = text::VAlign;

class Label : public Node {
public:
    Label();
    ~Label() override;

    // `fontFile` a package name or full path. Null when the font cannot be opened.
    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                                Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                                TextVAlignment v = TextVAlignment::Top);
    // A label in the desktop's stand-in for the phone's system font.
    static std::unique_ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                                       Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                                       TextVAlignment v = TextVAlignment::Top);

    const char* className() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Distance between the tops of two lines; the font's own line skip until set.
    void setLineHeight(float height);
    float getLineHeight() const;
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    const std::string& getFontPath() const { return fontPath_; }
    // The text colour (alpha included); the node colour and opacity multiply it.
    void setTextColor(Color4B c) { textColor_ = c; }
    Color4B getTextColor() const { return textColor_; }

    // The lines as laid out, in points, for tests and hit checks.
    const text::Layout& layout() const { return layout_; }
    // How many times the text's picture has been made (it is made only after a change).
    int renderCount() const { return renders_; }

    void draw(render::Renderer& renderer, const AffineTransform& world, float opacity) override;
    void describe(NodeDescription& out) const override;

private:
    bool openFont(const std::string& fullPath, float size);
    void relayout();
    SDL_Surface* renderText(float scale);

    std::string text_;
    std::string fontPath_;
    float size_ = 0;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    float lineHeight_ = -1;  // < 0: the font's
    Color4B textColor_;
    text::Layout layout_;
    std::unique_ptr<Texture> picture_;
    float pictureScale_ = 0;
    int renders_ = 0;
};

}  // namespace engine
