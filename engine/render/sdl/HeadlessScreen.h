#pragma once
// The headless drawing surface: SDL's software renderer over a 540 x 960
// surface in memory. It needs no SDL_Init and no display; it draws only when
// something asks for pixels (a shot, a capture, a test probe).
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine::render::sdl {

class HeadlessScreen {
public:
    static HeadlessScreen& get();
    // The screen if one has been made, without making one.
    static HeadlessScreen* existing();
    ~HeadlessScreen();

    SdlRenderer& renderer() { return *renderer_; }
    // Draws the current frame, overlays included, into the surface.
    void draw();
    // The surface's pixel under a design point (origin bottom-left), as last drawn.
    Color4B pixelAt(float x, float y) const;
    SDL_Surface* surface() const { return surface_; }
    bool savePNG(const std::string& path) const;
    // Frees the renderer and surface (end of the process); get() makes new ones.
    static void shutdown();

private:
    HeadlessScreen();
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine::render::sdl
