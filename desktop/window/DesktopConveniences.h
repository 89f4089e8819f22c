#pragma once
// A desktop convenience that changes no screen's rules: input the window
// synthesises, so the screens still react only to touches and the back key.
// On the quiz screen, ready with its answer field closed, a typed letter of the
// two-set layout taps the field, and the letter reaches the field once its
// editing has begun (beginning clears the answer text, so a letter sent at once
// would be lost). (The mouse wheel is every SDL host's: host/PointerInput.h.)
#include <deque>
#include <functional>
#include <string>

class DesktopConveniences {
public:
    // A two-set letter typed while no edit box edits; true when it was taken.
    bool letterWithoutEditing(char letter);
    // Return ('\n') or Backspace ('\b') typed while letters wait for the field: they
    // follow the letters, in order. True when it was taken.
    bool keyWhileWaiting(char key);
    // After every frame: the field tap's end, waiting letters.
    void afterFrame();

private:
    std::deque<std::function<void()>> steps_;  // one per frame
    std::string waitingLetters_;
    int waitingFrames_ = 0;
};
