/*
 * Keeps a list of coloured polygons and hands them to the renderer on each draw, in the order they
 * were added. Borders are stored as ordinary quads, so drawing knows only fills.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamps before rounding, so a colour outside 0 to 1 cannot wrap around: 0.5 gives 128, 1.7 gives
// 255.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4F fill, float borderWidth, Color4F border) {
    if (points.size() < 3) return;
    if (fill.a > 0) shapes_.push_back({points, fill});
    if (borderWidth <= 0 || border.a <= 0) return;
    // Each edge as a thin quad, centred on the edge.
    const float half = borderWidth / 2;
    for (size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last point back to the first.
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Repeated points give an edge without direction, and the normal below would divide by
        // zero.
        if (len <= 0) continue;
        const Vec2 n(-dy / len * half, dx / len * half);
        shapes_.push_back({{a + n, b + n, b - n, a - n}, border});
    }
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F fill) {
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, fill, 0, {});
}

void DrawNode::draw(render::Renderer& renderer, const AffineTransform& world, float opacity) {
    const Color3B tint = getColor();
    for (const Shape& s : shapes_) {
        // The node's colour scales the fill, while opacity touches only alpha.
        const Color4B c{byteOf(s.fill.r * tint.r / 255.0f), byteOf(s.fill.g * tint.g / 255.0f),
                        byteOf(s.fill.b * tint.b / 255.0f), byteOf(s.fill.a * opacity)};
        renderer.fillPolygon(s.points, world, c);
    }
}

}  // namespace engine
