#pragma once
// The desktop binary's window run: an SDL2 window with an accelerated renderer
// (vsync, frames capped at 1/60 s), mouse and touch input, the Escape key as
// the phone's back key, F11 for letterboxed fullscreen, minimising as going to
// the background, and Korean typing through the desktop keyboard. F12 writes
// a picture of the window (window-shot.png) beside the save file.
struct Options;

int runWindow(const Options& options);
