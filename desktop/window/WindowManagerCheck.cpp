#include "desktop/window/WindowManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef PONDREL_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#endif

bool WindowManagerDoesFullscreen(SDL_Window* window) {
#ifdef PONDREL_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A window manager owns the WM_Sn selection of its screen (ICCCM) or names
    // itself on the root window (EWMH); one of the two is enough.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    if (XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None) return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return named;
#else
    (void)window;
    return true;
#endif
}
