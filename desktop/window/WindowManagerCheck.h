#pragma once
// Whether anything will make the window fullscreen when SDL asks for it. SDL's
// X11 fullscreen is a request to the window manager (_NET_WM_STATE); on a bare
// X server (a kiosk, Xvfb) nobody answers, yet SDL then draws for the whole
// screen into the window of the old size. The window does it by hand there.
struct SDL_Window;

// False only on an X11 display that has no window manager.
bool WindowManagerDoesFullscreen(SDL_Window* window);
