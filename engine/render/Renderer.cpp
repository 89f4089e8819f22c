/*
 * Walks a node tree depth first, composing world transform and opacity on the way down, and hands
 * both to the draw() of the nodes it reaches. A node that draws above the scene is set aside
 * during the scene walk and visited in a second pass, after the rest of the scene and before the
 * fade cover. A frame is the scene, then optionally the overlay root, between beginFrame() and
 * endFrame(); it is skipped when its signature equals that of the last one drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/ime/Keyboard.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/Font.h"

namespace engine::render {

namespace {
Renderer*& slot() {
    static Renderer* renderer = nullptr;
    return renderer;
}
}  // namespace

Renderer& active() {
    // Every host installs its renderer before the first frame; see hasActive().
    if (!slot()) {
        std::fprintf(stderr, "engine: no renderer installed\n");
        std::abort();
    }
    return *slot();
}
bool hasActive() { return slot() != nullptr; }
void setActive(Renderer* renderer) { slot() = renderer; }

void ShutdownRendering() {
    ime::Keyboard::get().reset();
    TextureCache::get().removeAllTextures();
    text::FontCache::get().closeAll();
}

void Renderer::visit(Node* node, const AffineTransform& parentWorld, float inheritedOpacity) {
    if (!node || !node->isVisible()) return;
    // Kept with its parent's transform and opacity, since the second pass composes the node's own
    // on top. By then the flag is off, so the node draws instead of being set aside again, with
    // its whole subtree and outside its ancestors' clips.
    if (collectingAbove_ && node->drawsAboveScene()) {
        above_.push_back({node, parentWorld, inheritedOpacity});
        return;
    }
    const AffineTransform world = parentWorld * node->nodeToParentTransform();
    // Opacity 128 under an inherited 0.5 gives about 0.25.
    const float opacity = static_cast<float>(node->getOpacity()) / 255.0f * inheritedOpacity;
    if (node->isComposite() && drawsComposites() && drawComposite(*node, world, opacity)) return;
    drawContents(node, world, opacity);
}

void Renderer::drawContents(Node* node, const AffineTransform& world, float opacity) {
    // Without cascading a child shows its own opacity only.
    const float forChildren = node->isCascadeOpacityEnabled() ? opacity : 1.0f;

    auto* clipper = dynamic_cast<ClippingNode*>(node);
    if (clipper) {
        const Rect r = clipper->clipRect();
        const Vec2 corners[4] = {world.apply({r.x, r.y}), world.apply({r.x + r.width, r.y}),
                                 world.apply({r.x + r.width, r.y + r.height}), world.apply({r.x, r.y + r.height})};
        // The clip must be an axis-aligned rectangle, so a turned node gets the box around its
        // four corners: a 10 x 10 square at 45 degrees clips to about 14.1 x 14.1.
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        pushClip({x0, y0, x1 - x0, y1 - y0});
    }
    const std::vector<Node*> children = node->sortedChildren();
    size_t i = 0;
    // Relies on the children being sorted by z. The index carries over: with z of -1, 0 and 2 this
    // loop stops at 1, the node draws itself, and the second loop goes on from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], world, forChildren);
    node->draw(*this, world, opacity);
    for (; i < children.size(); ++i) visit(children[i], world, forChildren);
    if (clipper) {
        clipper->drawOverChildren(*this, world, opacity);
        popClip();
    }
}

void Renderer::drawScene() {
    Director& director = Director::get();
    Scene* scene = director.getRunningScene();
    if (!scene) return;
    above_.clear();
    collectingAbove_ = true;
    visit(scene, AffineTransform::identity(), 1.0f);
    collectingAbove_ = false;
    for (const Above& a : above_) visit(a.node, a.parentWorld, a.opacity);
    above_.clear();
    // Comes after the set-aside nodes, so the cover darkens them too.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        if (fade->coverOpacity() > 0) fillScreen({0, 0, 0, fade->coverOpacity()});
        if (Scene* incoming = fade->incoming(); incoming && !incoming->isVisible()) rehearse(*incoming);
    }
}

void Renderer::renderFrame(bool withOverlays) {
    beginFrame();
    drawScene();
    if (withOverlays) visit(Director::get().overlayRoot(), AffineTransform::identity(), 1.0f);
    endFrame();
}

bool Renderer::renderFrameIfChanged(bool withOverlays) {
    const uint64_t signature = FrameSignature(*this, withOverlays);
    // Without valid_, the initial lastFrame_ of 0 could pass for a frame already drawn.
    if (valid_ && signature == lastFrame_) return false;
    renderFrame(withOverlays);
    lastFrame_ = signature;
    valid_ = true;
    return true;
}

}  // namespace engine::render
