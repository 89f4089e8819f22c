/*
 * Draws one picture as a grid of three by three patches fitted to the node's content size. The
 * constructor settles the source rectangle and the insets once; each draw then derives the cut
 * lines in the picture and in the node and sends the patches to the renderer. The texture is not
 * owned but retained for the node's lifetime, so the constructor and destructor must stay paired.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace engine {

Scale9Sprite::Scale9Sprite(Texture* texture, Rect rect, Rect capInsets) : texture_(texture), rect_(rect) {
    setAnchorPoint({0.5f, 0.5f});
    if (texture_ && rect_.width <= 0 && rect_.height <= 0) {
        rect_ = Rect(0, 0, texture_->getContentSize().width, texture_->getContentSize().height);
    }
    CheckTextureRect(texture_, rect_);
    // One empty side is enough to replace all four inset values. A 30 x 60 rectangle then gets
    // (10, 20, 10, 20).
    if (capInsets.width <= 0 || capInsets.height <= 0) {
        capInsets = Rect(rect_.width / 3, rect_.height / 3, rect_.width / 3, rect_.height / 3);
    }
    insets_ = capInsets;
    setContentSize({rect_.width, rect_.height});
    // Shown for as long as the node lives, so the cache keeps its pixels.
    Texture::Retain(texture_);
}

Scale9Sprite::~Scale9Sprite() { Texture::Release(texture_); }

void Scale9Sprite::draw(render::Renderer& renderer, const AffineTransform& world, float opacity) {
    if (!texture_) return;
    const Size size = getContentSize();
    // Source columns and rows (from the picture's top), destination columns and rows (from the node's bottom).
    const float sx[4] = {rect_.x, rect_.x + insets_.x, rect_.x + insets_.x + insets_.width, rect_.x + rect_.width};
    const float sy[4] = {rect_.y, rect_.y + insets_.y, rect_.y + insets_.y + insets_.height, rect_.y + rect_.height};
    float left = insets_.x, right = rect_.width - insets_.x - insets_.width;
    float top = insets_.y, bottom = rect_.height - insets_.y - insets_.height;
    // A box smaller than its two caps shrinks the caps instead of overlapping them.
    if (left + right > size.width && left + right > 0) {
        // Both caps shrink by the same factor: two caps of 20 in a width of 30 become 15 each, and
        // the middle column, now of zero width, is skipped below.
        const float k = size.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > size.height && top + bottom > 0) {
        const float k = size.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float dx[4] = {0, left, size.width - right, size.width};
    // Runs from the top down, since source rows count from the picture's top while the node's y
    // points up. A 30 x 30 picture with caps of 10 drawn at 100 x 50 gives 50, 40, 10, 0 here and
    // 0, 10, 90, 100 for the columns.
    const float dy[4] = {size.height, size.height - top, bottom, 0};
    const Color4B tint = TintOf(*this, opacity);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const Rect dst(dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]);
            if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
            renderer.drawTexture(*texture_, src, dst, world, tint, false, false);
        }
    }
}

void Scale9Sprite::describe(NodeDescription& out) const {
    if (!texture_) return;
    out.texture = PackageName(texture_->getPath());
    out.hasRect = true;
    out.rect = rect_;
}

}  // namespace engine
