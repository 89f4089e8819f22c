#pragma once
// When the X server goes away under the window (it was ended, the session
// logged out, a remote display dropped), Xlib's own answer is exit() from
// inside whatever X call noticed: static destructors then run while the game's
// scene, threads and saves are still in use, and the process crashed on the
// way out. The window ends it instead: the saves already handed to the writer
// reach the disk, one line says why, and the process ends with status 1.

// Once the window is open (only an X11 window needs it).
void EndCleanlyWhenTheDisplayGoes();
