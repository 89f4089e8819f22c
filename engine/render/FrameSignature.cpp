/*
 * Hashes the draw calls of a scene or of one node's contents instead of drawing them. A Renderer
 * subclass lets the inherited walk run and overrides the calls it makes, so that each mixes a tag
 * and its arguments into one running hash. The order of the calls counts too, so the same pictures
 * drawn in another order give another number.
 */
#include "engine/render/FrameSignature.h"

#include <cstring>

#include "engine/director/Director.h"
#include "engine/render/Texture.h"

namespace engine::render {

namespace {

class SignatureRenderer : public Renderer {
public:
    explicit SignatureRenderer(const Renderer& like) : like_(like) {}

    uint64_t signContents(Node& node) {
        drawContents(&node, AffineTransform::identity(), 1.0f);
        return hash_;
    }
    // The parts, never a composite's picture.
    bool drawsComposites() const override { return false; }

    uint64_t sign(bool withOverlays) {
        drawScene();
        if (withOverlays) visit(Director::get().overlayRoot(), AffineTransform::identity(), 1.0f);
        return hash_;
    }

    // Implements Renderer.
    void drawTexture(Texture& texture, const Rect& src, const Rect& dst, const AffineTransform& world, Color4B tint,
                     bool flipX, bool flipY) override {
        // Each kind of call starts with a number of its own, so that two kinds with like arguments
        // do not feed the hash the same bytes.
        mix(1);
        mix(texture.serial());
        // Its pixels coming in change the frame though nothing else did.
        if (texture.isPending()) mix(6);
        mixRect(src);
        mixRect(dst);
        mixTransform(world);
        // One byte per channel, so no two tints share a word: r 1, g 2, b 3, a 4 becomes
        // 0x01020304.
        mix((uint64_t{tint.r} << 24) | (uint64_t{tint.g} << 16) | (uint64_t{tint.b} << 8) | tint.a);
        mix((flipX ? 1u : 0u) | (flipY ? 2u : 0u));
    }
    void fillPolygon(const std::vector<Vec2>& points, const AffineTransform& world, Color4B color) override {
        mix(2);
        for (const Vec2& p : points) {
            mixFloat(p.x);
            mixFloat(p.y);
        }
        mixTransform(world);
        mix((uint64_t{color.r} << 24) | (uint64_t{color.g} << 16) | (uint64_t{color.b} << 8) | color.a);
    }
    float contentScale() const override { return like_.contentScale(); }
    bool captureScene(const std::string&) override { return false; }

protected:
    void beginFrame() override {}
    void endFrame() override {}
    void pushClip(const Rect& worldRect) override {
        mix(3);
        mixRect(worldRect);
    }
    void popClip() override { mix(4); }
    void fillScreen(Color4B color) override {
        mix(5);
        mix(color.a);
    }

private:
    // FNV-1a over 64-bit words.
    void mix(uint64_t v) {
        // Bytes are taken low first by shifting, so the result does not depend on the machine's
        // byte order. A zero byte still multiplies the hash, so its place in the sequence counts.
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    void mixFloat(float f) {
        uint32_t bits;
        // The bit pattern is hashed, not the value: 0.0 and -0.0 differ here though they compare
        // equal, which can cost a needless redraw but cannot hide a change.
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    }
    void mixRect(const Rect& r) {
        mixFloat(r.x);
        mixFloat(r.y);
        mixFloat(r.width);
        mixFloat(r.height);
    }
    void mixTransform(const AffineTransform& t) {
        for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty}) mixFloat(f);
    }

    const Renderer& like_;
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t ContentsSignature(const Renderer& like, Node& node) {
    // A fresh signer for each call, because the hash only accumulates; a reused one would carry
    // the last frame into this one.
    SignatureRenderer signer(like);
    return signer.signContents(node);
}

uint64_t FrameSignature(const Renderer& like, bool withOverlays) {
    SignatureRenderer signer(like);
    return signer.sign(withOverlays);
}

}  // namespace engine::render
