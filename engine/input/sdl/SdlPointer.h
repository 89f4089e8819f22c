#pragma once
// SDL's mouse, finger and wheel events as the game's pointer, for every host
// that has an SDL window (the desktop window, the browser's canvas):
//   - the left mouse button is one touch, the first finger down another; a
//     second finger while the first is down is ignored, and so are its events;
//   - the mouse events SDL makes up from touches are ignored (the finger's own
//     events carry that touch);
//   - nothing begins while the game is not taking input (in the background),
//     but a touch that began still moves and ends;
//   - the wheel turns where the pointer is, unless a touch is down (a drag in
//     progress owns the list), as the system reports it (a system that flips
//     the wheel for "natural" scrolling is followed);
//   - window points reach design space through the letterbox the drawing uses.
#include <SDL.h>

#include "engine/input/Pointer.h"

namespace engine::render::sdl {
class SdlRenderer;
}

namespace engine::input::sdl {

// Where the design is in a window: its size in points (SDL's event
// coordinates), its output in pixels and the letterboxed rectangle (pixels).
struct WindowView {
    int windowW = 1, windowH = 1;
    int outputW = 1, outputH = 1;
    SDL_FRect viewport{0, 0, 1, 1};
};
WindowView ViewOf(SDL_Window* window, SDL_Renderer* output, const render::sdl::SdlRenderer& renderer);

// A window point to design space (y up).
Vec2 ToDesign(const WindowView& view, float x, float y);

class SdlPointer {
public:
    static constexpr int kMouseTouchId = 1;
    static constexpr int kFingerTouchId = 2;

    // What one event asks of the game (Kind::None for most events).
    PointerAction translate(const SDL_Event& e, const WindowView& view, bool acceptingInput);
    bool touchDown() const { return mouseDown_ || fingerDown_; }

private:
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine::input::sdl
