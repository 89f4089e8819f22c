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
    const uint32_t* pixels = nullptr;  // ARGB8888
    int pitch = 0;                     // in pixels
    // The rectangle of the picture, in whole texels.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool flipX = false, flipY = false;
};

// Screen quad: `origin` is where the rectangle's top-left lands, `ew` and `eh`
// its top and left edges on screen. Fills `box` (screen pixels) of `out`,
// whose first pixel is the box's top-left, with straight-alpha ARGB8888.
void ResampleTurned(const TurnSource& source, SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& box,
                    uint32_t* out, int outPitch);

// The screen pixels the quad touches, inside `bounds`; empty when none.
SDL_Rect TurnedBox(SDL_FPoint origin, SDL_FPoint ew, SDL_FPoint eh, const SDL_Rect& bounds);

}  // namespace engine::render::sdl
