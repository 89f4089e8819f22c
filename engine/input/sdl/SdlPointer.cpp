/*
 * Turns SDL mouse, wheel and finger events into at most one pointer action each, with the position
 * in design space. ViewOf gathers the window size, output size and viewport, and translate hands
 * them to ToDesign for each position it reports. Two flags and a finger id are the only state kept
 * between events: a begin sets them, moves and ends pass only while the matching flag is set, and
 * an end clears it.
 */
#include "engine/input/sdl/SdlPointer.h"

#include <algorithm>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Node.h"

namespace engine::input::sdl {

namespace {

PointerAction touch(PointerAction::Kind kind, int id, Vec2 at) {
    PointerAction a;
    a.kind = kind;
    a.touchId = id;
    a.at = at;
    return a;
}

}  // namespace

WindowView ViewOf(SDL_Window* window, SDL_Renderer* output, const render::sdl::SdlRenderer& renderer) {
    WindowView v;
    SDL_GetWindowSize(window, &v.windowW, &v.windowH);
    SDL_GetRendererOutputSize(output, &v.outputW, &v.outputH);
    v.viewport = renderer.viewport();
    return v;
}

// Goes from points to output pixels, then from the viewport's corner and size to design units.
// With an 800-point window, a 1600-pixel output and a viewport at x 100 that is 1400 wide, x = 450
// becomes pixel 900, then 800 / 1400 of kDesignWidth. A point in the bars is not clamped, so it
// lands below zero or beyond the design size. The viewport's width and height must not be zero.
Vec2 ToDesign(const WindowView& view, float x, float y) {
    // The floor of 1 keeps a window that reports zero size from dividing by zero.
    const float px = x * static_cast<float>(view.outputW) / static_cast<float>(std::max(1, view.windowW));
    const float py = y * static_cast<float>(view.outputH) / static_cast<float>(std::max(1, view.windowH));
    const SDL_FRect& v = view.viewport;
    return {(px - v.x) * kDesignWidth / v.w, kDesignHeight - (py - v.y) * kDesignHeight / v.h};
}

PointerAction SdlPointer::translate(const SDL_Event& e, const WindowView& view, bool acceptingInput) {
    using Kind = PointerAction::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !acceptingInput) break;
            mouseDown_ = true;
            return touch(Kind::Began, kMouseTouchId,
                         ToDesign(view, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            return touch(Kind::Moved, kMouseTouchId,
                         ToDesign(view, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        case SDL_MOUSEBUTTONUP:
            // A release whose press was refused stops here, so no Ended goes out without its
            // Began.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            return touch(Kind::Ended, kMouseTouchId,
                         ToDesign(view, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || !acceptingInput || touchDown()) break;
            // A smooth wheel's fractions; an older driver's whole clicks only.
            const float clicks = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (clicks == 0) break;
            PointerAction a;
            a.kind = Kind::Wheel;
            // Where the pointer was when the wheel turned, from the event itself.
            a.at = ToDesign(view, static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            a.clicks = clicks;
            return a;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down event claims the finger id; moves and ups must match it, which is why
            // finger_ means something only while fingerDown_ is set.
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_ || !acceptingInput) break;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            // Finger coordinates are shares of the window.
            const Vec2 at = ToDesign(view, e.tfinger.x * static_cast<float>(view.windowW),
                                     e.tfinger.y * static_cast<float>(view.windowH));
            if (e.type == SDL_FINGERDOWN) return touch(Kind::Began, kFingerTouchId, at);
            if (e.type == SDL_FINGERMOTION) return touch(Kind::Moved, kFingerTouchId, at);
            fingerDown_ = false;
            return touch(Kind::Ended, kFingerTouchId, at);
        }
        default: break;
    }
    return {};
}

}  // namespace engine::input::sdl
