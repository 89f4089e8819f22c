/*
 * Draws one rectangle of a texture as a scene node and holds a reference to that texture while
 * showing it. The texture, the rectangle and the content size that follows from them change
 * together in setSpriteFrame, which the factories go through; drawing and describing only read
 * them. The free functions check rectangles, build tints and shorten paths for dumps.
 */
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

bool CheckTextureRect(const Texture* texture, const Rect& rect) {
    if (!texture) return true;
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    // Edges are inclusive: in a picture 64 wide, x 32 with width 32 passes, while x 33 with width
    // 32 reaches 65 and fails.
    if (rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 && rect.x + rect.width <= w &&
        rect.y + rect.height <= h)
        return true;
#ifdef PONDREL_TEST_BUILD
    logLine(LogLevel::Error, "sprite", "rectangle (%g, %g, %g, %g) lies outside %s (%g x %g)", rect.x, rect.y,
            rect.width, rect.height, texture->getPath().c_str(), w, h);
    std::abort();
#else
    logLine(LogLevel::Warn, "sprite", "rectangle (%g, %g, %g, %g) lies outside %s", rect.x, rect.y, rect.width,
            rect.height, texture->getPath().c_str());
    return false;
#endif
}

Color4B TintOf(const Node& node, float opacity) {
    const Color3B c = node.getColor();
    // Clamped before scaling so that the cast to a byte cannot wrap; an opacity of 0.5 gives
    // 127.5, which lround takes to 128.
    const float a = std::fmin(1.0f, std::fmax(0.0f, opacity));
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(a * 255.0f))};
}

std::string PackageName(const std::string& fullPath) {
    const std::string& root = FileUtils::get().packageRoot();
    if (!root.empty() && fullPath.compare(0, root.size(), root) == 0) return fullPath.substr(root.size());
    return fullPath;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() { Texture::Release(texture_); }

std::unique_ptr<Sprite> Sprite::createWithTexture(Texture* texture) {
    auto sprite = std::make_unique<Sprite>();
    if (texture) sprite->setSpriteFrame(texture, Rect(0, 0, texture->getContentSize().width,
                                                      texture->getContentSize().height));
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setSpriteFrame(texture, rect);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::get().addImage(file));
}

void Sprite::setSpriteFrame(Texture* texture, const Rect& rect) {
    CheckTextureRect(texture, rect);
    // Showing another rectangle of the same texture leaves its reference count alone.
    if (texture != texture_) {
        Texture::Retain(texture);
        Texture::Release(texture_);
    }
    texture_ = texture;
    rect_ = rect;
    // Without a picture the sprite still takes the rectangle's size, so layout
    // around a missing file stays where it should be.
    setContentSize({rect.width, rect.height});
}

void Sprite::draw(render::Renderer& renderer, const AffineTransform& world, float opacity) {
    if (!texture_) return;
    // The target is the content size, not rect_, so a size set after the frame stretches the
    // picture: a rectangle 32 wide at size 64 draws twice as wide.
    const Size size = getContentSize();
    renderer.drawTexture(*texture_, rect_, Rect(0, 0, size.width, size.height), world, TintOf(*this, opacity),
                         isFlippedX(), isFlippedY());
}

void Sprite::describe(NodeDescription& out) const {
    if (texture_) out.texture = PackageName(texture_->getPath());
    if (texture_ || rect_.width > 0 || rect_.height > 0) {
        out.hasRect = true;
        out.rect = rect_;
    }
}

}  // namespace engine
