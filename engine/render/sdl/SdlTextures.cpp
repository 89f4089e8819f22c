#include "engine/render/sdl/SdlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/Texture.h"

namespace engine {

// The drawable copies of one texture, on the one renderer that made them.
struct SdlBacking final : TextureBacking {
    SDL_Texture* drawable = nullptr;
    SDL_Texture* reduced = nullptr;
    SDL_Renderer* owner = nullptr;
    // On a software renderer the copy's pixels can be read back (lockPixels).
    bool readable = false;
    // Rectangles of the full or half copy at the sizes they are drawn at.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        bool fromReduced = false;
        SDL_Rect rect{};
        int w = 0, h = 0;
        bool flipX = false, flipY = false;
        uint64_t used = 0;  // the frame it was last drawn in
        bool sameRegion(bool r, const SDL_Rect& s, bool fx, bool fy) const {
            return fromReduced == r && SDL_RectEquals(&rect, &s) && flipX == fx && flipY == fy;
        }
        size_t bytes() const { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }
    };
    std::vector<Scaled> scaled;
    size_t scaledBytes = 0;

    ~SdlBacking() override {
        dropScaled();
        if (drawable) SDL_DestroyTexture(drawable);
        if (reduced) SDL_DestroyTexture(reduced);
    }
    bool holdsFull() const override { return drawable != nullptr; }
    bool holdsReduced() const override { return reduced != nullptr; }
    size_t extraBytes() const override { return scaledBytes; }
    void dropScaled() {
        for (Scaled& s : scaled) SDL_DestroyTexture(s.texture);
        scaled.clear();
        scaledBytes = 0;
    }
    void erase(std::vector<Scaled>::iterator it) {
        SDL_DestroyTexture(it->texture);
        scaledBytes -= it->bytes();
        scaled.erase(it);
    }
};

namespace {

constexpr const char* kTag = "texture";
// Frames drawn by any SDL renderer, the clock of the scaled copies' use.
uint64_t g_frame = 1;
uint64_t g_made = 0;
// Larger scaled copies are not kept; SDL scales those at each draw.
constexpr int kLargestScaled = 4096;

// Mirrors w x h pixels in place, left to right and/or top to bottom.
void MirrorPixels(uint32_t* pixels, int pitch, int w, int h, bool flipX, bool flipY) {
    if (flipX)
        for (int y = 0; y < h; ++y) std::reverse(pixels + static_cast<ptrdiff_t>(y) * pitch, pixels + static_cast<ptrdiff_t>(y) * pitch + w);
    if (flipY)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(pixels + static_cast<ptrdiff_t>(y) * pitch, pixels + static_cast<ptrdiff_t>(y) * pitch + w,
                             pixels + static_cast<ptrdiff_t>(h - 1 - y) * pitch);
}

// The software renderer keeps a texture's pixels in a surface of its own and
// hands that surface out on lock, so a streaming texture there can be read back:
// reduced copies and turned pictures are made from it without a second copy.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// SDL renderers are the only ones there are, so a texture's backing is always this
// one's; a texture without one gets it on its first draw.
SdlBacking* SdlTextures::existingBackingOf(Texture& t) { return static_cast<SdlBacking*>(t.backing_.get()); }

SdlBacking& SdlTextures::backingOf(Texture& t) {
    if (!t.backing_) t.backing_ = std::make_unique<SdlBacking>();
    return *existingBackingOf(t);
}

bool SdlTextures::pixelsAtHand(Texture& t, bool full) {
    DecodeWorker& worker = TextureCache::get().worker();
    if (t.job_) {
        if (!worker.isDone(t.job_)) return false;
        if (!t.jobHalfOnly_ || !full) return true;
        // Only its half was decoded ahead (a room cat, say) and it is wanted whole: keep
        // the half and ask for the rest.
        t.decodedPixels();
    }
    if (t.decoded_ || (t.backing_ && t.backing_->holdsFull())) return true;
    if (!full && (t.half_ || (t.backing_ && t.backing_->holdsReduced()))) return true;
    // Pictures made in memory (labels) are made here, at no decoder's pace.
    if (!t.cached_ || t.failed_) return true;
    // Its pixels were let go (or only the half was kept): decoded again on the
    // worker, not here. A half it holds comes back with the whole.
    if (t.half_ && full) {
        SDL_FreeSurface(t.half_);
        t.half_ = nullptr;
    }
    t.job_ = worker.submit(t.path_, t.width_, t.height_, !full && !t.fullWanted_);
    t.jobHalfOnly_ = !full && !t.fullWanted_;
    return false;
}

bool SdlTextures::spend(Budget* budget, Texture& t, size_t bytes, bool needsPixels, bool full) {
    if (!budget) return true;
    // Never wait for the worker, nor decode in its place, ahead of time: the
    // picture gets another chance next frame.
    if ((needsPixels && !pixelsAtHand(t, full)) || budget->bytes == 0) {
        budget->deferred = true;
        return false;
    }
    budget->bytes -= std::min(bytes, budget->bytes);
    return true;
}

SDL_Texture* SdlTextures::textureFor(Texture& t, SDL_Renderer* renderer, Budget* budget) {
    if (SdlBacking* held = existingBackingOf(t)) {
        if (held->drawable && held->owner == renderer) return held->drawable;
        if (held->owner && held->owner != renderer) release(t, held->owner);
    }
    if (!spend(budget, t, static_cast<size_t>(t.width_) * static_cast<size_t>(t.height_) * 4, true, true)) return nullptr;
    SdlBacking& b = backingOf(t);
    t.fullWanted_ = true;
    SDL_Surface* pixels = t.decodedPixels();
    if (!pixels) return nullptr;
    b.readable = isSoftware(renderer) && pixels->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (b.readable) {
        b.drawable =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.width_, t.height_);
        if (b.drawable) SDL_UpdateTexture(b.drawable, nullptr, pixels->pixels, pixels->pitch);
    } else {
        b.drawable = SDL_CreateTextureFromSurface(renderer, pixels);
    }
    if (!b.drawable) {
        logLine(LogLevel::Warn, kTag, "cannot upload %s: %s", t.path_.empty() ? "(in memory)" : t.path_.c_str(),
                SDL_GetError());
        return nullptr;
    }
    b.owner = renderer;
    ++g_made;
    SDL_SetTextureBlendMode(b.drawable, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.drawable, SDL_ScaleModeLinear);
    SDL_FreeSurface(t.decoded_);
    t.decoded_ = nullptr;
    // Drawn at full size: a half copy still wanted later is made from the upload.
    if (t.half_) SDL_FreeSurface(t.half_);
    t.half_ = nullptr;
    return b.drawable;
}

