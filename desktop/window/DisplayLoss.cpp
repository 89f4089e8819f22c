#include "desktop/window/DisplayLoss.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/files/WriteBehind.h"

#ifdef PONDREL_HAVE_X11
#include <X11/Xlib.h>

namespace {

int displayGone(Display*) {
    std::fputs("pondrel: the display went away; the saves are written and the game ends\n", stderr);
    std::fflush(stderr);
    // Whatever the game saved is written; nothing else runs (no exit handlers).
    engine::files::flushWrites();
    ::_exit(1);
}

}  // namespace
#endif

void EndCleanlyWhenTheDisplayGoes() {
#ifdef PONDREL_HAVE_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(displayGone);
#endif
}
