/*
 * Keeps one lazily built screen for the process: a surface in memory, SDL's software renderer on
 * it, and an SdlRenderer on top. Callers get the screen, call draw(), then probe a pixel or save a
 * PNG. Both reads go straight to the surface and draw nothing themselves.
 */
#include "engine/render/sdl/HeadlessScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/PictureCodec.h"
#include "engine/scene/Node.h"

namespace engine::render::sdl {

namespace {
std::unique_ptr<HeadlessScreen>& instance() {
    static std::unique_ptr<HeadlessScreen> screen;
    return screen;
}
}  // namespace

HeadlessScreen& HeadlessScreen::get() {
    if (!instance()) instance().reset(new HeadlessScreen());
    return *instance();
}

HeadlessScreen* HeadlessScreen::existing() { return instance().get(); }

void HeadlessScreen::shutdown() { instance().reset(); }

HeadlessScreen::HeadlessScreen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        // Nothing can draw without it; every later frame and capture would fail.
        logLine(LogLevel::Error, "render", "no software renderer: %s", SDL_GetError());
        std::abort();
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    // Lets SdlRenderer blend turned pictures and translucent fills straight into these pixels.
    renderer_->setDirectSurface(surface_);
}

HeadlessScreen::~HeadlessScreen() {
    // Order matters: SdlRenderer's destructor still destroys textures through sdl_, and sdl_ draws
    // into surface_, so the surface goes last.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessScreen::draw() { renderer_->renderFrame(true); }

Color4B HeadlessScreen::pixelAt(float x, float y) const {
    const int px = std::clamp(static_cast<int>(std::floor(x)), 0, surface_->w - 1);
    // Rows count down from the top: y = 959.5 gives row 0, while y = 0 gives 960, clamped to 959.
    const int py = std::clamp(static_cast<int>(std::floor(kDesignHeight - y)), 0, surface_->h - 1);
    // The pitch is in bytes, so the row is found before the cast to 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + py * surface_->pitch;
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[px];
    Color4B c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool HeadlessScreen::savePNG(const std::string& path) const {
    if (WritePNG(surface_, path)) return true;
    logLine(LogLevel::Warn, "render", "cannot write %s", path.c_str());
    return false;
}

}  // namespace engine::render::sdl