bool SdlTextures::lockPixels(Texture& t, SDL_Renderer* renderer, const uint32_t** pixels, int* pitchInPixels) {
    if (!textureFor(t, renderer)) return false;
    SdlBacking& b = backingOf(t);
    if (!b.readable) return false;
    void* p = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(b.drawable, nullptr, &p, &pitch) != 0) return false;
    *pixels = static_cast<const uint32_t*>(p);
    *pitchInPixels = pitch / 4;
    return true;
}

void SdlTextures::unlockPixels(Texture& t) {
    if (SdlBacking* b = existingBackingOf(t); b && b->drawable) SDL_UnlockTexture(b->drawable);
}

SDL_Texture* SdlTextures::reducedFor(Texture& t, SDL_Renderer* renderer, Budget* budget) {
    if (SdlBacking* held = existingBackingOf(t)) {
        if (held->reduced && held->owner == renderer) return held->reduced;
        if (held->owner && held->owner != renderer) release(t, held->owner);
    }
    if (!isSoftware(renderer)) return nullptr;
    if (!spend(budget, t, static_cast<size_t>(t.width_) * static_cast<size_t>(t.height_), true, false)) return nullptr;
    SdlBacking& b = backingOf(t);
    if (t.job_) t.decodedPixels();
    const int dw = (t.width_ + 1) / 2, dh = (t.height_ + 1) / 2;
    b.reduced = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, dw, dh);
    if (!b.reduced) return nullptr;
    bool made = false;
    if (t.half_) {
        // Made by the worker beside the decode: only the copy into the renderer is left.
        made = SDL_UpdateTexture(b.reduced, nullptr, t.half_->pixels, t.half_->pitch) == 0;
        SDL_FreeSurface(t.half_);
        t.half_ = nullptr;
    } else {
        void* dst = nullptr;
        int dstPitch = 0;
        if (SDL_LockTexture(b.reduced, nullptr, &dst, &dstPitch) == 0) {
            const uint32_t* src = nullptr;
            int pitch = 0;
            if (t.decoded_ && t.decoded_->format->format == SDL_PIXELFORMAT_ARGB8888) {
                HalvePixels(static_cast<const uint32_t*>(t.decoded_->pixels), t.decoded_->pitch / 4, t.width_,
                            t.height_, static_cast<uint32_t*>(dst), dstPitch / 4);
                made = true;
            } else if (lockPixels(t, renderer, &src, &pitch)) {
                HalvePixels(src, pitch, t.width_, t.height_, static_cast<uint32_t*>(dst), dstPitch / 4);
                unlockPixels(t);
                made = true;
            }
            SDL_UnlockTexture(b.reduced);
        }
    }
    if (!made) {
        SDL_DestroyTexture(b.reduced);
        b.reduced = nullptr;
        return nullptr;
    }
    b.owner = renderer;
    ++g_made;
    SDL_SetTextureBlendMode(b.reduced, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.reduced, SDL_ScaleModeLinear);
    // Shown at half size only: the full pixels would only take room.
    if (!t.fullWanted_ && t.decoded_) {
        SDL_FreeSurface(t.decoded_);
        t.decoded_ = nullptr;
    }
    return b.reduced;
}

void SdlTextures::nextFrame() { ++g_frame; }

uint64_t SdlTextures::madeCount() { return g_made; }

