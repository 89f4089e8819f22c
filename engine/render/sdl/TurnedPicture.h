#pragma once
// Turned pictures for the software renderer. SDL's own path scales the whole
// source rectangle to its size on screen, turns that into a bounding square and
// blends it: a 512 px light at scale 2.2 is three passes over 1600 x 1600
// pixels, most of them off screen. Here each visible screen pixel is mapped
// back into the picture once (bilinear, premultiplied, so transparent
// neighbours do not darken the rim) and the result is blended 1:1.
#include <SDL.h>

#include <cstdint>

namespace engine::render::sdl {

struct TurnSource {
    // The picture's rectangle alone, premultiplied ARGB8888 (see Premultiply).
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;  // pitch == width
    bool flipX = false, flipY = false;
};

// Copies `rect` of straight-alpha ARGB8888 pixels, premultiplied, into `out`.
void Premultiply(const uint32_t* pixels, int pitch, const SDL_Rect& rect, uint32_t* out);

// Screen quad: `origin` is where the rectangle's top-left lands, `ew` and `eh`
// its top and left edges on screen. Fills `box` (screen pixels) of `out`,
// whose first pixel is the box's top-left, with straight-alpha ARGB8888.
void ResampleTurned(const TurnSource& source, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& box,
                    uint32_t* out, int outPitch);

// The same samples blended straight over `dst` (ARGB8888 or XRGB8888, `dstPitch`
// in pixels, the screen's top-left at `dst`), colour and alpha modulated by
// `tint`: the scratch picture and SDL's blend of it in one pass.
void BlendTurned(const TurnSource& source, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& box,
                 uint32_t* dst, int dstPitch, SDL_Color tint);

// The screen pixels the quad touches, inside `bounds`; empty when none.
SDL_Rect TurnedBox(SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& bounds);

}  // namespace engine::render::sdl
