#pragma once
// Translucent rectangle fills straight into a software screen's pixels, four
// pixels at a time: the dim cover behind every popup is one such fill over the
// whole screen, and SDL's own blended fill walks it a pixel at a time.
#include <SDL.h>

namespace engine::render::sdl {

// Blends `colour` over `rect` of a 32-bit ARGB or XRGB surface (clipped to it)
// with SDL's own arithmetic for a blended fill, so the pixels come out exactly
// as SDL_RenderFillRect would leave them: d * (255 - a) / 255 + c * a / 255 on
// every channel, alpha included (c = 255 there), each quotient rounded down.
void BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour);

}  // namespace engine::render::sdl
