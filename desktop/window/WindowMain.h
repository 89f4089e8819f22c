#pragma once
// The desktop binary's window run: an SDL2 window with an accelerated renderer
// (vsync, frames capped at 1/60 s), mouse and touch input, the Escape key as
// the phone's back key, F11 for fullscreen, minimising as going to the
// background, and Korean typing through the desktop keyboard. F12 writes a
// picture of the window into the Pictures folder and says so on screen.
//
// The portrait design is letterboxed in the window at any size and in
// fullscreen alike: a phone's screen has the design's shape, a desktop window
// seldom does, and stretched circles would become ellipses. Input maps back
// through the same rectangle. The window's place, size and fullscreen come
// back on the next start (WindowPlacement.h).
struct Options;

int runWindow(const Options& options);
