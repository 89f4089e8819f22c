#include "engine/render/sdl/SdlTextures.h"

#include <SDL.h>

#include <memory>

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

    ~SdlBacking() override {
        if (drawable) SDL_DestroyTexture(drawable);
        if (reduced) SDL_DestroyTexture(reduced);
    }
    bool holdsFull() const override { return drawable != nullptr; }
    bool holdsReduced() const override { return reduced != nullptr; }
};

namespace {

constexpr const char* kTag = "texture";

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

SDL_Texture* SdlTextures::textureFor(Texture& t, SDL_Renderer* renderer) {
    if (SdlBacking* held = existingBackingOf(t)) {
        if (held->drawable && held->owner == renderer) return held->drawable;
        if (held->owner && held->owner != renderer) release(t, held->owner);
    }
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

SDL_Texture* SdlTextures::reducedFor(Texture& t, SDL_Renderer* renderer) {
    if (SdlBacking* held = existingBackingOf(t)) {
        if (held->reduced && held->owner == renderer) return held->reduced;
        if (held->owner && held->owner != renderer) release(t, held->owner);
    }
    SdlBacking& b = backingOf(t);
    if (!isSoftware(renderer)) return nullptr;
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
    SDL_SetTextureBlendMode(b.reduced, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.reduced, SDL_ScaleModeLinear);
    // Shown at half size only: the full pixels would only take room.
    if (!t.fullWanted_ && t.decoded_) {
        SDL_FreeSurface(t.decoded_);
        t.decoded_ = nullptr;
    }
    return b.reduced;
}

void SdlTextures::release(Texture& t, SDL_Renderer* renderer) {
    SdlBacking* b = existingBackingOf(t);
    if (!b || !b->owner || b->owner != renderer) return;
    t.backing_.reset();
}

void SdlTextures::releaseAllFor(SDL_Renderer* renderer) {
    for (Texture* t : Texture::live()) release(*t, renderer);
}

}  // namespace engine
