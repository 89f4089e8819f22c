#pragma once
// The window's game state for programs that watch it (window tests, a bot at a
// real window): the screen, its state, popups and members, whether an edit box
// edits and the answer text, as one JSON object, rewritten whole (atomically)
// whenever any of it changes. It is what the headless dump says of the screen,
// so a window test waits on the game's own state instead of on a clock.
#include <string>

class StateFile {
public:
    explicit StateFile(std::string path) : path_(std::move(path)) {}
    // After every frame.
    void update();

private:
    std::string path_;
    std::string written_;
};
