#include "cats/CatPoses.h"

#include <algorithm>
#include <cmath>

namespace assetgen::cats {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Pose idlePose(const CatLook& look, int i, int n) {
    // The loop runs at 0.1 s a frame, so a sheet of 2-4 frames lasts well under half a
    // second: motion is kept small and cyclic, and blinking is left to the longer loops
    // where it does not turn into a flicker.
    const double ph = 2 * kPi * i / std::max(1, n);
    const double c = std::cos(ph), s = std::sin(ph);
    Pose p;
    p.stance = Stance::Sit;
    p.breathe = c;
    switch (look.idle) {
    case Idle::Sway:
        p.tail = c;
        p.headTilt = 1.5 * s;
        break;
    case Idle::HeadBob:
        p.headTilt = 6 * c;
        p.headDX = 2 * c;
        p.tail = 0.5 * s - 0.3 * c;
        break;
    case Idle::Wave:
        p.armB = true;
        p.pawB = {46 + 9 * c, -112 + 5 * s};
        p.mouth = c < -0.1 ? Mouth::Open : Mouth::Smile;
        p.tail = 0.4 * c;
        p.headTilt = -3 * c;
        break;
    case Idle::Groom:
        p.armA = true;
        p.pawA = {-8 + 2 * c, -100 + 4 * c};
        p.eyes = Eyes::Happy;
        p.headTilt = -5 + 3 * c;
        p.tail = 0.5 * c;
        break;
    case Idle::Sleepy:
        p.eyes = Eyes::Half;
        p.headDY = 2 + 2 * c;
        p.headTilt = 3 * s;
        p.tail = 0.3 * c;
        break;
    case Idle::Lie:
        p.stance = Stance::Lie;
        p.tail = c;
        p.earTwitch = std::max(0.0, s);
        p.headTilt = 2 * s;
        break;
    }
    if (n >= 6 && i == n - 2) p.eyes = Eyes::Blink;
    return p;
}

Pose walkPose(int i) {
    Pose p;
    p.stance = Stance::Walk;
    p.step = i == 0 ? 1 : -1;
    p.tail = i == 0 ? 0.5 : -0.5;
    p.headTilt = i == 0 ? -2 : 2;
    p.bodyDY = i == 0 ? 0 : -2;
    return p;
}

Pose standPose() {
    Pose p;
    p.stance = Stance::Walk;
    return p;
}

Pose shadowPose(const CatLook& look) { return idlePose(look, 0, 4); }

}  // namespace assetgen::cats
