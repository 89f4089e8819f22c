#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlTextures.h"
#include "engine/render/sdl/SoftwareFill.h"
#include "engine/render/sdl/TurnedPicture.h"
#include "engine/scene/Node.h"

namespace engine::render::sdl {

namespace {

constexpr float kCell = 128.0f;
constexpr int kCaptureQuality = 90;

SDL_FPoint add(SDL_FPoint a, SDL_FPoint b) { return {a.x + b.x, a.y + b.y}; }
SDL_FPoint sub(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }
SDL_FPoint mul(SDL_FPoint a, float s) { return {a.x * s, a.y * s}; }
float dot(SDL_FPoint a, SDL_FPoint b) { return a.x * b.x + a.y * b.y; }
// Signed area of the parallelogram a, b. With y pointing down, (1,0) and (0,1) give +1;
// drawTexture() reads a negative sign as a mirrored picture.
float cross(SDL_FPoint a, SDL_FPoint b) { return a.x * b.y - a.y * b.x; }
float length(SDL_FPoint a) { return std::sqrt(dot(a, a)); }

// A picture's edge in whole output pixels, taken towards zero as SDL takes the
// corner of a copy; a hair short of a whole pixel counts as on it (sums of
// float sizes land there).
int snapToPixel(float v) {
    constexpr float kHair = 1e-3f;
    return static_cast<int>(v >= 0 ? std::floor(v + kHair) : std::ceil(v - kHair));
}

SDL_RendererFlip flipOf(bool h, bool v) {
    int f = SDL_FLIP_NONE;
    if (h) f |= SDL_FLIP_HORIZONTAL;
    if (v) f |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(f);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // If the query fails, software_ stays false and the software-only shortcuts in drawTexture()
    // are off.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    for (Composite& c : composites_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    // The renderer's textures die with it; forget them before they dangle.
    SdlTextures::releaseAllFor(renderer_);
    if (hasActive() && &active() == this) setActive(nullptr);
}

SDL_FRect SdlRenderer::letterboxRect(int w, int h) {
    const float scale = std::min(static_cast<float>(w) / kDesignWidth, static_cast<float>(h) / kDesignHeight);
    const float vw = kDesignWidth * scale, vh = kDesignHeight * scale;
    // Whole pixels: a bar's edge never blends half a pixel of the picture.
    const float x = std::floor((static_cast<float>(w) - vw) / 2), y = std::floor((static_cast<float>(h) - vh) / 2);
    return {x, y, vw, vh};
}

void SdlRenderer::outputSize(int& w, int& h) const {
    w = 0;
    h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (capturing_ && SDL_GetRenderTarget(renderer_)) {
        // While a target is bound the output size is the target's; ask the window.
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) SDL_GetWindowSizeInPixels(window, &w, &h);
    }
}

SDL_FRect SdlRenderer::viewport() const {
    if (compositing_) return compositeView_;
    if (capturing_) return {0, 0, kDesignWidth, kDesignHeight};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (letterbox_) return letterboxRect(w, h);
    return {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

// Scales into the viewport and turns y over. In a 1080 x 1920 viewport at 0,0 the design point
// (270, 240) lands at x = 540, y = (960 - 240) * 2 = 1440.
SDL_FPoint SdlRenderer::toOutput(Vec2 design) const {
    const SDL_FRect v = viewport();
    return {v.x + design.x * v.w / kDesignWidth, v.y + (kDesignHeight - design.y) * v.h / kDesignHeight};
}

float SdlRenderer::contentScale() const {
    // The output's scale even while capturing: a capture must not make every
    // label render twice (once for it, once again for the next frame).
    int w = 0, h = 0;
    outputSize(w, h);
    const SDL_FRect v = letterbox_ ? letterboxRect(w, h) : SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const float s = std::max(v.w / kDesignWidth, v.h / kDesignHeight);
    // Quarter steps, so resizing a window does not re-render every label each frame.
    return std::max(0.25f, std::round(s * 4.0f) / 4.0f);
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& src, const Rect& dst, const AffineTransform& world,
                              Color4B tint, bool flipX, bool flipY) {
    if (tint.a == 0 || dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) return;
    if (!clips_.empty() && clips_.back().empty) return;

    // The picture's top-left corner and its two edges on screen.
    SDL_FPoint origin = toOutput(world.apply({dst.x, dst.y + dst.height}));
    const SDL_FPoint right = toOutput(world.apply({dst.x + dst.width, dst.y + dst.height}));
    const SDL_FPoint bottom = toOutput(world.apply({dst.x, dst.y}));
    SDL_FPoint ew = sub(right, origin);
    SDL_FPoint eh = sub(bottom, origin);
    const float area = cross(ew, eh);
    const float w = length(ew), h = length(eh);
    if (w < 1e-3f || h < 1e-3f || std::fabs(area) < 1e-6f) return;
    // A mirrored transform (negative scale) is a vertical flip of the picture
    // drawn from its other corner.
    if (area < 0) {
        origin = add(origin, eh);
        eh = mul(eh, -1.0f);
        flipY = !flipY;
    }

    // While rehearsing, each step makes its picture ready (within the frame's share) and nothing is drawn.
    SdlTextures::Budget* budget = rehearsing_ ? &rehearsal_ : nullptr;
    rehearsal_.deferred = false;
    const SDL_FRect srcF{src.x, src.y, src.width, src.height};
    if (std::fabs(dot(ew, eh)) > 1e-3f * w * h) {
        SDL_Texture* t = SdlTextures::textureFor(texture, renderer_, budget);
        if (!t || rehearsing_) return;
        drawGeometry(t, texture.getPixelsWide(), texture.getPixelsHigh(), srcF, origin, ew, eh, flipX, flipY, tint);
        return;
    }

    // Clamped to the picture, so SDL never reads past it.
    const int tw = texture.getPixelsWide(), th = texture.getPixelsHigh();
    SDL_Rect s;
    s.x = std::clamp(static_cast<int>(std::lround(src.x)), 0, tw);
    s.y = std::clamp(static_cast<int>(std::lround(src.y)), 0, th);
    s.w = std::clamp(static_cast<int>(std::lround(src.x + src.width)), 0, tw) - s.x;
    s.h = std::clamp(static_cast<int>(std::lround(src.y + src.height)), 0, th) - s.y;
    if (s.w <= 0 || s.h <= 0) return;

    const double angle = std::atan2(ew.y, ew.x) * 180.0 / M_PI;
    const bool turned = std::fabs(angle) >= 0.01;
    const bool cheap = software_ && softwarePaths_;
    if (turned && rehearsing_) {
        // Uploaded ahead; the turn itself is worked out when it is drawn.
        SdlTextures::textureFor(texture, renderer_, budget);
        return;
    }
    if (turned && cheap && drawTurned(texture, s, origin, ew, eh, flipX, flipY, tint)) return;
    // A sheet drawn at half size or less reads its half-size copy (whole texels
    // only); the full picture is then not even uploaded.
    SDL_Texture* t = nullptr;
    const bool halfOrLess = w <= static_cast<float>(s.w) * 0.5f + 1e-3f && h <= static_cast<float>(s.h) * 0.5f + 1e-3f;
    if (!turned && cheap && halfOrLess && ((s.x | s.y | s.w | s.h) & 1) == 0) {
        if ((t = SdlTextures::reducedFor(texture, renderer_, budget))) {
            s = {s.x / 2, s.y / 2, s.w / 2, s.h / 2};
            ++counts_.reduced;
        }
        // Left for a later frame, not missing: the full picture is not what will be drawn.
        if (rehearsal_.deferred) return;
    }
    if (!t) t = SdlTextures::textureFor(texture, renderer_, budget);
    if (!t) return;
    // Blending an opaque picture at full opacity changes nothing but the cost.
    const bool opaque = cheap && texture.isOpaque() && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    auto modulate = [&](SDL_Texture* drawn) {
        SDL_SetTextureColorMod(drawn, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(drawn, tint.a);
        SDL_SetTextureBlendMode(drawn, opaque && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (opaque && !turned) ++counts_.unblended;
    };
    if (!turned && cheap) {
        // Whole output pixels for each edge, so pictures that meet (the pieces of
        // a nine-slice frame) meet without a gap at any scale; SDL would truncate
        // each corner and each size on its own.
        const int x0 = snapToPixel(origin.x), y0 = snapToPixel(origin.y);
        const SDL_Rect d{x0, y0, std::max(snapToPixel(origin.x + w) - x0, 1), std::max(snapToPixel(origin.y + h) - y0, 1)};
        SDL_Texture* drawn = t;
        SDL_Rect from = s;
        // Anything but a straight copy is scaled (and mirrored) once and then copied,
        // instead of SDL scaling it into a temporary picture at every draw.
        if (d.w != s.w || d.h != s.h || flipX || flipY) {
            drawn = SdlTextures::scaledFor(texture, renderer_, t, s, d.w, d.h, flipX, flipY, budget);
            from = {0, 0, d.w, d.h};
            if (drawn) ++counts_.prescaled;
        }
        if (rehearsing_) return;
        if (drawn) {
            modulate(drawn);
            SDL_RenderCopy(renderer_, drawn, &from, &d);
            ++counts_.copy;
            return;
        }
    }
    if (rehearsing_) return;
    modulate(t);
    if (!turned) {
        const SDL_FRect d{origin.x, origin.y, w, h};
        if (!flipX && !flipY) {
            SDL_RenderCopyF(renderer_, t, &s, &d);
            ++counts_.copy;
        } else {
            SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, flipOf(flipX, flipY));
            ++counts_.copyEx;
        }
        return;
    }
    // Turned about the quad's centre: the same on screen as about the anchor,
    // and symmetric in its rounding.
    const SDL_FPoint centre = add(origin, mul(add(ew, eh), 0.5f));
    const SDL_FRect d{centre.x - w / 2, centre.y - h / 2, w, h};
    const SDL_FPoint pivot{w / 2, h / 2};
    SDL_RenderCopyExF(renderer_, t, &s, &d, angle, &pivot, flipOf(flipX, flipY));
    ++counts_.copyEx;
}

bool SdlRenderer::drawTurned(Texture& texture, const SDL_Rect& src, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh,
                             bool flipX, bool flipY, Color4B tint) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    SDL_Rect bounds{0, 0, ow, oh};
    if (!clips_.empty() && !SDL_IntersectRect(&bounds, &clips_.back().rect, &bounds)) return true;
    const SDL_Rect box = TurnedBox(origin, ew, eh, bounds);
    if (box.w <= 0 || box.h <= 0) return true;
    const Premultiplied* pixels = premultiplied(texture, src);
    if (!pixels) return false;
    TurnSource source;
    source.pixels = pixels->pixels.data();
    source.width = src.w;
    source.height = src.h;
    source.flipX = flipX;
    source.flipY = flipY;
    // Straight into the output's pixels where we can reach them: no scratch
    // picture to fill and blend again.
    SDL_Surface* direct = directSurface();
    if (direct && (!SDL_MUSTLOCK(direct) || SDL_LockSurface(direct) == 0)) {
        BlendTurned(source, origin, ew, eh, box, static_cast<uint32_t*>(direct->pixels), direct->pitch / 4,
                    SDL_Color{tint.r, tint.g, tint.b, tint.a});
        if (SDL_MUSTLOCK(direct)) SDL_UnlockSurface(direct);
        ++counts_.turned;
        return true;
    }
    if (!scratch_ || scratchW_ < box.w || scratchH_ < box.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max({scratchW_, box.w, ow});
        scratchH_ = std::max({scratchH_, box.h, oh});
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) return false;
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect area{0, 0, box.w, box.h};
    void* out = nullptr;
    int pitch = 0;
    // Locking waits for the queued draws that still read the previous contents.
    const bool locked = SDL_LockTexture(scratch_, &area, &out, &pitch) == 0;
    if (locked) {
        ResampleTurned(source, origin, ew, eh, box, static_cast<uint32_t*>(out), pitch / 4);
        SDL_UnlockTexture(scratch_);
    }
    if (!locked) return false;
    SDL_SetTextureColorMod(scratch_, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(scratch_, tint.a);
    SDL_RenderCopy(renderer_, scratch_, &area, &box);
    ++counts_.turned;
    return true;
}

const SdlRenderer::Premultiplied* SdlRenderer::premultiplied(Texture& texture, const SDL_Rect& rect) {
    constexpr size_t kKept = 8;
    for (Premultiplied& p : premultiplied_) {
        if (p.serial == texture.serial() && SDL_RectEquals(&p.rect, &rect)) {
            p.used = ++premultipliedClock_;
            return &p;
        }
    }
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!SdlTextures::lockPixels(texture, renderer_, &pixels, &pitch)) return nullptr;
    if (premultiplied_.size() >= kKept) {
        auto oldest = std::min_element(premultiplied_.begin(), premultiplied_.end(),
                                       [](const Premultiplied& a, const Premultiplied& b) { return a.used < b.used; });
        premultiplied_.erase(oldest);
    }
    Premultiplied p;
    p.serial = texture.serial();
    p.rect = rect;
    p.pixels.resize(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
    Premultiply(pixels, pitch, rect, p.pixels.data());
    SdlTextures::unlockPixels(texture);
    p.used = ++premultipliedClock_;
    premultiplied_.push_back(std::move(p));
    return &premultiplied_.back();
}

// Draws the quad as a grid of cells, each cell two triangles, with origin, ew and eh as the quad's
// corner and edges in output pixels.
void SdlRenderer::drawGeometry(SDL_Texture* texture, int texW, int texH, const SDL_FRect& src, SDL_FPoint origin,
                               SDL_FPoint ew, SDL_FPoint eh, bool flipX, bool flipY, Color4B tint) {
    // The colour goes in the vertices; the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const float w = length(ew), h = length(eh);
    // Cells span at most kCell pixels on screen or texels in the source, whichever needs more of
    // them: 300 pixels wide from 100 texels gives ceil(300 / 128) = 3 columns.
    const int nx = std::max(1, static_cast<int>(std::ceil(std::max(w, src.w) / kCell)));
    const int ny = std::max(1, static_cast<int>(std::ceil(std::max(h, src.h) / kCell)));
    // Half a texel in from the rectangle's edges: linear filtering would read the
    // neighbouring cell of a sheet otherwise.
    const float u0 = (src.x + 0.5f) / static_cast<float>(texW);
    const float u1 = (src.x + src.w - 0.5f) / static_cast<float>(texW);
    const float v0 = (src.y + 0.5f) / static_cast<float>(texH);
    const float v1 = (src.y + src.h - 0.5f) / static_cast<float>(texH);
    const SDL_Color colour{tint.r, tint.g, tint.b, tint.a};

    vertices_.clear();
    indices_.clear();
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const float fx0 = static_cast<float>(i) / static_cast<float>(nx);
            const float fx1 = static_cast<float>(i + 1) / static_cast<float>(nx);
            const float fy0 = static_cast<float>(j) / static_cast<float>(ny);
            const float fy1 = static_cast<float>(j + 1) / static_cast<float>(ny);
            const float fxs[4] = {fx0, fx1, fx1, fx0};
            const float fys[4] = {fy0, fy0, fy1, fy1};
            // Each cell has its own four corners, so its indices count from the vertices already
            // stored.
            const int base = static_cast<int>(vertices_.size());
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex v;
                v.position = add(origin, add(mul(ew, fxs[k]), mul(eh, fys[k])));
                v.color = colour;
                // The flip mirrors across the whole source rectangle, not inside each cell: with
                // two columns the left one reads from 1 down to 0.5.
                const float tx = flipX ? 1.0f - fxs[k] : fxs[k];
                const float ty = flipY ? 1.0f - fys[k] : fys[k];
                v.tex_coord = {u0 + (u1 - u0) * tx, v0 + (v1 - v0) * ty};
                vertices_.push_back(v);
            }
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        }
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++counts_.geometry;
}

void SdlRenderer::fillPolygon(const std::vector<Vec2>& points, const AffineTransform& world, Color4B color) {
    if (points.size() < 3 || color.a == 0 || rehearsing_) return;
    if (!clips_.empty() && clips_.back().empty) return;
    std::vector<SDL_FPoint> out;
    out.reserve(points.size());
    for (const Vec2& p : points) out.push_back(toOutput(world.apply(p)));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++counts_.fills;
    // An upright rectangle (every blind and bar) is a plain fill.
    if (out.size() == 4) {
        const bool upright = (out[0].y == out[1].y && out[1].x == out[2].x && out[2].y == out[3].y &&
                              out[3].x == out[0].x) ||
                             (out[0].x == out[1].x && out[1].y == out[2].y && out[2].x == out[3].x &&
                              out[3].y == out[0].y);
        if (upright) {
            const float x0 = std::min({out[0].x, out[1].x, out[2].x, out[3].x});
            const float x1 = std::max({out[0].x, out[1].x, out[2].x, out[3].x});
            const float y0 = std::min({out[0].y, out[1].y, out[2].y, out[3].y});
            const float y1 = std::max({out[0].y, out[1].y, out[2].y, out[3].y});
            const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
            // Opaque: a plain fill; blending it would change nothing but the cost.
            if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            else if (blendFillDirect(r, color)) return;
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
    }
    vertices_.clear();
    indices_.clear();
    const SDL_Color c{color.r, color.g, color.b, color.a};
    for (const SDL_FPoint& p : out) vertices_.push_back(SDL_Vertex{p, c, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(out.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

bool SdlRenderer::drawComposite(Node& node, const AffineTransform& world, float opacity) {
    // Only an upright, unscaled node on the output itself; anything else draws its parts.
    if (!softwarePaths_ || compositing_ || capturing_ || rehearsing_ || SDL_GetRenderTarget(renderer_) ||
        !SDL_RenderTargetSupported(renderer_))
        return false;
    if (world.a != 1 || world.d != 1 || world.b != 0 || world.c != 0) return false;
    const Size size = node.getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    const SDL_FRect view = viewport();
    const float sx = view.w / kDesignWidth, sy = view.h / kDesignHeight;
    const int w = static_cast<int>(std::ceil(size.width * sx)), h = static_cast<int>(std::ceil(size.height * sy));
    const uint64_t signature = ContentsSignature(*this, node) ^ (static_cast<uint64_t>(w) << 40) ^
                               (static_cast<uint64_t>(h) << 20);

    Composite* slot = nullptr;
    for (Composite& c : composites_)
        if (c.node == &node) slot = &c;
    if (!slot) {
        constexpr size_t kKept = 4;
        if (composites_.size() >= kKept) {
            auto oldest = std::min_element(composites_.begin(), composites_.end(),
                                           [](const Composite& a, const Composite& b) { return a.used < b.used; });
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            composites_.erase(oldest);
        }
        composites_.push_back(Composite{&node});
        slot = &composites_.back();
    }
    slot->used = ++compositeClock_;
    if (!slot->texture || slot->signature != signature || slot->w != w || slot->h != h) {
        if (slot->texture && (slot->w != w || slot->h != h)) {
            SDL_DestroyTexture(slot->texture);
            slot->texture = nullptr;
        }
        if (!slot->texture) {
            slot->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!slot->texture) return false;
            SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
            slot->w = w;
            slot->h = h;
        }
        // The subtree in its own space, its top-left at the picture's.
        std::vector<Clip> outer;
        outer.swap(clips_);
        SDL_SetRenderTarget(renderer_, slot->texture);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        compositing_ = true;
        compositeView_ = {0, (size.height - kDesignHeight) * sy, view.w, view.h};
        drawContents(&node, AffineTransform::identity(), 1.0f);
        compositing_ = false;
        SDL_SetRenderTarget(renderer_, nullptr);
        clips_.swap(outer);
        applyClip();
        slot->signature = signature;
        ++counts_.composed;
    }
    const SDL_FPoint topLeft = toOutput(world.apply({0, size.height}));
    const SDL_FRect d{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(w), static_cast<float>(h)};
    const uint8_t alpha = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    SDL_SetTextureColorMod(slot->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(slot->texture, alpha);
    SDL_RenderCopyF(renderer_, slot->texture, nullptr, &d);
    ++counts_.composite;
    return true;
}

SDL_Surface* SdlRenderer::directSurface() {
    if ((!direct_ && !directWindow_) || capturing_ || !softwarePaths_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    // What SDL has queued lands first; the pixels are then ours until the next draw.
    if (SDL_RenderFlush(renderer_) != 0) return nullptr;
    SDL_Surface* surface = directWindow_ ? SDL_GetWindowSurface(directWindow_) : direct_;
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                     surface->format->format != SDL_PIXELFORMAT_RGB888))
        return nullptr;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != surface->w || h != surface->h) return nullptr;
    return surface;
}

bool SdlRenderer::blendFillDirect(const SDL_FRect& r, Color4B color) {
    SDL_Surface* surface = directSurface();
    if (!surface) return false;
    // Whole pixels as SDL's software renderer takes them (truncated, at least one).
    SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                  std::max(static_cast<int>(r.h), 1)};
    if (!clips_.empty() && !SDL_IntersectRect(&area, &clips_.back().rect, &area)) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    BlendFillRect(surface, area, SDL_Color{color.r, color.g, color.b, color.a});
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    ++counts_.direct;
    return true;
}

void SdlRenderer::beginFrame() {
    SdlTextures::nextFrame();
    if (!capturing_) {
        // Pictures scaled for the output's old size would never be drawn again.
        const SDL_FRect v = viewport();
        if (scaledFor_.w != 0 && (scaledFor_.w != v.w || scaledFor_.h != v.h)) SdlTextures::dropScaledFor(renderer_);
        scaledFor_ = v;
    }
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Pictures that reach past the design's edges (a cat running in) stay out of the bars.
    if (letterbox_) pushClip({0, 0, kDesignWidth, kDesignHeight});
}

void SdlRenderer::endFrame() {
    // The job runs before presenting because the back buffer's contents are not guaranteed
    // afterwards. It is moved out and cleared first, so it runs once and may itself set a job for
    // the next frame.
    if (beforePresent_) {
        auto job = std::move(beforePresent_);
        beforePresent_ = nullptr;
        job();
    }
    SDL_RenderPresent(renderer_);
}

// Reads the current render target, so the frame must be drawn but not yet presented.
bool SdlRenderer::saveOutputPNG(const std::string& path) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = WritePNG(shot, path);
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

void SdlRenderer::rehearse(Node& scene) {
    // A share a frame of the fade can spare: about a millisecond of copying,
    // a little more than the largest picture (a whole screen's background).
    constexpr size_t kShare = size_t{3} << 20;
    if (capturing_ || compositing_) return;
    rehearsing_ = true;
    rehearsal_ = {kShare, false};
    drawContents(&scene, scene.nodeToParentTransform(), static_cast<float>(scene.getOpacity()) / 255.0f);
    rehearsing_ = false;
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    // Nothing is drawn while rehearsing; the clips of the drawn scene stay as they are.
    if (rehearsing_) return;
    const SDL_FPoint a = toOutput({worldRect.x, worldRect.y + worldRect.height});
    const SDL_FPoint b = toOutput({worldRect.x + worldRect.width, worldRect.y});
    SDL_Rect r{static_cast<int>(std::lround(std::min(a.x, b.x))), static_cast<int>(std::lround(std::min(a.y, b.y))),
               0, 0};
    r.w = static_cast<int>(std::lround(std::max(a.x, b.x))) - r.x;
    r.h = static_cast<int>(std::lround(std::max(a.y, b.y))) - r.y;
    Clip clip{r, r.w <= 0 || r.h <= 0};
    if (!clips_.empty()) {
        const Clip& outer = clips_.back();
        SDL_Rect both;
        if (outer.empty || !SDL_IntersectRect(&outer.rect, &r, &both)) {
            clip.empty = true;
        } else {
            clip.rect = both;
        }
    }
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    if (rehearsing_) return;
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    // An empty SDL clip rectangle means "no clipping"; empty clips skip drawing instead.
    if (clips_.empty() || clips_.back().empty)
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &clips_.back().rect);
}

void SdlRenderer::fillScreen(Color4B color) {
    const SDL_FRect v = viewport();
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (color.a < 255 && blendFillDirect(v, color)) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &v);
}

bool SdlRenderer::captureScene(const std::string& path) {
    constexpr int kW = static_cast<int>(kDesignWidth), kH = static_cast<int>(kDesignHeight);
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    if (!target) {
        logLine(LogLevel::Warn, "capture", "no off-screen target: %s", SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    capturing_ = true;
    beginFrame();
    drawScene();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    capturing_ = false;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    if (!ok) logLine(LogLevel::Warn, "capture", "cannot read the picture back: %s", SDL_GetError());
    // Encoded in memory and written through the atomic writer: whatever was planted
    // at the path (a symlink to one of the player's files) is replaced, never opened.
    std::vector<uint8_t> jpeg;
    if (ok && !EncodeJPEG(shot, kCaptureQuality, jpeg)) {
        logLine(LogLevel::Warn, "capture", "cannot encode the picture for %s", path.c_str());
        ok = false;
    }
    if (shot) SDL_FreeSurface(shot);
    std::string error;
    if (ok && !files::fileSystem().writeAtomically(path, jpeg.data(), jpeg.size(), error)) {
        logLine(LogLevel::Warn, "capture", "cannot write %s: %s", path.c_str(), error.c_str());
        ok = false;
    }
    return ok;
}

}  // namespace engine::render::sdl
