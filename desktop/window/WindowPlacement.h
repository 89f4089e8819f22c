#pragma once
// Where the window was and how large, kept by the desktop host between runs in
// a small text file of its own (DesktopPaths' config folder, "window"). It is
// the host's memory of its window, not a setting of the game: the game keeps
// its options in its record and has no configuration file.
//
// The file holds one "key=value" a line (x, y, width, height, fullscreen); a
// file that is missing, damaged or from a screen that is gone gives the default
// window, never a window off every screen.
#include <optional>
#include <string>

struct WindowPlacement {
    int x = 0, y = 0;           // the windowed frame's top-left corner, in screen points
    int width = 0, height = 0;  // the windowed size (kept while fullscreen, for the way back)
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

// The smallest window: half the design in each direction, where a button is still a button.
constexpr int kMinWindowWidth = 270;
constexpr int kMinWindowHeight = 480;

std::string FormatWindowPlacement(const WindowPlacement& placement);
// Nullopt unless all four numbers are there and the size is at least the smallest window
// and at most 16384 points; unknown keys are ignored.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text);

// Through the engine's file layer (atomic replace); `dir` ends in '/' and is made when missing.
std::optional<WindowPlacement> LoadWindowPlacement(const std::string& dir);
bool SaveWindowPlacement(const std::string& dir, const WindowPlacement& placement);
