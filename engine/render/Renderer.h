#pragma once
// What nodes draw with. The renderer walks the tree in draw order (children
// with z < 0, the node, children with z >= 0; equal z by insertion), composes
// each node's world transform and displayed opacity, and calls the node's own
// draw() with them. Nodes describe what to draw in their own space; the backend
// decides how (see sdl/SdlRenderer.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Scene;
class Texture;

namespace render {

// Colour with float channels 0..1 (filled shapes take it).
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// A node that keeps its children inside a rectangle of its own space (the scroll view).
class ClippingNode {
public:
    virtual ~ClippingNode() = default;
    // In the node's own space; the clip is its bounding box on screen.
    virtual Rect clipRect() const = 0;
    // Drawn after the children, still inside the clip (a scroll bar).
    virtual void drawOverChildren(class Renderer& /*renderer*/, const AffineTransform& /*world*/, float /*opacity*/) {}
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // --- What nodes call from draw() -------------------------------------------
    // `src` in texture pixels from the picture's top-left; `dst` in the node's
    // own space (y up). `tint` multiplies the picture (rgb) and its alpha.
    virtual void drawTexture(Texture& texture, const Rect& src, const Rect& dst, const AffineTransform& world,
                             Color4B tint, bool flipX, bool flipY) = 0;
    // A filled convex polygon in the node's own space.
    virtual void fillPolygon(const std::vector<Vec2>& points, const AffineTransform& world, Color4B color) = 0;
    // Output pixels per design point; labels render their text at size x scale.
    virtual float contentScale() const { return 1.0f; }
    // Whether nodes that keep a picture of their whole subtree (the on-screen
    // keyboard's panel) may draw that picture; a renderer that records draws to
    // replay them elsewhere says no and gets the parts.
    virtual bool drawsComposites() const { return true; }

    // --- Frames -------------------------------------------------------------------
    // The running scene (with the fade cover of a transition) and, when asked, the
    // overlay root above it; the frame is presented.
    void renderFrame(bool withOverlays);
    // The same, skipped when the frame would look exactly like the last one
    // drawn here (see FrameSignature.h); true when it drew.
    bool renderFrameIfChanged(bool withOverlays);
    // The next renderFrameIfChanged draws whatever it finds (the window was
    // exposed or resized, its output was lost).
    void invalidate() { valid_ = false; }
    // The current scene alone at 540 x 960, written to `path` as JPEG.
    virtual bool captureScene(const std::string& path) = 0;

    // Draws one subtree as if its parent's world transform were `parentWorld`.
    void visit(Node* node, const AffineTransform& parentWorld, float inheritedOpacity);

protected:
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Limits drawing to a world-space rectangle (intersected with the current one).
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    // Covers the whole design space with `color` (the fade through black).
    virtual void fillScreen(Color4B color) = 0;
    // The running scene with its fade cover; shared by frames and captures.
    void drawScene();
    // A node (its world transform and opacity already composed) and its subtree.
    void drawContents(Node* node, const AffineTransform& world, float opacity);
    // A composite node drawn from a picture of its subtree; false: draw the parts.
    virtual bool drawComposite(Node& /*node*/, const AffineTransform& /*world*/, float /*opacity*/) { return false; }
    // The scene a fade is about to show, still hidden under its first half: a
    // backend that makes pictures ready ahead of their first draw (uploads,
    // half-size and scaled copies) walks it and does a share of that work in
    // each frame of the fade, so the screen's first frame finds it done. It
    // draws nothing.
    virtual void rehearse(Node& /*scene*/) {}

private:
    struct Above {
        Node* node;
        AffineTransform parentWorld;
        float opacity;
    };
    uint64_t lastFrame_ = 0;
    bool valid_ = false;
    bool collectingAbove_ = false;
    std::vector<Above> above_;
};

// The renderer that frames and captures use, installed by the host: the window's
// SDL renderer, or the headless screen's (sdl/HeadlessScreen.h) for headless runs
// and tests. active() without one stops the process; a capture asks hasActive().
// The slot does not own the renderer.
Renderer& active();
bool hasActive();
void setActive(Renderer* renderer);

// End of the process: textures, fonts and the keyboard panel, before static
// destructors run (after the scene graph is gone). The host frees its renderer.
void ShutdownRendering();

}  // namespace render
}  // namespace engine
