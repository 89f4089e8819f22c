/*
 * Lays out text in design units and draws it from a picture rendered at the screen's scale. A
 * change of text, size or alignment goes through relayout(), which measures again, sets the
 * content size and drops the picture. The next draw() makes a new one, whose pixels come from
 * renderText() when the texture asks for them. Colour is applied as a tint while drawing, so
 * changing it costs no new layout or rendering.
 */
#include "engine/scene/Label.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"

namespace engine {

namespace {

// Tabs advance by four spaces of the font.
constexpr const char* kTabSpaces = "    ";

// Font sizes are whole points and at least 1: 19.6 gives 20 and 0.3 gives 1.
int pointSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }
Label::~Label() = default;

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                            Size dimensions, TextHAlignment h, TextVAlignment v) {
    auto label = std::make_unique<Label>();
    // Returns null when the font cannot be opened, so callers have to check. The fields are then
    // set directly to lay out once, not once per setter.
    if (!label->openFont(FileUtils::get().fullPathForFilename(fontFile), size)) return nullptr;
    label->text_ = text;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->relayout();
    return label;
}

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& /*fontName*/,
                                                   float size, Size dimensions, TextHAlignment h, TextVAlignment v) {
    auto label = std::make_unique<Label>();
    // The font name is ignored; the system font is used whatever is asked for.
    if (!label->openFont(text::SystemFontPath(), size)) return nullptr;
    label->text_ = text;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->relayout();
    return label;
}

bool Label::openFont(const std::string& fullPath, float size) {
    // The font is tried before any field changes, so a failure leaves the label as it was.
    if (!text::FontCache::get().font(fullPath, pointSize(size))) return false;
    fontPath_ = fullPath;
    size_ = size;
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text keeps the layout and the picture. EditBox::refresh() relies on this
    // being cheap, as it sets the string every time.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (dimensions_ == Size(width, height)) return;
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    relayout();
}

void Label::setLineHeight(float height) {
    if (height == lineHeight_) return;
    lineHeight_ = height;
    relayout();
}

float Label::getLineHeight() const {
    // Zero counts as a height that was set; only a negative value falls back to the font's own
    // line spacing.
    if (lineHeight_ >= 0) return lineHeight_;
    TTF_Font* font = text::FontCache::get().font(fontPath_, pointSize(size_));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : size_;
}

void Label::setFontSize(float size) {
    // A size the font cannot be opened at is ignored, and the old one stays.
    if (size == size_ || !text::FontCache::get().font(fontPath_, pointSize(size))) return;
    size_ = size;
    relayout();
}

void Label::relayout() {
    // Measured at the unscaled size, so line breaks do not depend on the window.
    TTF_Font* font = text::FontCache::get().font(fontPath_, pointSize(size_));
    text::LayoutRequest request;
    request.measure = [font](std::string_view run) { return static_cast<float>(text::TextWidth(font, run)); };
    request.lineHeight = getLineHeight();
    request.tabAdvance = static_cast<float>(text::TextWidth(font, kTabSpaces));
    request.dimensions = dimensions_;
    request.hAlign = hAlign_;
    request.vAlign = vAlign_;
    layout_ = text::LayOut(text_, request);
    setContentSize(layout_.size);
    // The picture is made again on the next draw.
    picture_.reset();
}

SDL_Surface* Label::renderText(float scale) {
    const Size size = getContentSize();
    // Rounded up so the last column and row are not cut off: 100.2 at scale 1.5 gives 151 pixels.
    // draw() sizes the texture with the same formula, and the two must stay equal.
    const int w = static_cast<int>(std::ceil(size.width * scale));
    const int h = static_cast<int>(std::ceil(size.height * scale));
    // Opened at the scaled size rather than stretched afterwards, so glyphs stay sharp: size 20 at
    // scale 1.5 uses 30 points.
    TTF_Font* font = text::FontCache::get().font(fontPath_, pointSize(size_ * scale));
    if (!font || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    // White, fully transparent: blending white glyphs onto it keeps their edges white,
    // and the colour comes from modulation when drawn.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const float lineHeight = layout_.lines.empty() ? 0 : getLineHeight();
    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    // Runs sit at their measured design positions, so every scale lays out the same way.
    for (const text::Line& line : layout_.lines) {
        for (const text::Run& run : line.runs) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            // A run that cannot be rendered is left out and the others are still drawn.
            if (!glyphs) continue;
            // Centres the glyphs in their line by the scaled font's real height, which need not be
            // an exact multiple of the unscaled one. Top 10, line height 24, scale 2 and font
            // height 40 give (10 + 12) * 2 - 20 = 24.
            SDL_Rect at{static_cast<int>(std::lround((line.x + run.x) * scale)),
                        static_cast<int>(std::lround((line.top + lineHeight / 2) * scale - fontHeight / 2)), 0, 0};
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    ++renders_;
    // The surface passes to whoever called; it is not kept here.
    return canvas;
}

void Label::draw(render::Renderer& renderer, const AffineTransform& world, float opacity) {
    const Size size = getContentSize();
    // Checked first, so an empty label never creates a texture without pixels.
    if (text_.empty() || size.width <= 0 || size.height <= 0) return;
    const float scale = renderer.contentScale();
    // A new scale, such as after resizing the window, needs new pixels but no new layout. The
    // callback below holds `this`, which is sound because the label owns the picture.
    if (!picture_ || pictureScale_ != scale) {
        const int w = static_cast<int>(std::ceil(size.width * scale));
        const int h = static_cast<int>(std::ceil(size.height * scale));
        // The renderer asks for the pixels when it uploads, and again only if it loses them.
        picture_ = std::make_unique<Texture>(std::string(), w, h, nullptr, [this, scale] { return renderText(scale); });
        pictureScale_ = scale;
    }
    Color4B tint = TintOf(*this, opacity);
    // The node's tint and the text colour multiply, rounding down: 200 and 128 give 100. White on
    // either side leaves the other unchanged.
    tint.r = static_cast<uint8_t>(tint.r * textColor_.r / 255);
    tint.g = static_cast<uint8_t>(tint.g * textColor_.g / 255);
    tint.b = static_cast<uint8_t>(tint.b * textColor_.b / 255);
    tint.a = static_cast<uint8_t>(tint.a * textColor_.a / 255);
    // The source is in picture pixels and the target in design units, which cancels the scale the
    // picture was rendered at.
    renderer.drawTexture(*picture_, Rect(0, 0, static_cast<float>(picture_->getPixelsWide()),
                                         static_cast<float>(picture_->getPixelsHigh())),
                         Rect(0, 0, size.width, size.height), world, tint, false, false);
}

void Label::describe(NodeDescription& out) const {
    // Reports the whole string as set, not the lines it was broken into.
    out.hasText = true;
    out.text = text_;
}

}  // namespace engine
