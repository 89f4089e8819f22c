#pragma once
// Filled shapes in the node's own space: polygons with an optional border
// (the screens' blinds, the overlays' bars).
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

using render::Color4F;

class DrawNode : public Node {
public:
    explicit DrawNode(float lineWidth = 2.0f) : lineWidth_(lineWidth) {}
    static std::unique_ptr<DrawNode> create(float lineWidth = 2.0f) { return std::make_unique<DrawNode>(lineWidth); }
    const char* className() const override { return "DrawNode"; }

    // A convex polygon filled with `fill`; a border of `borderWidth` (0 = none).
    void drawPolygon(const std::vector<Vec2>& points, Color4F fill, float borderWidth, Color4F border);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F fill);
    void clear() { shapes_.clear(); }
    void setLineWidth(float w) { lineWidth_ = w; }
    float getLineWidth() const { return lineWidth_; }
    size_t shapeCount() const { return shapes_.size(); }

    void draw(render::Renderer& renderer, const AffineTransform& world, float opacity) override;

private:
    struct Shape {
        std::vector<Vec2> points;
        Color4F fill;
    };
    std::vector<Shape> shapes_;
    float lineWidth_;
};

}  // namespace engine
