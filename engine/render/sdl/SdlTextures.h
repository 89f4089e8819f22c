#pragma once
// A texture's drawable copies on an SDL renderer: the renderer's side of
// engine/render/Texture.h. A copy is made on first draw from the decoded pixels,
// which it then frees; it goes when the texture drops its pixels, or when its
// renderer goes.
#include <cstddef>
#include <cstdint>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;
struct SdlBacking;

class SdlTextures {
public:
    // What a frame may still spend making pictures ready ahead of their first
    // draw (the next screen's, under a fade): bytes of pixels to upload, halve or
    // scale. A call that would wait for the decoder, or would work once the
    // bytes are spent, leaves the picture for a later frame: it returns null
    // and sets `deferred`. Without a budget every call does what it must.
    struct Budget {
        size_t bytes = 0;
        bool deferred = false;
    };

    // The drawable texture on `renderer`; uploads on first use and frees the
    // decoded pixels. Null when there are no pixels at all.
    static SDL_Texture* textureFor(Texture& texture, SDL_Renderer* renderer, Budget* budget = nullptr);
    // A copy at half the size in each direction, made once from the full one, for
    // software renderers drawing the picture at half size or less. Null when
    // the renderer's pixels cannot be read back.
    static SDL_Texture* reducedFor(Texture& texture, SDL_Renderer* renderer, Budget* budget = nullptr);
    // Read access to the uploaded pixels on a software renderer (ARGB8888);
    // false elsewhere. Pair with unlockPixels().
    static bool lockPixels(Texture& texture, SDL_Renderer* renderer, const uint32_t** pixels, int* pitchInPixels);
    static void unlockPixels(Texture& texture);
    // On a software renderer: `rect` of `from` (the texture's full or half-size
    // copy) scaled to `w` x `h` and mirrored as asked, so a picture drawn at the
    // output's scale is scaled once, not at every draw. Kept with the texture
    // while it is drawn so; null when `from` cannot be read back.
    static SDL_Texture* scaledFor(Texture& texture, SDL_Renderer* renderer, SDL_Texture* from, const SDL_Rect& rect,
                                  int w, int h, bool flipX, bool flipY, Budget* budget = nullptr);
    // Drops every scaled copy made on `renderer` (its output changed scale).
    static void dropScaledFor(SDL_Renderer* renderer);
    // The scaled copies a texture holds, and their bytes (tests look).
    static int scaledCopies(Texture& texture);
    static size_t scaledBytes(const Texture& texture);
    // One more frame drawn: copies not drawn lately may go when a new one is made.
    static void nextFrame();
    // Uploads, half-size and scaled copies made so far in the process (tests look).
    static uint64_t madeCount();
    // Forgets (and destroys) the drawable copies made for `renderer`.
    static void release(Texture& texture, SDL_Renderer* renderer);
    // Every live texture's, for a renderer that is going away.
    static void releaseAllFor(SDL_Renderer* renderer);

private:
    // Whether `budget` lets a call do `bytes` of work now (see Budget); with
    // `needsPixels`, only once the (full or half) pixels are at hand.
    static bool spend(Budget* budget, Texture& texture, size_t bytes, bool needsPixels, bool full);
    // Whether the full (or at least half) pixels can be had without decoding on
    // this thread; if not, their decode is queued on the worker.
    static bool pixelsAtHand(Texture& texture, bool full);
    // The texture's copies, if it has any; made empty on its first draw.
    static SdlBacking* existingBackingOf(Texture& texture);
    static SdlBacking& backingOf(Texture& texture);
};

}  // namespace engine
