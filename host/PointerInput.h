#pragma once
// The pointer's actions as every host hands them to the game: touches go to
// the director's input queue; a wheel turn moves the list under the pointer,
// a step of the list per click, and does nothing anywhere else.
#include "engine/input/Pointer.h"

// Queues the action; called on the engine's thread, between frames.
void QueuePointer(const engine::PointerAction& action);

// The wheel's step, in design points per click.
inline constexpr float kWheelStep = 90.0f;

// What the wheel does when its turn is taken from the queue: the scroll view
// under `at` on the screen, while no popup, overlay or fade is over it, moves
// by `clicks` steps (away from the player: towards the list's start). True
// when a list moved.
bool TurnWheel(engine::Vec2 at, float clicks);
