// SDL's mouse, finger and wheel events as the game's pointer (the rules both
// SDL hosts share): sequences of events, each with what it must ask of the
// game, in a window whose design is letterboxed on a 2x output.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/sdl/SdlPointer.h"

namespace {

using engine::PointerAction;
using engine::input::sdl::SdlPointer;
using engine::input::sdl::ToDesign;
using engine::input::sdl::WindowView;

// 1080 x 960 points, 2160 x 1920 pixels: the 540 x 960 design at scale 2 is
// 1080 pixels wide, with 540-pixel bars left and right. Window point (540, 480)
// is the design's middle (270, 480).
WindowView view() {
    WindowView v;
    v.windowW = 1080;
    v.windowH = 960;
    v.outputW = 2160;
    v.outputH = 1920;
    // In output pixels, while the window size is in points. The bar is (2160 - 1080) / 2 = 540
    // pixels, or 270 points, so the design's left edge is at window x 270.
    v.viewport = {540, 0, 1080, 1920};
    return v;
}

// The names cross here: the parameter which is the button, while SDL's field which is the device,
// given as mouse. The device tells a real mouse from one SDL makes out of touches.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.which = mouse;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event down(int x, int y, Uint8 which = SDL_BUTTON_LEFT) { return button(SDL_MOUSEBUTTONDOWN, x, y, which); }
SDL_Event up(int x, int y, Uint8 which = SDL_BUTTON_LEFT) { return button(SDL_MOUSEBUTTONUP, x, y, which); }
SDL_Event motion(int x, int y, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = mouse;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Finger positions are fractions of the window, not points: 0.5 of a width of 1080 is point 540,
// and 0.25 of a height of 960 is point 240.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// SDL reports a turn twice, as whole clicks and as a fraction. They are set separately so that a
// test can give one without the other.
SDL_Event wheel(int clicks, float precise, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = clicks;
    e.wheel.preciseY = precise;
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}
// The touch-made mouse events SDL adds to a finger's own.
SDL_Event touchMouse(Uint32 type, int x, int y) {
    // SDL_TOUCH_MOUSEID is the mark SDL puts on mouse events it derives from a finger. Without it
    // they would look like a second pointer.
    return type == SDL_MOUSEMOTION ? motion(x, y, SDL_TOUCH_MOUSEID) : button(type, x, y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
}

// Turns an action into short text, so a sequence reads as a list and a failure shows both sides in
// words.
std::string describe(const PointerAction& a) {
    char out[64];
    switch (a.kind) {
        // Returns early because an action of no kind has no place to print.
        case PointerAction::Kind::None: return "-";
        case PointerAction::Kind::Began: std::snprintf(out, sizeof out, "began %d", a.touchId); break;
        case PointerAction::Kind::Moved: std::snprintf(out, sizeof out, "moved %d", a.touchId); break;
        case PointerAction::Kind::Ended: std::snprintf(out, sizeof out, "ended %d", a.touchId); break;
        case PointerAction::Kind::Wheel: std::snprintf(out, sizeof out, "wheel %g", static_cast<double>(a.clicks)); break;
    }
    char at[32];
    // Rounded to whole units, which hides small float errors of the mapping. The exact mapping has
    // its own test below.
    std::snprintf(at, sizeof at, " %.0f,%.0f", static_cast<double>(a.at.x), static_cast<double>(a.at.y));
    return std::string(out) + at;
}

struct Step {
    SDL_Event event;
    std::string expect;  // what describe() says of the action
    // True by default, so only the background steps need to write it.
    bool accepting = true;  // false: the game is in the background
};
struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

TEST(SdlPointer, EventSequencesMakeTheGamesTouchesAndWheelTurns) {
    const float kMid = 0.5f;
    // Design y grows upwards and window y downwards. Point (600, 240) is pixel (1200, 480), so x =
    // (1200 - 540) / 2 = 330 and y = 960 - 480 / 2 = 720. The left button is touch 1 and a finger
    // is touch 2, whatever id SDL gave it. A release whose press was refused or never seen gives
    // nothing. A wheel event with a precise value of 0 falls back to its whole clicks, and the
    // flipped direction leaves the sign alone.
    const Sequence sequences[] = {
        {"a click and a drag with the left button",
         {{down(540, 480), "began 1 270,480"},
          {motion(600, 240), "moved 1 330,720"},
          {up(600, 240), "ended 1 330,720"},
          {motion(540, 480), "-"}}},
        {"other buttons are no touch",
         {{down(540, 480, SDL_BUTTON_RIGHT), "-"},
          {motion(560, 480), "-"},
          {up(540, 480, SDL_BUTTON_RIGHT), "-"},
          {down(540, 480, SDL_BUTTON_MIDDLE), "-"},
          {up(540, 480), "-"}}},
        {"a finger, and the mouse events SDL makes of it",
         {{finger(SDL_FINGERDOWN, 7, kMid, kMid), "began 2 270,480"},
          {touchMouse(SDL_MOUSEBUTTONDOWN, 540, 480), "-"},
          {finger(SDL_FINGERMOTION, 7, kMid, 0.25f), "moved 2 270,720"},
          {touchMouse(SDL_MOUSEMOTION, 540, 240), "-"},
          {finger(SDL_FINGERUP, 7, kMid, 0.25f), "ended 2 270,720"},
          {touchMouse(SDL_MOUSEBUTTONUP, 540, 240), "-"}}},
        {"a second finger is ignored until the first lifts",
         {{finger(SDL_FINGERDOWN, 1, kMid, kMid), "began 2 270,480"},
          {finger(SDL_FINGERDOWN, 2, 0.75f, kMid), "-"},
          {finger(SDL_FINGERMOTION, 2, 0.75f, 0.25f), "-"},
          {finger(SDL_FINGERMOTION, 1, kMid, 0.75f), "moved 2 270,240"},
          {finger(SDL_FINGERUP, 2, 0.75f, 0.25f), "-"},
          {finger(SDL_FINGERUP, 1, kMid, 0.75f), "ended 2 270,240"},
          {finger(SDL_FINGERMOTION, 1, kMid, kMid), "-"},
          {finger(SDL_FINGERDOWN, 2, 0.75f, kMid), "began 2 540,480"}}},
        {"in the background nothing begins, but what began ends",
         {{down(540, 480), "-", false},
          {up(540, 480), "-", false},
          {finger(SDL_FINGERDOWN, 3, kMid, kMid), "-", false},
          {finger(SDL_FINGERUP, 3, kMid, kMid), "-", false},
          {down(540, 480), "began 1 270,480"},
          {motion(540, 240), "moved 1 270,720", false},
          {up(540, 240), "ended 1 270,720", false},
          {finger(SDL_FINGERDOWN, 4, kMid, kMid), "began 2 270,480"},
          {finger(SDL_FINGERUP, 4, kMid, kMid), "ended 2 270,480", false}}},
        {"the wheel where the pointer is, as the system reports it",
         {{wheel(-1, -1, 540, 480), "wheel -1 270,480"},
          {wheel(2, 2, 270, 0), "wheel 2 0,960"},
          {wheel(0, 0.25f, 810, 960), "wheel 0.25 540,0"},
          {wheel(1, 0, 540, 480), "wheel 1 270,480"},
          {wheel(-1, -1, 540, 480, SDL_MOUSEWHEEL_FLIPPED), "wheel -1 270,480"},
          {wheel(0, 0, 540, 480), "-"},
          {wheel(-1, -1, 540, 480), "-", false}}},
        {"no wheel while a touch is down",
         {{down(540, 480), "began 1 270,480"},
          {wheel(-1, -1, 540, 480), "-"},
          {up(540, 480), "ended 1 270,480"},
          {finger(SDL_FINGERDOWN, 5, kMid, kMid), "began 2 270,480"},
          {wheel(-1, -1, 540, 480), "-"},
          {finger(SDL_FINGERUP, 5, kMid, kMid), "ended 2 270,480"},
          {wheel(-1, -1, 540, 480), "wheel -1 270,480"}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        // A new translator for each sequence: it remembers which touch is down, and a touch left
        // over from one sequence would change the results of the next.
        SdlPointer pointer;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            // The events go through the same object in order, since the answer to one depends on
            // those before it: a wheel turn gives nothing between a press and its release.
            EXPECT_EQ(describe(pointer.translate(step.event, view(), step.accepting)), step.expect) << "event " << i;
        }
    }
}

TEST(SdlPointer, WindowPointsReachDesignSpaceThroughTheLetterbox) {
    struct Case {
        WindowView view;
        float x, y;
        engine::Vec2 design;
    };
    // Here output and window have the same size, so a point is a pixel, and the bars are (1200 -
    // 960) / 2 = 120 high.
    WindowView tall = view();  // bars above and below: 540 x 1200 points, 1:1
    tall.windowW = tall.outputW = 540;
    tall.windowH = tall.outputH = 1200;
    tall.viewport = {0, 120, 540, 960};
    // A point in a bar is not clamped: window x 0 gives (0 - 540) / 2 = -270, left of the design.
    // In the tall window (100, 1080) gives y = 960 - (1080 - 120) = 0.
    const Case cases[] = {
        {view(), 270, 0, {0, 960}},      // the design's top left corner
        {view(), 810, 960, {540, 0}},    // its bottom right
        {view(), 0, 480, {-270, 480}},   // in the left bar: outside the design
        {tall, 270, 120, {270, 960}},
        {tall, 100, 1080, {100, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = ToDesign(c.view, c.x, c.y);
        // The mapping is done in floats, so a hundredth of a design unit is allowed.
        EXPECT_NEAR(p.x, c.design.x, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.design.y, 0.01f) << c.x << "," << c.y;
    }
}

}  // namespace
