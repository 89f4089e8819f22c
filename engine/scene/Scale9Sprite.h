#pragma once
// A nine-slice picture: the corners keep their size, the edges stretch along
// one axis and the middle along both, so a small frame fits any content size.
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

class Scale9Sprite : public Node {
public:
    // `rect` of the picture (whole picture when empty); `capInsets` inside the
    // rectangle in its pixels: x, y = left and top cap, width, height = the
    // stretched middle. Empty insets take the middle third both ways.
    Scale9Sprite(Texture* texture, Rect rect, Rect capInsets);
    ~Scale9Sprite() override;
    static std::unique_ptr<Scale9Sprite> create(Texture* texture, Rect rect = {}, Rect capInsets = {}) {
        return std::make_unique<Scale9Sprite>(texture, rect, capInsets);
    }
    const char* className() const override { return "Scale9Sprite"; }

    Texture* getTexture() const { return texture_; }
    const Rect& getCapInsets() const { return insets_; }
    // The content size is the size drawn; `setPreferredSize` is the same thing.
    void setPreferredSize(Size s) { setContentSize(s); }

    void draw(render::Renderer& renderer, const AffineTransform& world, float opacity) override;
    void describe(NodeDescription& out) const override;

private:
    Texture* texture_;
    Rect rect_;
    Rect insets_;
};

}  // namespace engine
