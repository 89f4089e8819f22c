#include "tools/assetgen/cats/CatPoses.h"

#include <algorithm>
#include <cmath>

namespace assetgen::cats {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A loop of two or three frames at 0.1 s a frame comes round five times a second or more, so
// any move of the head or the body reads as a shake. Such a cat sits still: its head and body
// keep their rest, and only small parts move — the tail's tip flicks and one ear twitches —
// each frame differently, so the loop neither shakes nor stutters.
void holdStill(const CatLook& look, int i, int n, Pose& p) {
    p.breathe = 0;
    p.headDX = 0;
    p.headDY = look.idle == Idle::Sleepy ? 2 : 0;
    p.headTilt = look.idle == Idle::Groom ? -5 : 0;
    if (look.idle == Idle::Groom) p.pawA = {-8, -100};  // the paw rests at the mouth
    if (look.idle == Idle::Beg) p.pawA = {-14, -106}, p.pawB = {14, -106};
    p.bodyDX = p.bodyDY = 0;
    p.mouth = Mouth::Smile;
    // Tail tip: two frames swap sides; three frames stand at the middle and either side.
    const double flick = n == 2 ? (i == 0 ? -1.0 : 1.0) : std::sin(2 * kPi * i / n) / std::sin(2 * kPi / 3);
    p.tail = 0.35 * flick;
    p.earTwitch = (n == 2 ? i == 1 : i == 0) ? 0.8 : 0.0;
}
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
    case Idle::Stand:
        // The standing frame's side view: a room of cats is not a row of one silhouette.
        p.stance = Stance::Walk;
        p.tail = 0.8 * c;
        p.headTilt = 2 * s;
        break;
    case Idle::Beg:
        p.stance = Stance::Upright;
        p.armA = p.armB = true;
        p.pawA = {-14, -106 + 2 * c};
        p.pawB = {14, -106 + 2 * c};
        p.tail = 0.6 * c;
        p.headTilt = 2 * s;
        break;
    case Idle::Lie:
        p.stance = Stance::Lie;
        p.tail = c;
        p.earTwitch = std::max(0.0, s);
        p.headTilt = 2 * s;
        break;
    }
    if (n >= 6 && i == n - 2) p.eyes = Eyes::Blink;
    if (n <= 3) holdStill(look, i, n, p);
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

Pose shadowPose(const CatLook& look, int frames) { return idlePose(look, 0, frames); }

}  // namespace assetgen::cats
