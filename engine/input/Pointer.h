#pragma once
// What the player's pointer asks of the game, whatever made it (a mouse, a
// finger, a wheel): the hosts turn their windows' events into these and hand
// them on, so every host follows the same rules (input/sdl/SdlPointer.h).
#include "engine/base/Geometry.h"

namespace engine {

struct PointerAction {
    enum class Kind { None, Began, Moved, Ended, Wheel };
    Kind kind = Kind::None;
    int touchId = 0;    // Began, Moved, Ended
    Vec2 at;            // design space, origin bottom left
    float clicks = 0;   // Wheel: positive away from the player (up), fractions from smooth wheels
};

// Queues a touch for the director's input phase; anything else is left alone.
void QueueTouch(const PointerAction& action);

}  // namespace engine