SDL_Texture* SdlTextures::scaledFor(Texture& t, SDL_Renderer* renderer, SDL_Texture* from, const SDL_Rect& rect, int w,
                                    int h, bool flipX, bool flipY, Budget* budget) {
    SdlBacking* b = existingBackingOf(t);
    if (!b || b->owner != renderer || !from || w <= 0 || h <= 0 || w > kLargestScaled || h > kLargestScaled)
        return nullptr;
    const bool fromReduced = from == b->reduced;
    if (!fromReduced && (from != b->drawable || !b->readable)) return nullptr;
    for (SdlBacking::Scaled& s : b->scaled) {
        if (s.w == w && s.h == h && s.sameRegion(fromReduced, rect, flipX, flipY)) {
            s.used = g_frame;
            return s.texture;
        }
    }
    const size_t need = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (!spend(budget, t, need, false, false)) return nullptr;
    // A picture zooming in is drawn at a new size every frame: the sizes it has
    // left behind go now instead of piling up.
    std::erase_if(b->scaled, [&](SdlBacking::Scaled& s) {
        if (!s.sameRegion(fromReduced, rect, flipX, flipY) || s.used + 1 >= g_frame) return false;
        SDL_DestroyTexture(s.texture);
        b->scaledBytes -= s.bytes();
        return true;
    });
    // And a texture keeps at most a few times its own pixels in scaled copies
    // (a sheet's frames each have one); the least lately drawn go first.
    const size_t own = static_cast<size_t>(t.width_) * static_cast<size_t>(t.height_) * 4;
    const size_t cap = std::max(own * 2, size_t{1} << 20);
    while (!b->scaled.empty() && b->scaledBytes + need > cap) {
        auto oldest = std::min_element(b->scaled.begin(), b->scaled.end(),
                                       [](const auto& x, const auto& y) { return x.used < y.used; });
        if (oldest->used == g_frame) break;  // all drawn in this frame: keep them
        b->erase(oldest);
    }

    int fw = 0, fh = 0;
    if (SDL_QueryTexture(from, nullptr, nullptr, &fw, &fh) != 0) return nullptr;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(from, &mode);
    SDL_Texture* out = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!out) return nullptr;
    void* srcPixels = nullptr;
    void* dstPixels = nullptr;
    int srcPitch = 0, dstPitch = 0;
    bool made = false;
    if (SDL_LockTexture(from, nullptr, &srcPixels, &srcPitch) == 0) {
        if (SDL_LockTexture(out, nullptr, &dstPixels, &dstPitch) == 0) {
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(srcPixels, fw, fh, 32, srcPitch, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(dstPixels, w, h, 32, dstPitch, SDL_PIXELFORMAT_ARGB8888);
            if (src && dst) {
                SDL_Rect r = rect;
                // The same resampling SDL does when it scales a picture at a draw.
                if (w == rect.w && h == rect.h) {
                    for (int y = 0; y < h; ++y)
                        std::memcpy(static_cast<uint8_t*>(dstPixels) + static_cast<ptrdiff_t>(y) * dstPitch,
                                    static_cast<const uint8_t*>(srcPixels) +
                                        static_cast<ptrdiff_t>(rect.y + y) * srcPitch + rect.x * 4,
                                    static_cast<size_t>(w) * 4);
                    made = true;
                } else if (mode == SDL_ScaleModeNearest) {
                    made = SDL_SoftStretch(src, &r, dst, nullptr) == 0;
                } else {
                    made = SDL_SoftStretchLinear(src, &r, dst, nullptr) == 0;
                }
                if (made) MirrorPixels(static_cast<uint32_t*>(dstPixels), dstPitch / 4, w, h, flipX, flipY);
            }
            if (src) SDL_FreeSurface(src);
            if (dst) SDL_FreeSurface(dst);
            SDL_UnlockTexture(out);
        }
        SDL_UnlockTexture(from);
    }
    if (!made) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, mode);
    b->scaled.push_back({out, fromReduced, rect, w, h, flipX, flipY, g_frame});
    ++g_made;
    b->scaledBytes += need;
    return out;
}

void SdlTextures::dropScaledFor(SDL_Renderer* renderer) {
    for (Texture* t : Texture::live())
        if (SdlBacking* b = existingBackingOf(*t); b && b->owner == renderer) b->dropScaled();
}

int SdlTextures::scaledCopies(Texture& t) {
    const SdlBacking* b = existingBackingOf(t);
    return b ? static_cast<int>(b->scaled.size()) : 0;
}

size_t SdlTextures::scaledBytes(const Texture& t) { return t.backing_ ? t.backing_->extraBytes() : 0; }

void SdlTextures::release(Texture& t, SDL_Renderer* renderer) {
    SdlBacking* b = existingBackingOf(t);
    if (!b || !b->owner || b->owner != renderer) return;
    t.backing_.reset();
}

void SdlTextures::releaseAllFor(SDL_Renderer* renderer) {
    for (Texture* t : Texture::live()) release(*t, renderer);
}

}  // namespace engine
