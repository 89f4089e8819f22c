#pragma once
// The one drawing routine for every cat in every frame. A frame is a CatLook (who) and a
// Pose (what the body does); quest scenes add their props around it.
//
// Cat space: the origin is the point between the feet on the ground, x to the viewer's
// right, y down (so everything above the ground has negative y), in picture pixels. All
// cats share this one scale, which is why frames of any sheet swap in place at the same
// bottom-centre anchor. The outer edge of the outline just touches y = 0.

#include "tools/assetgen/cats/CatLook.h"

#include <cairo.h>

#include <initializer_list>

namespace assetgen::cats {

struct V {
    double x = 0, y = 0;
};

// A closed polygon path through the points, for the painter and the quest scenes.
void polyPath(cairo_t* cr, std::initializer_list<V> pts);

enum class Stance {
    Sit,        // front view, sitting on the haunches (idle frames, most quest frames)
    Upright,    // front view, standing on the hind legs with free arms
    Walk,       // side view facing right, on four legs (walking and standing frames)
    Lie,        // side view facing right, lying as a loaf
};

enum class Eyes { Open, Blink, Happy, Wide, Squint, Wink, Half };

// Costumes of the quest actions, worn over the front stances.
enum class Outfit {
    None,
    Suit,       // shirt, tie and trousers
    Pig,        // a pink pig suit with a hood, snout and curly tail
    Leopard,    // a one-shoulder leopard-print hide
    Tutu,       // a leotard and a tutu
    Jersey,     // a team shirt with a star
};
enum class Mouth { Smile, Open, Grin, Oh, Flat };

struct Pose {
    Stance stance = Stance::Sit;
    double breathe = 0;         // -1..1, the chest rises and falls
    double bodyDX = 0;          // upper body shift sideways, px
    double bodyDY = 0;          // upper body shift down (crouch, > 0) or up (stretch, < 0)
    double headTilt = 0;        // degrees, clockwise
    double headDX = 0;          // head offset from its seat on the shoulders
    double headDY = 0;
    Eyes eyes = Eyes::Open;
    double look = 0;            // pupils -1 (viewer's left) .. 1 (right)
    Mouth mouth = Mouth::Smile;
    double tail = 0;            // -1..1 swish
    bool tailTuck = false;      // keeps the tail close to the body for narrow frames
    double earTwitch = 0;       // 0..1, the right ear flicks back
    // Front stances: where the paws are, in cat space; unset paws rest.
    bool armA = false, armB = false;  // A: viewer's left, B: viewer's right
    V pawA, pawB;
    double liftA = 0, liftB = 0;      // Upright: how high a hind foot is raised
    // Walk: leg swing -1..1 (0 stands square).
    double step = 0;
    bool hideWear = false;      // a costume replaces the everyday accessory
    Outfit outfit = Outfit::None;
    Rgba outfitColour = pal::pink;
    bool blush = true;
};

// Draws the cat in cat space on cr (the caller translates to the frame's anchor).
void paintCat(cairo_t* cr, const CatLook& look, const Pose& pose);

// A flat silhouette of the cat in one colour, for the cat book's unknown cats.
void paintCatSilhouette(cairo_t* cr, const CatLook& look, const Pose& pose, const Rgba& color);

// A paw drawn over a prop it holds, so the grip reads in front.
void paintPaw(cairo_t* cr, const CatLook& look, V at, double angleDeg = 0);

// Where the head's centre is for a pose (quest props sit on or next to it).
V headCentre(const CatLook& look, const Pose& pose);

// Head-sized things of the quest scenes (a pig snout, a cap) are drawn in head space:
// origin at the head's centre, tilted with it. Undo with cairo_restore.
void enterHeadSpace(cairo_t* cr, const CatLook& look, const Pose& pose);

// Fills the current path and outlines it in ink with the one line weight.
void fillInk(cairo_t* cr, const Rgba& fill);
// A stroke in ink (or a colour) with round ends.
void strokeInk(cairo_t* cr, const Rgba& color, double width);

// Outline width shared by every cat picture.
double lineWeight();

}  // namespace assetgen::cats
