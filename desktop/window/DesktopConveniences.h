#pragma once
// Desktop conveniences that change no screen's rules: input the window
// synthesises, so the screens still react only to touches and the back key.
//
//   - The mouse wheel over the cat book scrolls it: a slow drag of its list,
//     held still before it lets go, so it does not fling.
//   - On the quiz screen, ready with its answer field closed, a typed letter of
//     the two-set layout taps the field, and the letter reaches the field once
//     its editing has begun (beginning clears the answer text, so a letter sent
//     at once would be lost).
#include <deque>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

class DesktopConveniences {
public:
    // A two-set letter typed while no edit box edits; true when it was taken.
    bool letterWithoutEditing(char letter);
    // Return ('\n') or Backspace ('\b') typed while letters wait for the field: they
    // follow the letters, in order. True when it was taken.
    bool keyWhileWaiting(char key);
    // A wheel turn of `clicks` (positive: away from the player, up the list) at a design point.
    void wheel(engine::Vec2 at, int clicks);
    // After every frame: the next step of a synthesised drag, waiting letters.
    void afterFrame();

private:
    std::deque<std::function<void()>> steps_;  // one per frame
    std::string waitingLetters_;
    int waitingFrames_ = 0;
};
