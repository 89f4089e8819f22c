#pragma once
// The SDL2 backend of the renderer, shared by the window (an accelerated
// renderer) and headless runs (the software renderer over a surface).
//
// Drawing paths, chosen per picture from its composed transform on screen:
//   no rotation            -> SDL_RenderCopyF (SDL_RenderCopyExF when flipped)
//   rotation without skew  -> SDL_RenderCopyExF with the angle
//   skew                   -> SDL_RenderGeometry, split into cells of <= 128 px
// The software renderer of SDL 2.26 crashes on large rotated geometry quads and
// is ten times slower on them, so geometry is kept for the one case that needs it.
//
// On a software renderer three more paths keep frames cheap:
//   rotation               -> our own resampling of the visible pixels (TurnedPicture.h)
//   drawn at half or less  -> the picture's half-size copy (SdlTextures::reducedFor)
//   opaque, untinted       -> copied without blending
//   scaled or mirrored     -> scaled (mirrored) once, kept with the texture,
//                             then copied 1:1 at whole-pixel edges
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlTextures.h"

namespace engine::render::sdl {

class SdlRenderer : public Renderer {
public:
    // Borrows `renderer`; the owner destroys it after this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    SDL_Renderer* sdl() const { return renderer_; }

    // Where the 540 x 960 design space lands in output pixels. By default the
    // whole output, stretched (headless, where the output has the design's size).
    // Letterboxed, the design keeps its portrait shape in any output: centred, as
    // large as fits, black bars beside or above it. Both are worked out from the
    // output's size at each call, so a window just resized or turned fullscreen
    // is drawn right in its next frame, and input maps through the same rectangle.
    void setLetterbox(bool on) { letterbox_ = on; }
    SDL_FRect viewport() const;
    // The letterbox of the design in an output of `w` x `h` pixels.
    static SDL_FRect letterboxRect(int w, int h);
    // Design point -> output pixel.
    SDL_FPoint toOutput(Vec2 design) const;

    // Implements Renderer.
    void drawTexture(Texture& texture, const Rect& src, const Rect& dst, const AffineTransform& world, Color4B tint,
                     bool flipX, bool flipY) override;
    void fillPolygon(const std::vector<Vec2>& points, const AffineTransform& world, Color4B color) override;
    float contentScale() const override;
    bool captureScene(const std::string& path) override;

    // Runs once, after the next frame is drawn and before it is shown (reading
    // the window's pixels is only defined then).
    void beforeNextPresent(std::function<void()> job) { beforePresent_ = std::move(job); }
    // The output's pixels as drawn so far, written as PNG.
    bool saveOutputPNG(const std::string& path) const;

    // Counts of the paths taken since the last reset (tests and benchmarks look).
    struct PathCounts {
        int copy = 0, copyEx = 0, geometry = 0, fills = 0, turned = 0, reduced = 0, unblended = 0;
        int direct = 0;     // translucent fills blended in place
        int composite = 0;  // composites drawn from their picture
        int composed = 0;   // composite pictures (re)drawn
        int prescaled = 0;  // copies drawn from a picture scaled (or mirrored) ahead
    };
    bool isSoftware() const { return software_; }
    // Off: every picture goes the way SDL draws it and composites draw their parts
    // (the reference the cheap paths are tested against).
    void setSoftwarePaths(bool on) { softwarePaths_ = on; }
    PathCounts pathCounts() const { return counts_; }
    // The surface a software renderer draws into (32-bit, ARGB or XRGB), so turned
    // pictures can be blended into it in place; null: always through SDL.
    void setDirectSurface(SDL_Surface* surface) { direct_ = software_ ? surface : nullptr; }
    // The same for a software renderer of a window: its surface, asked each time
    // (a resize replaces it).
    void setDirectWindow(SDL_Window* window) { directWindow_ = software_ ? window : nullptr; }
    void resetPathCounts() { counts_ = {}; }

protected:
    void beginFrame() override;
    void endFrame() override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void fillScreen(Color4B color) override;
    bool drawComposite(Node& node, const AffineTransform& world, float opacity) override;
    void rehearse(Node& scene) override;

private:
    void drawGeometry(SDL_Texture* texture, int texW, int texH, const SDL_FRect& src, SDL_FPoint origin,
                      SDL_FPoint ew, SDL_FPoint eh, bool flipX, bool flipY, Color4B tint);
    void applyClip();
    // The output's pixels when this frame may write them itself (software, no
    // target bound, not capturing), after SDL's queued draws; else null.
    SDL_Surface* directSurface();
    // A translucent upright rectangle blended in place; false: let SDL fill it.
    bool blendFillDirect(const SDL_FRect& rect, Color4B color);
    // A turned picture on a software renderer: only its visible pixels, resampled once.
    bool drawTurned(Texture& texture, const SDL_Rect& src, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh,
                    bool flipX, bool flipY, Color4B tint);

    SDL_Renderer* renderer_;
    // The output's size in pixels (the window's while a capture target is bound).
    void outputSize(int& w, int& h) const;

    bool letterbox_ = false;
    // While capturing, the design space maps 1:1 onto the capture target.
    bool capturing_ = false;
    struct Clip {
        SDL_Rect rect;
        bool empty;
    };
    std::vector<Clip> clips_;
    PathCounts counts_;
    std::function<void()> beforePresent_;
    bool software_ = false;
    bool softwarePaths_ = true;
    SDL_Surface* direct_ = nullptr;
    SDL_Window* directWindow_ = nullptr;
    // Where turned pictures are resampled before their 1:1 blend (software only).
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    // Premultiplied copies of the rectangles lately turned (a turning light is
    // turned every frame; premultiplying it each time would double the work).
    struct Premultiplied {
        uint64_t serial = 0;
        SDL_Rect rect{};
        std::vector<uint32_t> pixels;
        uint64_t used = 0;
    };
    const Premultiplied* premultiplied(Texture& texture, const SDL_Rect& rect);
    std::vector<Premultiplied> premultiplied_;
    uint64_t premultipliedClock_ = 0;
    // Pictures of composite nodes, redrawn when what they show changes.
    struct Composite {
        Node* node = nullptr;  // compared only, never followed
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t signature = 0;
        uint64_t used = 0;
    };
    std::vector<Composite> composites_;
    uint64_t compositeClock_ = 0;
    bool compositing_ = false;
    SDL_FRect compositeView_{};
    // The viewport the kept scaled pictures were made for; a new one drops them.
    SDL_FRect scaledFor_{};
    // While a hidden scene is walked ahead of its first frame (see rehearse()),
    // draws only make their pictures ready, within this frame's share.
    bool rehearsing_ = false;
    SdlTextures::Budget rehearsal_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::render::sdl
