#pragma once
// The everyday poses of a cat sheet: idle loop, walk cycle, standing, and the pose its
// silhouette is taken from.

#include "tools/assetgen/cats/CatPainter.h"

namespace assetgen::cats {

// Frame i of n of the idle loop; the loop closes (frame n would equal frame 0).
Pose idlePose(const CatLook& look, int i, int n);
// One of the two walking frames (i = 0, 1), facing right.
Pose walkPose(int i);
// Standing on four legs, facing right, where the cat waits in the room before it runs in.
Pose standPose();
// The cat book's unknown cat shows this pose as a flat silhouette: the thumbnail's pose, the
// first frame of the cat's idle loop of `frames` frames.
Pose shadowPose(const CatLook& look, int frames);

}  // namespace assetgen::cats
