#pragma once
// The twenty quest actions, one short scene each, so that a player sees what the cat has
// learnt: it dances, dives, launches a rocket, strikes the pose ...

#include <cairo.h>

namespace assetgen::cats {

// Draws frame i of n of quest q's action for a frame of w x h pixels, in cat space (the
// origin between the cat's feet, which stand on the frame's bottom edge, y up negative).
// Everything drawn stays inside the frame less its 2 px border.
void paintQuestFrame(cairo_t* cr, int quest, int cat, int i, int n, int w, int h);

}  // namespace assetgen::cats
