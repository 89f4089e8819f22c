/*
 * Draws cartoon cats, their costumes and their accessories through cairo, from a look (coat, ears,
 * wear) and a pose (stance, limbs, expression). A call that paints or measures a cat builds a
 * short-lived Painter, whose constructor applies the costume colours and turns the pose into
 * anchor points; the paint methods then read those anchors and stack the parts from back to front.
 * Overlap does the hiding, so the order of calls decides what is in front. In the body's space y
 * grows downwards and the ground is y = 0, so heights are negative; the head has a space of its
 * own, centred on its anchor. Head queries run the same layout without drawing, so props placed
 * with them line up with the painted cat.
 */
#include "tools/assetgen/cats/CatPainter.h"
#include "tools/assetgen/common/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen::cats {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Besides the outlines, this is the colour shade() mixes towards, so changing it also moves the
// toe lines, the far legs and the shaded parts of the accessories.
constexpr Rgba kInk = pal::ink;
constexpr Rgba kEarPink = hex(0xffb8c6);
constexpr Rgba kNose = hex(0xf58fa6);
constexpr Rgba kBlush = hex(0xff9fb4, 0.55);
constexpr Rgba kWhite = hex(0xffffff);
constexpr Rgba kPupil = hex(0x3e3038);
constexpr Rgba kPigPink = hex(0xf9b8c9);
constexpr Rgba kPigBelly = hex(0xfcd6df);
constexpr Rgba kShirt = hex(0xfdfcff);
constexpr Rgba kTrousers = hex(0x7d8fd0);
constexpr Rgba kTie = hex(0xf2747a);
constexpr Rgba kLeopard = hex(0xf6cf7c);
constexpr Rgba kLeopardSpot = hex(0xa8765e);

double rad(double deg) { return deg * kPi / 180.0; }


// Markings are the coat mixed towards ink, so every colour stays in the one palette.
Rgba shade(const Rgba& c, double k) { return c.mix(kInk, k); }

// A stadium between two points: limbs, handles, straps.
void capsulePath(cairo_t* cr, V a, V b, double r) {
    // Two half circles, and cairo_arc adds the straight sides by joining the current point to each
    // arc's start. The sub-path is opened first so that no line runs in from an earlier point.
    // When a and b coincide, atan2(0, 0) gives 0 and the shape is simply a circle of radius r.
    double ang = std::atan2(b.y - a.y, b.x - a.x);
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, r, ang - kPi / 2, ang + kPi / 2);
    cairo_arc(cr, a.x, a.y, r, ang + kPi / 2, ang + 3 * kPi / 2);
    cairo_close_path(cr);
}


// Cubic Bezier point from the four Bernstein weights, for t in 0..1. At t = 0.5 the weights are
// 0.125, 0.375, 0.375 and 0.125. The tail code calls this too, to put bands and tip patches on the
// same curve that the ribbon follows.
V bezier(V p0, V p1, V p2, V p3, double t) {
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// A tapered ribbon along a cubic curve with a round tip: the tail, scarf ends, vines.
template <class Width>
void ribbonPath(cairo_t* cr, V p0, V p1, V p2, V p3, Width width) {
    // The curve is sampled at 33 points, and each is pushed out by half the width along the
    // normal, once to either side. width(t) returns the full width at t, with t = 0 at the root
    // and t = 1 at the tip.
    constexpr int kN = 32;
    V left[kN + 1], right[kN + 1];
    for (int i = 0; i <= kN; ++i) {
        double t = double(i) / kN;
        V p = bezier(p0, p1, p2, p3, t);
        // The direction is taken from points 0.01 before and after t. Clamping keeps both inside
        // the curve, so at t = 0 the difference runs from 0 to 0.01 and at the tip from 0.99 to 1.
        V q = bezier(p0, p1, p2, p3, std::min(1.0, t + 0.01));
        V o = bezier(p0, p1, p2, p3, std::max(0.0, t - 0.01));
        double dx = q.x - o.x, dy = q.y - o.y;
        double len = std::hypot(dx, dy);
        // Control points that coincide give a zero-length direction; dividing by 1 instead
        // collapses the ribbon to its centre line there and keeps NaN out of the path.
        if (len < 1e-9) len = 1;
        double nx = -dy / len, ny = dx / len;
        double w = width(t) / 2;
        left[i] = {p.x + nx * w, p.y + ny * w};
        right[i] = {p.x - nx * w, p.y - ny * w};
    }
    // The outline goes up the left side, round the tip and back down the right side, so it is one
    // closed loop. The root end stays flat, closed by a straight line, and is meant to sit under
    // the body.
    cairo_move_to(cr, left[0].x, left[0].y);
    for (int i = 1; i <= kN; ++i) cairo_line_to(cr, left[i].x, left[i].y);
    // Round tip.
    V tip = bezier(p0, p1, p2, p3, 1.0);
    V pre = bezier(p0, p1, p2, p3, 0.99);
    double ang = std::atan2(tip.y - pre.y, tip.x - pre.x);
    double w = width(1.0) / 2;
    // The left side ends at ang + 90 degrees as seen from the tip, so the arc must run in the
    // negative direction to pass through ang, the outward side. A plain cairo_arc would go round
    // the back and cut into the ribbon.
    cairo_arc_negative(cr, tip.x, tip.y, w, ang + kPi / 2, ang - kPi / 2);
    for (int i = kN; i >= 0; --i) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
}

// Stroking consumes the current path. Colour, width and the round caps and joins stay set on the
// context afterwards, so drawing code sets its own values each time instead of relying on what was
// left behind.
void strokeWith(cairo_t* cr, const Rgba& c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// cairo_stroke draws the whole current path, not just this segment, so a shape still being built
// must be filled or stroked before this is called.
void line(cairo_t* cr, V a, V b, const Rgba& c, double w) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    strokeWith(cr, c, w);
}

// Consumes the path, so a shape that also needs an outline has to use cairo_fill_preserve or be
// built a second time.
void fillPath(cairo_t* cr, const Rgba& c) {
    setColor(cr, c);
    cairo_fill(cr);
}

// Fill, markings clipped to the shape, then the outline: every body part and most props.
template <class Path, class Marks>
void part(cairo_t* cr, Path path, const Rgba& fill, Marks marks) {
    // path() runs twice, because cairo_clip uses up the first copy and marks() builds paths of its
    // own. It must therefore give the same shape on both calls, and start from nothing but the
    // current transform. The outline comes last and outside the clip: it covers the ragged ends of
    // the markings, and its outer half is not cut away.
    cairo_new_path(cr);
    path();
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    marks();
    cairo_restore(cr);
    // The current path is not part of what cairo_save and cairo_restore keep, so whatever marks()
    // left unfinished is dropped here before it could be outlined.
    cairo_new_path(cr);
    path();
    strokeWith(cr, kInk, kLine);
}

// The same steps for a plain shape, with an empty markings callback.
template <class Path>
void part(cairo_t* cr, Path path, const Rgba& fill) {
    part(cr, path, fill, [] {});
}

// Detail lines of the face and fur are drawn a little finer than outlines so a 96 px face
// stays readable at half size; it is the same weight family, never hairlines.
constexpr double kDetail = kLine * 0.8;

// Holds one cat in one pose for the length of a call. Construction fixes the geometry; the paint
// methods change only the cairo context, so a new pose needs a new Painter. Body code reads L_,
// head code reads H_, and the two differ when a costume recolours the body.
class Painter {
public:
    // L_ is a copy and can be recoloured, while H_ and P_ refer to the caller's objects, which
    // must outlive the Painter. The costume changes come before layout() and leave build and wear
    // alone, so a suited cat keeps its proportions and accessories.
    Painter(cairo_t* cr, const CatLook& look, const Pose& pose) : cr_(cr), L_(look), H_(look), P_(pose) {
        if (P_.outfit == Outfit::Pig) {
            // The suit covers body, legs and tail; the cat's own face looks out of the hood.
            L_.coat = kPigPink;
            L_.coat2 = kPigPink;
            L_.belly = kPigBelly;
            L_.pattern = Coat::Solid;
            L_.tail = Tail::Curl;
            L_.fluffy = false;
        }
        layout();
    }

    // Saving and restoring keeps colours, line settings, clips and transforms from leaking to the
    // caller. Sit and Upright share one painter and differ in their anchors, their legs and the
    // run of the tail.
    void paint() {
        cairo_save(cr_);
        switch (P_.stance) {
        case Stance::Sit:
        case Stance::Upright: paintFront(); break;
        case Stance::Walk: paintWalk(); break;
        case Stance::Lie: paintLie(); break;
        }
        cairo_restore(cr_);
    }

    V head() const { return head_; }
    double headTilt() const { return P_.headTilt; }

private:
    enum class Limb { Arm, Leg, FarLeg };

    // ---- geometry ------------------------------------------------------------------------
    void layout() {
        // Fills in the anchors for the current stance; those of other stances keep their defaults.
        // Breathing lifts top_ and widens the base, and the head hangs off top_, so it rises
        // along. Sitting with build 1 and breathe 1 and no offsets, top_ is -94.5, wB_ is 44.528
        // and the head's y is -122.5.
        const double b = L_.build;
        const double br = P_.breathe;
        switch (P_.stance) {
        case Stance::Sit:
            // The outline is centred on the path, so raising the base by half a line width puts
            // the lower edge of the ink exactly on y = 0.
            bottom_ = -kLine / 2;
            top_ = -92 + P_.bodyDY - 2.5 * br;
            wB_ = 44 * b * (1 + 0.012 * br);
            wT_ = 29 * b;
            topX_ = P_.bodyDX;
            // The head moves 15 percent further sideways than the shoulders, so a lean carries
            // through the neck instead of shifting the cat as a block.
            head_ = {P_.bodyDX * 1.15 + P_.headDX, top_ - 28 + P_.headDY};
            shoulderA_ = {topX_ - 19 * b, top_ + 20};
            shoulderB_ = {topX_ + 19 * b, top_ + 20};
            // A paw is an ellipse with a vertical radius of 9, so a centre at -11 leaves its
            // underside at -2, level with the hind feet. These points do not follow bodyDX: a
            // sitting cat leans over planted front paws.
            restA_ = {-13, -2 - 9};
            restB_ = {13, -2 - 9};
            face_ = 0;
            break;
        case Stance::Upright:
            // The body ends at -30 to leave room for the legs, which start at y = -40, behind the
            // torso.
            bottom_ = -30;
            top_ = -92 + P_.bodyDY - 2.5 * br;
            wB_ = 33 * b * (1 + 0.012 * br);
            wT_ = 26 * b;
            topX_ = P_.bodyDX;
            head_ = {P_.bodyDX * 1.15 + P_.headDX, top_ - 28 + P_.headDY};
            shoulderA_ = {topX_ - 21 * b, top_ + 17};
            shoulderB_ = {topX_ + 21 * b, top_ + 17};
            // Here the resting paws are measured from the top of the body, so free arms hang
            // beside it and move with its lean, bounce and breathing.
            restA_ = {topX_ - 37 * b, top_ + 56};
            restB_ = {topX_ + 37 * b, top_ + 56};
            face_ = 0;
            break;
        case Stance::Walk:
            // The head is placed relative to the body, so it takes over the body's offsets and
            // breathing. It lies towards positive x, the walking direction.
            body_ = {P_.bodyDX, -60 + P_.bodyDY - 1.5 * br};
            head_ = {body_.x + 26 + P_.headDX, body_.y - 42 + P_.headDY};
            face_ = 5;
            break;
        case Stance::Lie:
            // Breathing swells the loaf upwards; its underside stays on the ground.
            // The loaf sits back from the anchor so tail, loaf and head together are centred
            // (the book shows the frame at half size in a window 112 px wide).
            body_ = {P_.bodyDX - 8, -30 - br};
            // The centre moves up by br and the radius grows by br, so the underside stays at (-30
            // - br) + (28 + br) = -2 for any breath.
            lieRy_ = 28 + br;
            // The head's height ignores breathing, and bodyDY moves the head alone in this stance.
            // With no offsets the head sits at x = -8 + 60 = 52, y = -76.
            head_ = {body_.x + 60 + P_.headDX, -76 + P_.bodyDY + P_.headDY};
            face_ = 4;
            break;
        }
        // A posed paw replaces the resting one outright and is taken in the same body space. The
        // side views draw their paws from their own numbers and do not read these.
        pawA_ = P_.armA ? P_.pawA : restA_;
        pawB_ = P_.armB ? P_.pawB : restB_;
    }

    // ---- front view ----------------------------------------------------------------------
    void paintFront() {
        // Back to front: tail, hind feet or legs, torso, raised arms, neckwear behind the head,
        // head, neckwear in front, lowered arms. Moving a call changes what covers what; the legs,
        // for instance, rely on the torso to hide their upper ends.
        frontTail();
        if (P_.stance == Stance::Sit) {
            haunch(-1);
            haunch(1);
        } else {
            leg(-1, P_.liftA);
            leg(1, P_.liftB);
        }
        torso();
        // A paw raised above the shoulders goes up behind the big head, as it would seen
        // from the front; a lower one is in front of the chest.
        const bool raisedA = pawA_.y < top_ - 12, raisedB = pawB_.y < top_ - 12;
        // With top_ at -92 the limit is -104: a paw at y = -110 is drawn here, behind the head,
        // and one at -104 or lower waits until after it. Each arm is tested by itself and is drawn
        // exactly once.
        if (raisedA) arm(shoulderA_, pawA_, -1);
        if (raisedB) arm(shoulderB_, pawB_, 1);
        // Neckwear is drawn in two passes around the head, so a collar can disappear under the
        // chin while its pendant hangs in front.
        if (!P_.hideWear) neckWear(false);
        paintHead();
        if (!P_.hideWear) neckWear(true);
        if (!raisedA) arm(shoulderA_, pawA_, -1);
        if (!raisedB) arm(shoulderB_, pawB_, 1);
    }

    void frontTail() {
        const double sw = P_.tail;
        V p0, p1, p2, p3;
        // A tucked tail takes precedence over the stance. In the three layouts sw moves the later
        // control points most, so the root stays attached while the tip swings.
        if (P_.tailTuck) {
            p0 = {18, -14};
            p1 = {44, -22};
            p2 = {46 + 3 * sw, -62};
            p3 = {32 + 6 * sw, -86};
        } else if (P_.stance == Stance::Upright) {
            p0 = {14, -40};
            p1 = {52, -40};
            p2 = {70 + 6 * sw, -70};
            p3 = {58 + 14 * sw, -100};
        } else {
            // A fluffy tail is wider, so its line keeps further in to end at the same place.
            const bool thick = L_.fluffy || L_.tail == Tail::Fluffy;
            const double reach = thick ? 62 : 69;
            // The tail lies on the ground beside the haunch, its underside on the baseline.
            p0 = {28 * L_.build, -16};
            p1 = {reach - 6, thick ? -19.0 : -12.0};
            p2 = {reach + 4 * sw, -46};
            p3 = {reach - 12 + 12 * sw, -78 + 4 * std::abs(sw)};
        }
        if (L_.tail == Tail::Short) {
            // The new end point has to be computed first, because it is read from the full-length
            // curve, 45 percent of the way along. p2 is then moved to lie between p1 and that new
            // end; in the other order the cut would be taken from a changed curve.
            p3 = bezier(p0, p1, p2, p3, 0.45);
            p2 = {(p1.x + p3.x) / 2 + 6, (p1.y + p3.y) / 2};
        } else if (L_.tail == Tail::Curl) {
            // Pulling the end inwards while pushing the last control point outwards bends the tip
            // back over itself. For a thin sitting tail at rest, p3 goes from (57, -78) to (39,
            // -84) and p2 from (69, -46) to (81, -60).
            p3 = {p3.x - 18, p3.y - 6};
            p2 = {p2.x + 12, p2.y - 14};
        }
        tailShape(p0, p1, p2, p3);
    }

    void tailShape(V p0, V p1, V p2, V p3) {
        // Shared by the stances: they supply the curve, and this adds thickness, colour and
        // markings. The same width function shapes the ribbon and sizes the marks, so the marks
        // keep fitting when the thickness changes.
        const bool fluffy = L_.fluffy || L_.tail == Tail::Fluffy;
        const double w0 = fluffy ? 22 : 15;
        const bool stubby = L_.tail == Tail::Short;
        // A plain tail narrows from 15 to 12.75. A fluffy one starts at 22, swells to about 27.5
        // in the middle because of the sine term, and ends near 18.7. A short tail is a quarter
        // thicker throughout, so its root is 18.75 wide.
        auto width = [=](double t) {
            double w = w0 * (1 - 0.15 * t);
            if (fluffy) w *= 1 + 0.35 * std::sin(kPi * t);
            if (stubby) w *= 1.25;
            return w;
        };
        const Rgba base = tailColour();
        part(cr_, [&] { ribbonPath(cr_, p0, p1, p2, p3, width); }, base, [&] {
            switch (L_.pattern) {
            case Coat::Tabby:
                // Bands cross the tail at a right angle to its local direction. Each reaches a
                // full width to either side, twice what is needed, and the clip in part() trims it
                // to the edge. The look-ahead of 0.02 stays on the curve, since the last band is
                // at 0.88.
                for (double t : {0.3, 0.5, 0.7, 0.88}) {
                    V c = bezier(p0, p1, p2, p3, t);
                    V d = bezier(p0, p1, p2, p3, t + 0.02);
                    double ang = std::atan2(d.y - c.y, d.x - c.x) + kPi / 2;
                    double r = width(t);
                    line(cr_, {c.x - std::cos(ang) * r, c.y - std::sin(ang) * r},
                         {c.x + std::cos(ang) * r, c.y + std::sin(ang) * r}, L_.coat2, 6);
                }
                break;
            case Coat::Calico:
            case Coat::Spots:
            case Coat::Cow:
            case Coat::Tortie: {
                // A disc centred on the tip and clipped to the tail colours just the end. Its
                // radius is more than half the tail's width there, so the patch reaches both
                // edges.
                V tip = bezier(p0, p1, p2, p3, 1.0);
                circle(cr_, tip.x, tip.y, width(1.0) * 1.1);
                fillPath(cr_, L_.coat2);
                break;
            }
            case Coat::Socks: {
                V tip = bezier(p0, p1, p2, p3, 1.0);
                circle(cr_, tip.x, tip.y, width(1.0) * 0.9);
                fillPath(cr_, L_.belly);
                break;
            }
            default: break;
            }
        });
    }

    Rgba tailColour() const {
        // These two patterns carry their dark colour out to the tail; for the others the tail
        // starts from the coat and the markings do the rest.
        if (L_.pattern == Coat::Points || L_.pattern == Coat::Saddle) return L_.coat2;
        return L_.coat;
    }

    // The hind foot of a sitting cat, peeking out beside the body.
    void haunch(int s) {
        // s is -1 for the left side and 1 for the right. With build 1 the foot spans x from 18 to
        // 52, and the torso, drawn later and 44 wide at its base, covers the inner part. The
        // centre height minus the radius leaves the underside at -2.
        const double b = L_.build;
        const double x = s * 35 * b;
        part(cr_, [&] { ellipse(cr_, x, -2 - 9.5, 17, 9.5); }, pawColour(), [&] { toes(x, -11.5, s); });
    }

    void leg(int s, double lift) {
        // The hip follows the lean of the body at 30 percent, so the legs tilt while the feet stay
        // where the balance rule below puts them. The hip lies inside the torso, which is painted
        // over it.
        const double b = L_.build;
        V hip = {s * 15 * b + topX_ * 0.3, -40};
        // Standing on one foot, the cat puts it under its middle to keep its balance.
        const double otherLift = s < 0 ? P_.liftB : P_.liftA;
        // Example with liftA = 0 and liftB = 20: the left leg sees the other foot up and stands at
        // x = -7, y = -10, nearly under the middle. Lifts of up to 4 count as both feet down and
        // keep the feet at 20.
        V foot = {s * (otherLift > 4 ? 7.0 : 20.0), -2 - 8 - lift};
        // A lifted foot swings outwards as it rises, and this replaces the choice made above. A
        // lift of 20 puts it at 20 + 9 = 29 from the middle, at y = -30.
        if (lift > 0) foot.x = s * (20 + lift * 0.45);
        V knee = {(hip.x + foot.x) / 2, (hip.y + foot.y) / 2};
        const Rgba legColour = P_.outfit == Outfit::Suit ? kTrousers : limbColour();
        // The limb ends halfway between hip and foot horizontally, and the foot ellipse drawn next
        // covers that lower end.
        part(cr_, [&] { capsulePath(cr_, hip, {knee.x, foot.y - 4}, 11.5); }, legColour, [&] {
            if (P_.outfit == Outfit::Suit) return;
            if (L_.pattern == Coat::Tabby) line(cr_, {hip.x - 12, knee.y}, {hip.x + 12, knee.y}, L_.coat2, 5);
        });
        part(cr_, [&] { ellipse(cr_, foot.x + s * 2, foot.y, 15, 8); }, pawColour(),
             [&] { toes(foot.x + s * 2, foot.y - 1, s); });
    }

    void toes(double x, double y, int) {
        // Two short lines at 4.5 to either side of x mark three toes. They run from y + 1 to y + 6
        // and are shaded from the paw's own colour, so they show on pale and dark paws alike.
        for (int i = -1; i <= 1; i += 2) line(cr_, {x + i * 4.5, y + 1}, {x + i * 4.5, y + 6}, shade(pawColour(), 0.35), 2.5);
    }

    Rgba limbColour() const {
        // The limb takes 45 percent of the dark colour, a step between the pale body and the fully
        // dark paws.
        if (L_.pattern == Coat::Points) return L_.coat.mix(L_.coat2, 0.45);
        return L_.coat;
    }

    Rgba pawColour() const {
        // Patterns with pale feet use the belly colour, and the pointed coat its dark one. In the
        // pig costume the pattern has been set to Solid, so the paws come out in the suit's
        // colour.
        switch (L_.pattern) {
        case Coat::Tuxedo:
        case Coat::Socks:
        case Coat::Calico:
        case Coat::Cow:
        case Coat::Saddle: return L_.belly;
        case Coat::Points: return L_.coat2;
        default: return L_.coat;
        }
    }

    void torsoPath() {
        // The base is centred on x = 0 and the shoulders on topX_, so a sideways pose bends the
        // body over a base that stays put. The path starts and ends at the middle of the base, and
        // its right half repeats the left in reverse.
        const double bt = bottom_, tp = top_, x = topX_;
        cairo_move_to(cr_, 0, bt);
        cairo_curve_to(cr_, -wB_ * 0.55, bt, -wB_, bt - 2, -wB_, bt - 24);
        cairo_curve_to(cr_, -wB_, bt - (bt - tp) * 0.62, x - wT_ - 4, tp + 22, x - wT_, tp + 8);
        cairo_curve_to(cr_, x - wT_ + 5, tp - 7, x + wT_ - 5, tp - 7, x + wT_, tp + 8);
        cairo_curve_to(cr_, x + wT_ + 4, tp + 22, wB_, bt - (bt - tp) * 0.62, wB_, bt - 24);
        cairo_curve_to(cr_, wB_, bt - 2, wB_ * 0.55, bt, 0, bt);
        cairo_close_path(cr_);
    }

    void torso() {
        // Markings go on first and the pale belly over them. The belly is centred at half of
        // topX_, midway between the fixed base and the leaning shoulders, so it follows the bend
        // of the body.
        const double midY = (bottom_ + top_) / 2;
        const double hgt = bottom_ - top_;
        part(cr_, [&] { torsoPath(); }, L_.coat, [&] {
            torsoMarks(midY, hgt);
            // The pale chest and belly.
            double bw = L_.pattern == Coat::Tuxedo ? 27 : 22;
            ellipse(cr_, topX_ * 0.5, midY + 4, bw * L_.build, hgt * 0.42);
            fillPath(cr_, L_.belly);
        });
        // Clothes are laid over the finished body within the same outline. They cover the inner
        // half of the ink, so the outline is stroked again, and pieces that stick out past the
        // body follow without a clip. The pig suit is left out because it is done by recolouring
        // in the constructor.
        if (P_.outfit != Outfit::None && P_.outfit != Outfit::Pig) {
            cairo_save(cr_);
            torsoPath();
            cairo_clip(cr_);
            outfitTorso();
            cairo_restore(cr_);
            cairo_new_path(cr_);
            torsoPath();
            strokeWith(cr_, kInk, kLine);
            outfitTorsoFront();
        }
    }

    void outfitTorso() {
        const double x = topX_, tp = top_, bt = bottom_;
        switch (P_.outfit) {
        case Outfit::Suit:
            // cairo_paint floods the whole clip region, which the caller has set to the torso, so
            // the garment follows the body's shape. Without that clip it would cover the entire
            // surface.
            setColor(cr_, kShirt);
            cairo_paint(cr_);
            break;
        case Outfit::Tutu:
        case Outfit::Jersey:
            setColor(cr_, P_.outfitColour);
            cairo_paint(cr_);
            if (P_.outfit == Outfit::Jersey) {
                line(cr_, {x - 60, tp + 30}, {x + 60, tp + 30}, kWhite, 6);
                starPath(x, (tp + bt) / 2 + 6, 15, 7);
                setColor(cr_, kWhite);
                cairo_fill_preserve(cr_);
                strokeWith(cr_, kInk, kDetail);
            }
            break;
        case Outfit::Leopard:
            // The upper edge runs only from x - 40 to x - 18, so one shoulder stays bare. The
            // lower corners stay at plus and minus 60, beyond the body, and the clip trims them.
            polyPath(cr_, {{x - 40, tp - 10}, {x - 18, tp - 10}, {60, bt - 30}, {60, bt + 10}, {-60, bt + 10}, {-60, bt - 30}});
            setColor(cr_, kLeopard);
            cairo_fill(cr_);
            // In these pairs the first number is an offset in x and the second a fraction of the
            // torso's height, so the spots spread out or close up with the body.
            for (V p : {V{-30, -0.2}, V{-8, 0.35}, V{20, 0.7}, V{-26, 0.75}, V{4, 0.95}, V{30, 0.95}}) {
                ellipse(cr_, x + p.x, tp + (bt - tp) * p.y, 5, 4);
                fillPath(cr_, kLeopardSpot);
            }
            break;
        default: break;
        }
    }

    void outfitTorsoFront() {
        const double x = topX_, tp = top_, bt = bottom_;
        switch (P_.outfit) {
        case Outfit::Suit:
            // Collar and tie.
            part(cr_, [&] { polyPath(cr_, {{x, tp + 8}, {x - 16, tp + 2}, {x - 12, tp + 16}}); }, kShirt);
            part(cr_, [&] { polyPath(cr_, {{x, tp + 8}, {x + 16, tp + 2}, {x + 12, tp + 16}}); }, kShirt);
            part(cr_, [&] {
                polyPath(cr_, {{x - 5, tp + 9}, {x + 5, tp + 9}, {x + 8, tp + 44}, {x, tp + 54}, {x - 8, tp + 44}});
            }, kTie);
            for (int i = 0; i < 2; ++i) {
                circle(cr_, x + 14, tp + 30 + 16 * i, 2.5);
                fillPath(cr_, kInk);
            }
            break;
        case Outfit::Tutu:
            // Two layers, the wider one first: half-width 54 at bt - 10, then 48 at bt - 4 in a
            // stronger colour on top. Both are centred on x = 0, like the base of the torso, which
            // does not lean.
            for (int layer = 0; layer < 2; ++layer) {
                const double y = bt - 10 + layer * 6, rx = 54 - layer * 6, ry = 13;
                part(cr_, [&] {
                    constexpr int kScallops = 9;
                    cairo_move_to(cr_, -rx, y);
                    cairo_curve_to(cr_, -rx * 0.6, y - ry * 1.4, rx * 0.6, y - ry * 1.4, rx, y);
                    for (int i = kScallops; i > 0; --i) {
                        // The hem is walked from right to left in nine equal scallops. With rx =
                        // 54 each is 12 wide: the first goes from 54 to 42 and the last ends at
                        // -54, where the path began.
                        double x0 = -rx + 2 * rx * i / kScallops, x1 = -rx + 2 * rx * (i - 1) / kScallops;
                        cairo_curve_to(cr_, x0, y + ry, x1, y + ry, x1, y);
                    }
                    cairo_close_path(cr_);
                }, layer == 0 ? P_.outfitColour.mix(kWhite, 0.35) : P_.outfitColour.mix(kWhite, 0.15));
            }
            break;
        case Outfit::Leopard:
            part(cr_, [&] {
                cairo_move_to(cr_, -wB_ - 2, bt - 16);
                cairo_line_to(cr_, wB_ + 2, bt - 16);
                // Nine points from right to left make the ragged hem: odd ones hang to bt + 6 and
                // even ones stop at bt - 2. The piece is 2 units wider than the body on each side.
                for (int i = 0; i <= 8; ++i) {
                    double xx = wB_ + 2 - (2 * wB_ + 4) * i / 8.0;
                    cairo_line_to(cr_, xx, bt + (i % 2 ? 6 : -2));
                }
                cairo_close_path(cr_);
            }, kLeopard, [&] {
                for (int i = 0; i < 5; ++i) {
                    ellipse(cr_, -wB_ + 10 + i * wB_ * 0.45, bt - 8 + (i % 2) * 4, 4, 3);
                    fillPath(cr_, kLeopardSpot);
                }
            });
            break;
        default: break;
        }
    }

    void torsoMarks(double midY, double hgt) {
        const double b = L_.build;
        switch (L_.pattern) {
        case Coat::Tabby:
            // Three stripes per side, at 32, 54 and 76 percent of the height. They start at 52 *
            // b, outside the body, so the clip makes them run in from the edge.
            for (int s = -1; s <= 1; s += 2)
                for (int i = 0; i < 3; ++i) {
                    double y = top_ + hgt * (0.32 + 0.22 * i);
                    line(cr_, {s * 52.0 * b, y - 4}, {s * 30.0 * b, y + 2}, L_.coat2, 6);
                }
            break;
        case Coat::Calico:
            ellipse(cr_, -36 * b, midY - 8, 24, 28);
            fillPath(cr_, L_.coat2);
            ellipse(cr_, 38 * b, midY + 18, 20, 22);
            fillPath(cr_, L_.coat3);
            break;
        case Coat::Tortie:
            // The modulo scatters the patches without a random source, so repeated frames of one
            // cat match. For i = 0 to 4, x is -40, -3, 34, -9 and 28 before scaling by build,
            // while y steps down evenly and the two patch colours alternate.
            for (int i = 0; i < 7; ++i) {
                double x = ((i * 37) % 80 - 40) * b;
                double y = top_ + hgt * (0.1 + 0.12 * i);
                ellipse(cr_, x, y, 14, 10);
                fillPath(cr_, i % 2 ? L_.coat3 : L_.coat2);
            }
            break;
        case Coat::Spots:
            for (V p : {V{-30, -0.15}, V{34, 0.05}, V{-38, 0.35}, V{26, 0.45}, V{-14, 0.7}}) {
                // The second number is rescaled into the torso: -0.15 becomes 18 percent of the
                // height and 0.7 becomes 86 percent.
                circle(cr_, p.x * b, top_ + hgt * (0.3 + p.y * 0.8), 8);
                fillPath(cr_, L_.coat2);
            }
            break;
        case Coat::Saddle:
            // The centres lie 6 units outside the base width, so of the 22-unit radius at most 16
            // show as dark flanks on either side of the belly.
            ellipse(cr_, -wB_ - 6, midY, 22, hgt * 0.55);
            fillPath(cr_, L_.coat2);
            ellipse(cr_, wB_ + 6, midY, 22, hgt * 0.55);
            fillPath(cr_, L_.coat2);
            break;
        case Coat::Cow:
            ellipse(cr_, -30 * b, top_ + hgt * 0.35, 22, 18);
            fillPath(cr_, L_.coat2);
            ellipse(cr_, 36 * b, top_ + hgt * 0.78, 18, 14);
            fillPath(cr_, L_.coat2);
            break;
        default: break;
        }
    }

    void arm(V shoulder, V paw, int s) {
        // The limb is a capsule from shoulder to paw with the paw drawn over its end. Sleeve and
        // stripe are painted as markings, so they are cut to the limb's outline and cannot spill
        // onto the chest.
        part(cr_, [&] { capsulePath(cr_, shoulder, paw, 10); }, limbColour(), [&] {
            if (P_.outfit == Outfit::Suit || P_.outfit == Outfit::Jersey) {
                // Sleeves down to the wrist.
                V m = {shoulder.x * 0.25 + paw.x * 0.75, shoulder.y * 0.25 + paw.y * 0.75};
                // The sleeve is wider than the arm, 13 against 10, and starts 12 units above the
                // shoulder, so after clipping it fills the arm up to m, three quarters of the way
                // down. The stroked circle then leaves curved cuff lines across the limb.
                capsulePath(cr_, {shoulder.x, shoulder.y - 12}, m, 13);
                fillPath(cr_, P_.outfit == Outfit::Suit ? kShirt : P_.outfitColour);
                circle(cr_, m.x, m.y, 13);
                strokeWith(cr_, kInk, kDetail);
            } else if (L_.pattern == Coat::Tabby) {
                V m = {(shoulder.x * 0.4 + paw.x * 0.6), (shoulder.y * 0.4 + paw.y * 0.6)};
                double ang = std::atan2(paw.y - shoulder.y, paw.x - shoulder.x) + kPi / 2;
                line(cr_, {m.x - std::cos(ang) * 12, m.y - std::sin(ang) * 12},
                     {m.x + std::cos(ang) * 12, m.y + std::sin(ang) * 12}, L_.coat2, 5);
            }
        });
        // Paws are modelled hanging down, so 90 degrees is subtracted from the arm's direction. An
        // arm pointing straight down has direction 90 and leaves the paw unturned; one pointing
        // straight up gives -180, and the toes point up.
        double ang = std::atan2(paw.y - shoulder.y, paw.x - shoulder.x) * 180 / kPi - 90;
        pawAt(paw, ang, s);
    }

public:
    // Draws in a space centred on the paw, with the toes on the positive y side before rotation.
    // It is public because a single paw can be drawn without a cat; of the Painter's state it
    // reads just the context and the coat through pawColour().
    void pawAt(V at, double angleDeg, int) {
        cairo_save(cr_);
        cairo_translate(cr_, at.x, at.y);
        cairo_rotate(cr_, rad(angleDeg));
        part(cr_, [&] { ellipse(cr_, 0, 0, 11.5, 9); }, pawColour(), [&] {
            for (int i = -1; i <= 1; i += 2) line(cr_, {i * 3.5, 2}, {i * 3.5, 7}, shade(pawColour(), 0.35), 2.5);
        });
        cairo_restore(cr_);
    }

private:
    // ---- side views ----------------------------------------------------------------------
    void paintWalk() {
        // Side view walking towards positive x, from back to front: tail, far legs, body, near
        // legs, neckwear and head. Hips follow the body anchor but foot positions do not, so a
        // shift of the body moves it over the feet.
        const double s = P_.step;
        const double bx = body_.x, by = body_.y;
        // Tail behind everything.
        const double sw = P_.tail;
        // A thick tail is kept 7 units further in, to make up for its greater width beyond the
        // centre line.
        const double in = (L_.fluffy || L_.tail == Tail::Fluffy) ? 7 : 0;
        V t0 = {bx - 40, by - 8}, t1 = {bx - 62 + in, by - 8}, t2 = {bx - 66 + in + 3 * sw, by - 46},
          t3 = {bx - 52 + in + 8 * sw, by - 66};
        // Both variants replace the last two points, dropping the inward shift and the sway, so
        // short and curled tails hold still in this stance.
        if (L_.tail == Tail::Short) {
            t3 = {bx - 62, by - 26};
            t2 = {bx - 66, by - 16};
        } else if (L_.tail == Tail::Curl) {
            t2 = {bx - 84, by - 56};
            t3 = {bx - 56, by - 74};
        }
        tailShape(t0, t1, t2, t3);
        // Far legs, a shade darker.
        sideLeg({bx + 20, by + 8}, 22 - 13 * s, true);
        sideLeg({bx - 30, by + 8}, -34 + 13 * s, true);
        // Body.
        part(cr_, [&] { ellipse(cr_, bx, by, 48, 26 * L_.build); }, L_.coat, [&] {
            sideMarks(bx, by);
            ellipse(cr_, bx + 4, by + 18 * L_.build, 34, 12);
            fillPath(cr_, L_.belly);
        });
        sideLeg({bx + 28, by + 10}, 32 + 13 * s, false);
        sideLeg({bx - 22, by + 10}, -24 - 13 * s, false);
        if (!P_.hideWear) neckWear(false);
        paintHead();
        if (!P_.hideWear) neckWear(true);
    }

    void sideLeg(V hip, double footX, bool far) {
        // The far pair is mixed 15 percent towards ink, which separates it from the near pair
        // without another palette entry. The foot is drawn over the limb and 3 units ahead of it,
        // so it points in the walking direction.
        Rgba c = far ? shade(limbColour(), 0.15) : limbColour();
        Rgba pc = far ? shade(pawColour(), 0.15) : pawColour();
        V foot = {footX, -2 - 7};
        part(cr_, [&] { capsulePath(cr_, hip, {foot.x, foot.y - 3}, 10); }, c, [&] {
            if (L_.pattern == Coat::Tabby) line(cr_, {hip.x - 11, -30}, {hip.x + 11, -30}, shade(L_.coat2, far ? 0.15 : 0), 5);
        });
        part(cr_, [&] { ellipse(cr_, foot.x + 3, foot.y, 13, 7); }, pc);
    }

    void sideMarks(double bx, double by) {
        // Shared by the walking and lying bodies, with positions relative to the centre passed in.
        // The marks may run past the body, because the caller runs this inside the clip of part().
        // Patterns without marks on the flank fall through to the default.
        switch (L_.pattern) {
        case Coat::Tabby:
            for (int i = 0; i < 4; ++i) {
                double x = bx - 30 + 18 * i;
                line(cr_, {x, by - 30}, {x + 4, by - 8}, L_.coat2, 6);
            }
            break;
        case Coat::Calico:
            ellipse(cr_, bx - 22, by - 14, 24, 18);
            fillPath(cr_, L_.coat2);
            ellipse(cr_, bx + 18, by - 18, 16, 14);
            fillPath(cr_, L_.coat3);
            break;
        case Coat::Tortie:
            for (int i = 0; i < 6; ++i) {
                // The rows come from (i * 7) % 3, which gives 0, 1, 2, 0, 1, 2, so neighbouring
                // patches sit 0, 8 or 16 units down and overlap unevenly, the same way in each
                // frame.
                ellipse(cr_, bx - 36 + 14 * i, by - 12 + ((i * 7) % 3) * 8, 10, 8);
                fillPath(cr_, i % 2 ? L_.coat3 : L_.coat2);
            }
            break;
        case Coat::Spots:
            for (V p : {V{-28, -10}, V{-6, -16}, V{18, -8}, V{-16, 6}, V{30, -18}}) {
                circle(cr_, bx + p.x, by + p.y, 6.5);
                fillPath(cr_, L_.coat2);
            }
            break;
        case Coat::Saddle:
            ellipse(cr_, bx, by - 22, 52, 22);
            fillPath(cr_, L_.coat2);
            break;
        case Coat::Cow:
            ellipse(cr_, bx - 18, by - 10, 20, 16);
            fillPath(cr_, L_.coat2);
            ellipse(cr_, bx + 26, by - 16, 12, 10);
            fillPath(cr_, L_.coat2);
            break;
        default: break;
        }
    }

    void paintLie() {
        // Order: tail, loaf, folded hind leg and its paw, neckwear and head, and last the front
        // paws. Leg and paws use the offsets of the loaf, but the paws' height is tied to the
        // ground and does not breathe.
        const double bx = body_.x, by = body_.y;
        const double sw = P_.tail;
        // Height of the tail's second control point above the ground. A fluffy tail is up to about
        // 27.5 wide against 15 for a plain one, so its centre line has to run higher to keep the
        // underside off the ground.
        const double lift = (L_.fluffy || L_.tail == Tail::Fluffy) ? 17 : 11;
        // The tail lies close behind the hip and curls up along it, so a lying cat is no
        // wider than a sitting one is tall.
        tailShape({bx - 58, by + 4}, {bx - 78, -lift}, {bx - 86, -lift - 16},
                  {bx - 74 + 5 * sw, -lift - 40 - 5 * sw});
        part(cr_, [&] { ellipse(cr_, bx, by, 72, lieRy_); }, L_.coat, [&] {
            // The marks are shifted down by 6 because the lying body is a larger ellipse than the
            // walking one they are also used for.
            sideMarks(bx, by + 6);
            ellipse(cr_, bx + 10, by + 20, 52, 10);
            fillPath(cr_, L_.belly);
        });
        // The folded hind leg.
        part(cr_, [&] { ellipse(cr_, bx - 40, by + 6, 24, 19); }, limbColour(), [&] {
            if (L_.pattern == Coat::Tabby) line(cr_, {bx - 44, by - 14}, {bx - 36, by + 2}, L_.coat2, 6);
        });
        part(cr_, [&] { ellipse(cr_, bx - 24, -2 - 7, 14, 7); }, pawColour());
        if (!P_.hideWear) neckWear(false);
        paintHead();
        if (!P_.hideWear) neckWear(true);
        // The front paws come after the head and neckwear, so a hanging scarf end or a lowered
        // head falls behind them.
        part(cr_, [&] { ellipse(cr_, bx + 44, -2 - 8, 14, 8); }, pawColour());
        part(cr_, [&] { ellipse(cr_, bx + 72, -2 - 8, 14, 8); }, pawColour());
    }

    // ---- head ----------------------------------------------------------------------------
    void headPath() {
        // Builds the head around the origin of head space as a rounded, slightly boxy oval. It
        // reads H_, so a costume does not alter it, and it only appends a path; both the head
        // itself and the pig hood use it.
        const double rx = 48, ry = 38;
        const bool fluffy = H_.fluffy;
        constexpr int kN = 120;
        for (int i = 0; i <= kN; ++i) {
            double th = 2 * kPi * i / kN;
            double c = std::cos(th), s = std::sin(th);
            // The exponent 2 / 2.5 = 0.8 squares the ellipse off: at 45 degrees x is about 36.4
            // instead of 33.9. The power is taken of the absolute value and the sign put back,
            // since a negative base with this exponent would give NaN.
            double x = rx * (c < 0 ? -1 : 1) * std::pow(std::abs(c), 2 / 2.5);
            double y = ry * (s < 0 ? -1 : 1) * std::pow(std::abs(s), 2 / 2.5);
            // Positive s is the lower half, because y grows downwards. It is flattened by 5
            // percent, so the chin lies at 36.1 and not 38.
            if (s > 0) {
                y *= 0.95;
                x *= 1 + 0.04 * s;  // cheeks a touch wider than the brow
            }
            if (fluffy) {
                // Three tufts on each cheek.
                double deg = th * 180 / kPi;
                // A triangle wave that rises from 0 to 1 and back three times between the two
                // angles and is 0 elsewhere. Over 5 to 60 degrees each tuft covers about 18.3
                // degrees, with the first peak near 14.2.
                auto tuft = [](double d, double from, double to) {
                    if (d < from || d > to) return 0.0;
                    double u = (d - from) / (to - from) * 3;
                    return 1 - std::abs(2 * (u - std::floor(u)) - 1);
                };
                // The two ranges mirror each other about the vertical axis and lie in the lower
                // half. A peak pushes the outline out by 9 percent in x and 5 percent in y, and
                // the zero ends join it to the smooth parts without a step.
                double k = tuft(deg, 5, 60) + tuft(deg, 120, 175);
                x *= 1 + 0.09 * k;
                y *= 1 + 0.05 * k;
            }
            if (i == 0) cairo_move_to(cr_, x, y); else cairo_line_to(cr_, x, y);
        }
        cairo_close_path(cr_);
    }

    void paintHead() {
        // Moves the origin to the head's centre and turns it, so ears, marks, face, hood and
        // headwear use coordinates relative to the head. The public enterHeadSpace() applies the
        // same translate and rotate in the same order; the two have to stay in step.
        cairo_save(cr_);
        cairo_translate(cr_, head_.x, head_.y);
        cairo_rotate(cr_, rad(P_.headTilt));
        // Only these two hats hide the ears. Others are drawn over the head later with the ears
        // still showing. With hideWear set the ears come back, as no hat will be there to cover
        // them.
        const bool hatCoversEars = !P_.hideWear && (H_.wear == Wear::Beanie || H_.wear == Wear::Helmet);
        // Upright ears go behind the head, which covers their bases. Folded ears lie on the
        // forehead and so are drawn after it.
        if (H_.ears != Ears::Folded && !hatCoversEars) {
            ear(-1);
            ear(1);
        }
        part(cr_, [&] { headPath(); }, H_.coat, [&] { headMarks(); });
        if (H_.ears == Ears::Folded && !hatCoversEars) {
            foldedEar(-1);
            foldedEar(1);
        }
        // The face goes on after the ears and head marks, then the hood, whose opening frames it,
        // and headwear last so that it can lie over the rest.
        paintFace();
        if (P_.outfit == Outfit::Pig) pigHood();
        if (!P_.hideWear) headWear();
        cairo_restore(cr_);
    }

    void pigHood() {
        // The hood: the head's outline grown a little, with an oval opening for the face.
        auto hood = [&] {
            // The scale applies while the points are added and is undone before stroking, so the
            // outline grows but the line width does not. cairo keeps path points already
            // transformed, which is why they survive the restore.
            cairo_save(cr_);
            cairo_scale(cr_, 1.1, 1.12);
            headPath();
            cairo_restore(cr_);
            ellipse(cr_, face_, 8, 39, 29);
        };
        // With the even-odd rule the oval inside the grown head outline becomes a hole, so one
        // fill makes a ring and the face stays visible. The opening is 39 wide to each side and
        // the whiskers reach 43, so their tips end up under the hood.
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(cr_);
        hood();
        setColor(cr_, kPigPink);
        cairo_fill_preserve(cr_);
        strokeWith(cr_, kInk, kLine);
        // The rule has to go back before the ears and snout: it would still apply to the fills and
        // clips that follow in this head.
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        // Floppy pig ears on the hood.
        for (int s = -1; s <= 1; s += 2) {
            part(cr_, [&] {
                cairo_move_to(cr_, s * 14.0, -40);
                cairo_curve_to(cr_, s * 30.0, -56, s * 50.0, -52, s * 58.0, -34);
                cairo_curve_to(cr_, s * 50.0, -30, s * 42.0, -26, s * 36.0, -20);
                cairo_curve_to(cr_, s * 32.0, -30, s * 24.0, -36, s * 14.0, -40);
                cairo_close_path(cr_);
            }, kPigPink, [&] {
                polyPath(cr_, {{s * 24.0, -40}, {s * 46.0, -44}, {s * 38.0, -30}});
                fillPath(cr_, hex(0xf48fab));
            });
        }
        // The snout over the cat's nose.
        part(cr_, [&] { ellipse(cr_, face_, 14, 13, 9.5); }, hex(0xf7a3ba), [&] {
            ellipse(cr_, face_ - 4.5, 14, 2.6, 3.6);
            fillPath(cr_, hex(0xc25f7e));
            ellipse(cr_, face_ + 4.5, 14, 2.6, 3.6);
            fillPath(cr_, hex(0xc25f7e));
        });
    }

    // The ears take the dark colour on patterns whose marks reach the top of the head. H_ is used,
    // so they keep the cat's own colour inside a costume.
    Rgba earColour() const {
        if (H_.pattern == Coat::Points || H_.pattern == Coat::Saddle) return H_.coat2;
        if (H_.pattern == Coat::Calico) return H_.coat2;
        return H_.coat;
    }

    void ear(int s) {
        // Ears turn with the head by 40 percent of the face's shift, which suggests depth: a face
        // moved by 5 moves the ears by 2.
        const double f = face_ * 0.4;
        cairo_save(cr_);
        double pivotX = s * 30 + f, pivotY = -24;
        // Moving to the pivot, rotating and moving back turns the ear about its base, so it stays
        // joined to the head.
        cairo_translate(cr_, pivotX, pivotY);
        // Just the ear on the positive x side twitches, by 14 degrees for an earTwitch of 1; the
        // other gets a rotation of 0.
        double tw = s > 0 ? P_.earTwitch * 14 : 0;
        cairo_rotate(cr_, rad(s * tw));
        cairo_translate(cr_, -pivotX, -pivotY);
        const Rgba inner = H_.pattern == Coat::Points ? shade(H_.coat2, 0.1).mix(kEarPink, 0.3) : kEarPink;
        switch (H_.ears) {
        case Ears::Round:
            part(cr_, [&] { circle(cr_, s * 31 + f, -30, 15); }, earColour());
            circle(cr_, s * 31 + f, -29, 7.5);
            fillPath(cr_, inner);
            break;
        case Ears::Big:
            part(cr_, [&] { polyPath(cr_, {{s * 8 + f, -32}, {s * 45 + f, -64}, {s * 52 + f, -6}}); }, earColour());
            polyPath(cr_, {{s * 18 + f, -30}, {s * 43 + f, -53}, {s * 46 + f, -16}});
            fillPath(cr_, inner);
            break;
        // The pointed ear is also the fallback shape, and the tufted one adds two fine hairs at
        // its tip.
        case Ears::Pointy:
        case Ears::Tufted:
        default:
            part(cr_, [&] { polyPath(cr_, {{s * 10 + f, -33}, {s * 38 + f, -56}, {s * 47 + f, -10}}); }, earColour());
            polyPath(cr_, {{s * 19 + f, -31}, {s * 37 + f, -46}, {s * 42 + f, -18}});
            fillPath(cr_, inner);
            if (H_.ears == Ears::Tufted) {
                line(cr_, {s * 38 + f, -56}, {s * 36 + f, -66}, kInk, kDetail);
                line(cr_, {s * 38 + f, -56}, {s * 43 + f, -64}, kInk, kDetail);
            }
            break;
        }
        cairo_restore(cr_);
    }

    void foldedEar(int s) {
        const double f = face_ * 0.4;
        part(cr_, [&] {
            cairo_move_to(cr_, s * 12 + f, -34);
            cairo_curve_to(cr_, s * 26 + f, -44, s * 40 + f, -38, s * 42 + f, -26);
            cairo_curve_to(cr_, s * 34 + f, -22, s * 22 + f, -24, s * 12 + f, -34);
            cairo_close_path(cr_);
        }, earColour());
    }

    void headMarks() {
        // Runs inside the head's clip, so marks may be drawn well past the edge. Most are shifted
        // by f so that they turn with the face.
        const double f = face_;
        switch (H_.pattern) {
        case Coat::Tabby:
            // Three forehead stripes that converge, from 10 apart at the top to 6 at the lower
            // end. The middle one reaches down to y = -24, and its neighbours end at -21.
            for (int i = -1; i <= 1; ++i) line(cr_, {f + i * 10.0, -40}, {f + i * 6.0, -24.0 + std::abs(i) * 3}, H_.coat2, 6);
            for (int s = -1; s <= 1; s += 2) {
                // The cheek stripes start at 50, outside the head's half-width of 48, and their
                // inner ends follow 30 percent of the face's turn.
                line(cr_, {s * 50.0, -4}, {s * 36.0 + f * 0.3, -1}, H_.coat2, 5.5);
                line(cr_, {s * 50.0, 8}, {s * 38.0 + f * 0.3, 8}, H_.coat2, 5.5);
            }
            break;
        case Coat::Calico:
            ellipse(cr_, -30 + f, -22, 28, 22);
            fillPath(cr_, H_.coat2);
            ellipse(cr_, 34 + f, -28, 22, 16);
            fillPath(cr_, H_.coat3);
            break;
        case Coat::Tortie:
            {
                int k = 0;
                for (V p : {V{-26, -24}, V{8, -32}, V{32, -14}, V{-38, 2}, V{22, -30}}) {
                    ellipse(cr_, p.x + f, p.y, 14, 11);
                    // k counts patches so that the two colours alternate, starting with coat2; the
                    // post-increment reads the old value.
                    fillPath(cr_, k++ % 2 ? H_.coat3 : H_.coat2);
                }
            }
            break;
        case Coat::Spots:
            for (V p : {V{-22, -26}, V{14, -32}, V{32, -16}, V{-38, -8}}) {
                circle(cr_, p.x + f, p.y, 7);
                fillPath(cr_, H_.coat2);
            }
            break;
        case Coat::Points:
            ellipse(cr_, f, 9, 31, 25);
            fillPath(cr_, H_.coat2);
            break;
        case Coat::Saddle:
            ellipse(cr_, f, -44, 62, 36);
            fillPath(cr_, H_.coat2);
            break;
        case Coat::Cow:
            cairo_move_to(cr_, 10 + f, -40);
            cairo_curve_to(cr_, 30 + f, -44, 52 + f, -20, 44 + f, 4);
            cairo_curve_to(cr_, 34 + f, 12, 14 + f, 4, 10 + f, -12);
            cairo_curve_to(cr_, 6 + f, -22, 0 + f, -34, 10 + f, -40);
            fillPath(cr_, H_.coat2);
            break;
        case Coat::Tuxedo:
            // The white blaze up the nose.
            polyPath(cr_, {{f - 10, 4}, {f, -26}, {f + 10, 4}});
            fillPath(cr_, H_.belly);
            break;
        default: break;
        }
        // The pale muzzle goes over the other marks so that nose and mouth have a plain ground.
        // The pointed coat skips it, as it would wipe out the middle of the dark mask.
        if (H_.pattern != Coat::Points) {
            ellipse(cr_, f, 15, 21, 14);
            fillPath(cr_, H_.belly);
        }
    }

    void eye(double x, double y, Eyes e, int s) {
        // x and y are the eye's centre, and s is -1 for the left eye and 1 for the right, to
        // mirror slanted shapes. Closed and squinting eyes are single strokes that return early;
        // the rest are built up in layers below.
        const double w = (e == Eyes::Wide) ? 1.15 : 1.0;
        switch (e) {
        case Eyes::Blink:
            cairo_move_to(cr_, x - 8, y + 1);
            cairo_curve_to(cr_, x - 4, y + 5, x + 4, y + 5, x + 8, y + 1);
            strokeWith(cr_, kInk, kDetail);
            return;
        case Eyes::Happy:
            cairo_move_to(cr_, x - 8, y + 3);
            cairo_curve_to(cr_, x - 5, y - 6, x + 5, y - 6, x + 8, y + 3);
            strokeWith(cr_, kInk, kDetail);
            return;
        case Eyes::Squint:
            cairo_move_to(cr_, x - s * 7, y - 6);
            cairo_line_to(cr_, x + s * 6, y);
            cairo_line_to(cr_, x - s * 7, y + 6);
            strokeWith(cr_, kInk, kDetail);
            return;
        default: break;
        }
        // Dark rim, iris, pupil and highlight, each over the last. For look = 1 the iris shifts by
        // 1.5, the pupil by 2 and the highlight by 1, so the pupil leads the glance while the rim
        // stays put.
        ellipse(cr_, x, y, 8.5 * w, 10.5 * w);
        fillPath(cr_, kPupil);
        ellipse(cr_, x + P_.look * 1.5, y + 1.5, 6.2 * w, 7.2 * w);
        fillPath(cr_, H_.eye);
        ellipse(cr_, x + P_.look * 2, y + 1.5, 3.4 * w, 5.6 * w);
        fillPath(cr_, kPupil);
        circle(cr_, x - 2.6 + P_.look, y - 4, 2.9 * w);
        fillPath(cr_, kWhite);
        if (H_.eyeShape == EyeShape::Sparkle || e == Eyes::Wide) {
            circle(cr_, x + 3 + P_.look, y + 4, 1.6);
            fillPath(cr_, kWhite);
        }
        // Drooping lids come from the pose or from the cat's own eye shape, and take precedence
        // over the sharp lid.
        bool lid = e == Eyes::Half || H_.eyeShape == EyeShape::Sleepy;
        if (lid) {
            cairo_save(cr_);
            // The clip keeps the part above y - 1, and the fur-coloured ellipse is a little larger
            // than a normal eye so no rim shows around it. The line at y - 1 then draws the lid's
            // edge over the cut.
            cairo_rectangle(cr_, x - 12, y - 14, 24, 13);
            cairo_clip(cr_);
            ellipse(cr_, x, y, 9.5, 11.5);
            // On a pointed coat the eyes lie in the dark mask, so the lid has to take that colour
            // instead of the coat's.
            fillPath(cr_, H_.pattern == Coat::Points ? H_.coat2 : H_.coat);
            cairo_restore(cr_);
            line(cr_, {x - 9, y - 1}, {x + 9, y - 1}, kInk, kDetail);
        } else if (H_.eyeShape == EyeShape::Sharp) {
            cairo_save(cr_);
            cairo_move_to(cr_, x - 12, y - 14);
            cairo_line_to(cr_, x + 12, y - 14);
            // The lower edge slopes down towards the nose. For the right eye, s = 1, it runs from
            // y at the inner side to y - 8 at the outer side, and s = -1 mirrors this for the
            // left.
            cairo_line_to(cr_, x + 12, y - 4 - s * 4);
            cairo_line_to(cr_, x - 12, y - 4 + s * 4);
            cairo_close_path(cr_);
            fillPath(cr_, H_.pattern == Coat::Points ? H_.coat2 : H_.coat);
            cairo_restore(cr_);
            line(cr_, {x - 9, y - 4 + s * 3.5}, {x + 9, y - 4 - s * 3.5}, kInk, kDetail);
        }
    }

    void paintFace() {
        // Features are placed from f, so a turned head slides eyes, nose, mouth and whiskers
        // together across an outline that stays put.
        const double f = face_;
        Eyes ea = P_.eyes, eb = P_.eyes;
        // A wink is split into an open left eye and a happy right one, so eye() is not handed the
        // Wink value.
        if (P_.eyes == Eyes::Wink) {
            ea = Eyes::Open;
            eb = Eyes::Happy;
        }
        eye(f - 18, 0, ea, -1);
        eye(f + 18, 0, eb, 1);
        if (P_.blush) {
            ellipse(cr_, f - 31, 13, 8, 5);
            fillPath(cr_, kBlush);
            ellipse(cr_, f + 31, 13, 8, 5);
            fillPath(cr_, kBlush);
        }
        // Nose.
        cairo_move_to(cr_, f - 5, 8);
        cairo_curve_to(cr_, f - 5, 6, f + 5, 6, f + 5, 8);
        cairo_curve_to(cr_, f + 4, 11, f + 1, 13, f, 13);
        cairo_curve_to(cr_, f - 1, 13, f - 4, 11, f - 5, 8);
        fillPath(cr_, kNose);
        // Mouth.
        switch (P_.mouth) {
        case Mouth::Open:
        case Mouth::Oh:
            ellipse(cr_, f, 20, P_.mouth == Mouth::Oh ? 4.5 : 6.5, P_.mouth == Mouth::Oh ? 4.5 : 5.5);
            setColor(cr_, hex(0xd9607a));
            cairo_fill_preserve(cr_);
            strokeWith(cr_, kInk, kDetail * 0.8);
            break;
        case Mouth::Grin:
            cairo_move_to(cr_, f - 9, 15);
            cairo_curve_to(cr_, f - 6, 25, f + 6, 25, f + 9, 15);
            cairo_close_path(cr_);
            setColor(cr_, hex(0xd9607a));
            cairo_fill_preserve(cr_);
            strokeWith(cr_, kInk, kDetail * 0.8);
            break;
        case Mouth::Flat:
            line(cr_, {f - 5, 18}, {f + 5, 18}, kInk, kDetail);
            break;
        case Mouth::Smile:
        default:
            // Two curves start from the foot of the nose at (f, 13). The second cairo_move_to
            // begins a new sub-path, so one stroke draws both halves.
            cairo_move_to(cr_, f, 13);
            cairo_curve_to(cr_, f, 18, f - 7, 19, f - 8, 15);
            cairo_move_to(cr_, f, 13);
            cairo_curve_to(cr_, f, 18, f + 7, 19, f + 8, 15);
            strokeWith(cr_, kInk, kDetail);
            break;
        }
        // Whiskers.
        for (int s = -1; s <= 1; s += 2) {
            // Drawn last in the face, so the whiskers lie over cheek marks and blush. They start
            // at 27 from the middle and end past the muzzle.
            line(cr_, {f + s * 27.0, 10}, {f + s * 43.0, 7}, shade(kInk, 0), kDetail * 0.7);
            line(cr_, {f + s * 27.0, 15}, {f + s * 42.0, 17}, shade(kInk, 0), kDetail * 0.7);
        }
    }

    // ---- accessories ---------------------------------------------------------------------
    V neck() const { return {head_.x, head_.y + 35}; }

    void neckWear(bool front) {
        // Called twice per cat, with front false before the head and true after it. It works in
        // body space from a point 35 below the head's centre, so neckwear follows the head's
        // position but not its tilt. Wear that belongs on the head falls to the default and draws
        // nothing here.
        const V n = neck();
        const Rgba a = L_.wear1, b = L_.wear2;
        switch (L_.wear) {
        case Wear::Bell:
        case Wear::HeartPendant:
        case Wear::Lantern:
            // The band is drawn in the pass behind the head, so the chin overlaps its upper edge.
            // The pendant alone is drawn in the front pass.
            if (!front) {
                part(cr_, [&] { capsulePath(cr_, {n.x - 26, n.y}, {n.x + 26, n.y}, 5); }, a);
                return;
            }
            if (L_.wear == Wear::Bell) {
                part(cr_, [&] { circle(cr_, n.x, n.y + 9, 8); }, b, [&] {
                    line(cr_, {n.x - 8, n.y + 9}, {n.x + 8, n.y + 9}, shade(b, 0.3), 2.5);
                });
                circle(cr_, n.x, n.y + 13, 2);
                fillPath(cr_, kInk);
            } else if (L_.wear == Wear::HeartPendant) {
                heartPath(n.x, n.y + 11, 17);
                setColor(cr_, b);
                cairo_fill_preserve(cr_);
                strokeWith(cr_, kInk, kLine);
            } else {
                // A small paper lantern with its glow.
                circle(cr_, n.x, n.y + 16, 20);
                fillPath(cr_, b.withAlpha(0.3));
                part(cr_, [&] { ellipse(cr_, n.x, n.y + 16, 10, 12); }, b, [&] {
                    line(cr_, {n.x - 12, n.y + 12}, {n.x + 12, n.y + 12}, shade(b, 0.25), 2);
                    line(cr_, {n.x - 12, n.y + 20}, {n.x + 12, n.y + 20}, shade(b, 0.25), 2);
                });
                part(cr_, [&] { cairo_rectangle(cr_, n.x - 5, n.y + 2, 10, 4); }, a);
            }
            return;
        case Wear::Scarf:
            if (!front) {
                part(cr_, [&] { capsulePath(cr_, {n.x - 32, n.y - 2}, {n.x + 32, n.y - 2}, 9); }, a, [&] {
                    for (int i = -2; i <= 2; ++i) line(cr_, {n.x + i * 13.0, n.y - 12}, {n.x + i * 13.0, n.y + 8}, b, 4);
                });
                return;
            }
            part(cr_, [&] {
                // The hanging end is drawn in front, while the wrap goes behind the head in the
                // first pass. The width function returns a constant 14, so this ribbon does not
                // taper.
                ribbonPath(cr_, {n.x + 18, n.y}, {n.x + 24, n.y + 12}, {n.x + 22, n.y + 22}, {n.x + 28, n.y + 34},
                           [](double) { return 14.0; });
            }, a, [&] { line(cr_, {n.x + 10, n.y + 24}, {n.x + 40, n.y + 20}, b, 4); });
            return;
        case Wear::Bowtie:
            // This lies wholly in front of the chest, so the first pass has nothing to do; without
            // the early return it would be drawn twice.
            if (!front) return;
            part(cr_, [&] { polyPath(cr_, {{n.x, n.y + 4}, {n.x - 17, n.y - 6}, {n.x - 17, n.y + 14}}); }, a);
            part(cr_, [&] { polyPath(cr_, {{n.x, n.y + 4}, {n.x + 17, n.y - 6}, {n.x + 17, n.y + 14}}); }, a);
            part(cr_, [&] { circle(cr_, n.x, n.y + 4, 5); }, b);
            return;
        case Wear::Bandana:
            if (!front) return;
            part(cr_, [&] {
                cairo_move_to(cr_, n.x - 30, n.y - 4);
                cairo_curve_to(cr_, n.x - 10, n.y + 2, n.x + 10, n.y + 2, n.x + 30, n.y - 4);
                cairo_line_to(cr_, n.x, n.y + 26);
                cairo_close_path(cr_);
            }, a, [&] {
                for (V p : {V{-12, 4}, V{10, 4}, V{0, 14}}) {
                    circle(cr_, n.x + p.x, n.y + p.y, 2.5);
                    fillPath(cr_, b);
                }
            });
            return;
        case Wear::Pearls:
            if (!front) return;
            // Nine beads hang along a cosine: the middle one is at n.y + 10 and the end ones at
            // n.y + 4. They are 8 across but 6.5 apart, so each overlaps the one before it.
            for (int i = -4; i <= 4; ++i) {
                double x = n.x + i * 6.5;
                double y = n.y + 4 + 6 * std::cos(i / 4.0 * kPi / 2);
                part(cr_, [&] { circle(cr_, x, y, 4); }, a);
            }
            return;
        default: return;
        }
    }

    // Appends a closed heart; s is half of size and scales all offsets. For size 17 the point lies
    // 7.65 below cy and the notch 3.4 above it. Filling and stroking are left to the caller.
    void heartPath(double cx, double cy, double size) {
        const double s = size / 2;
        cairo_move_to(cr_, cx, cy + s * 0.9);
        cairo_curve_to(cr_, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.1, cx, cy - s * 0.4);
        cairo_curve_to(cr_, cx + s * 0.9, cy - s * 1.1, cx + s * 1.3, cy, cx, cy + s * 0.9);
        cairo_close_path(cr_);
    }

    // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The -90 puts
    // the first point straight up, and rotDeg turns the star clockwise on screen from there.
    void starPath(double cx, double cy, double outer, double inner, double rotDeg = 0) {
        for (int i = 0; i < 10; ++i) {
            double r = i % 2 ? inner : outer;
            double a = rad(rotDeg - 90 + i * 36);
            double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (i == 0) cairo_move_to(cr_, x, y); else cairo_line_to(cr_, x, y);
        }
        cairo_close_path(cr_);
    }

    // Five petals at 72-degree steps, the first pointing up, then the centre on top to hide where
    // they meet. For r = 8 the petals have radius 6 and the centre 4.4.
    void flowerAt(double cx, double cy, double r, const Rgba& petal, const Rgba& centre) {
        for (int i = 0; i < 5; ++i) {
            double a = rad(i * 72 - 90);
            part(cr_, [&] { circle(cr_, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.75); }, petal);
        }
        part(cr_, [&] { circle(cr_, cx, cy, r * 0.55); }, centre);
    }

    // Runs in head space, after the face. Items worn on the face are shifted by f, and those among
    // the ears by the smaller e; hats that wrap the whole head are mostly not shifted at all, so
    // they keep fitting an outline that does not turn. Neckwear falls to the default.
    void headWear() {
        const double f = face_;
        const double e = face_ * 0.4;  // things on the ears turn less than the face
        const Rgba a = L_.wear1, b = L_.wear2;
        switch (L_.wear) {
        case Wear::Bow:
            part(cr_, [&] { polyPath(cr_, {{30 + e, -30}, {14 + e, -44}, {12 + e, -22}}); }, a);
            part(cr_, [&] { polyPath(cr_, {{30 + e, -30}, {46 + e, -42}, {48 + e, -18}}); }, a);
            part(cr_, [&] { circle(cr_, 30 + e, -31, 5.5); }, b);
            break;
        case Wear::BigBow:
            part(cr_, [&] {
                cairo_move_to(cr_, e, -40);
                cairo_curve_to(cr_, -16 + e, -74, -46 + e, -66, -34 + e, -40);
                cairo_curve_to(cr_, -28 + e, -30, -10 + e, -34, e, -40);
                cairo_close_path(cr_);
            }, a, [&] { line(cr_, {e - 8, -44}, {e - 28, -56}, b, 4); });
            part(cr_, [&] {
                cairo_move_to(cr_, e, -40);
                cairo_curve_to(cr_, 16 + e, -74, 46 + e, -66, 34 + e, -40);
                cairo_curve_to(cr_, 28 + e, -30, 10 + e, -34, e, -40);
                cairo_close_path(cr_);
            }, a, [&] { line(cr_, {e + 8, -44}, {e + 28, -56}, b, 4); });
            part(cr_, [&] { circle(cr_, e, -42, 8); }, b);
            break;
        case Wear::StarPin:
            part(cr_, [&] { starPath(-28 + e, -28, 14, 6.5, -12); }, a);
            break;
        case Wear::Flower:
            flowerAt(30 + e, -30, 8, a, b);
            break;
        case Wear::Butterfly:
            for (int s = -1; s <= 1; s += 2) {
                part(cr_, [&] { ellipse(cr_, -30 + e + s * 9, -40, 9, 12); }, a);
                part(cr_, [&] { ellipse(cr_, -30 + e + s * 8, -25, 7, 7); }, b);
            }
            part(cr_, [&] { capsulePath(cr_, {-30 + e, -46}, {-30 + e, -22}, 3); }, kInk.mix(a, 0.3));
            break;
        case Wear::Crown:
            part(cr_, [&] {
                polyPath(cr_, {{-20 + e, -32}, {-24 + e, -58}, {-10 + e, -46}, {e, -64}, {10 + e, -46},
                               {24 + e, -58}, {20 + e, -32}});
            }, a);
            part(cr_, [&] { circle(cr_, e, -42, 4.5); }, b);
            break;
        case Wear::GemTiara:
            // The band has no area to fill, so one curve is stroked twice: 9 wide in ink, then 4
            // wide in colour, which leaves a 2.5 border on each side. The curve is built again
            // because stroking consumes it.
            cairo_move_to(cr_, -38 + e, -22);
            cairo_curve_to(cr_, -20 + e, -40, 20 + e, -40, 38 + e, -22);
            strokeWith(cr_, kInk, 9);
            cairo_move_to(cr_, -38 + e, -22);
            cairo_curve_to(cr_, -20 + e, -40, 20 + e, -40, 38 + e, -22);
            strokeWith(cr_, a, 4);
            part(cr_, [&] { polyPath(cr_, {{e, -62}, {13 + e, -46}, {e, -28}, {-13 + e, -46}}); }, b, [&] {
                polyPath(cr_, {{e, -62}, {13 + e, -46}, {e, -46}});
                fillPath(cr_, kWhite.withAlpha(0.55));
                line(cr_, {-13 + e, -46}, {13 + e, -46}, shade(b, 0.25), 2);
            });
            circle(cr_, -5 + e, -52, 2.2);
            fillPath(cr_, kWhite);
            break;
        case Wear::Helmet:
            part(cr_, [&] {
                cairo_move_to(cr_, -52, -12);
                cairo_curve_to(cr_, -54, -62, 54, -62, 52, -12);
                cairo_close_path(cr_);
            }, a, [&] {
                ellipse(cr_, 0, -12, 60, 9);
                fillPath(cr_, shade(a, 0.2));
            });
            part(cr_, [&] { starPath(f * 0.5, -32, 10, 4.5); }, b);
            break;
        case Wear::Glasses:
            for (int s = -1; s <= 1; s += 2) {
                // The circle is built twice because filling uses up the first one. The faint white
                // leaves the eye visible through the lens.
                circle(cr_, f + s * 18, 0, 13);
                fillPath(cr_, kWhite.withAlpha(0.25));
                circle(cr_, f + s * 18, 0, 13);
                strokeWith(cr_, a, kLine);
            }
            line(cr_, {f - 5, -2}, {f + 5, -2}, a, kLine);
            break;
        case Wear::Monocle:
            circle(cr_, f + 18, 0, 13);
            fillPath(cr_, kWhite.withAlpha(0.25));
            circle(cr_, f + 18, 0, 13);
            strokeWith(cr_, a, kLine);
            cairo_move_to(cr_, f + 30, 6);
            cairo_curve_to(cr_, f + 40, 20, f + 36, 32, f + 30, 36);
            strokeWith(cr_, b, 2.5);
            break;
        case Wear::Sunglasses:
            // The lenses span y from -40 to -25, well above eyes centred on 0, so these are worn
            // pushed up on the forehead.
            for (int s = -1; s <= 1; s += 2)
                part(cr_, [&] { roundRect(f + s * 17 - 12, -40, 24, 15, 6); }, a, [&] {
                    line(cr_, {f + s * 17 - 6, -36}, {f + s * 17 - 1, -36}, kWhite.withAlpha(0.7), 2.5);
                });
            line(cr_, {f - 5, -34}, {f + 5, -34}, kInk, kLine);
            break;
        case Wear::Beanie:
            part(cr_, [&] {
                cairo_move_to(cr_, -49, -16);
                cairo_curve_to(cr_, -50, -66, 50, -66, 49, -16);
                cairo_close_path(cr_);
            }, a, [&] {
                for (int i = -3; i <= 3; ++i) line(cr_, {i * 12.0, -30}, {i * 12.0, -70}, shade(a, 0.12), 3);
            });
            // The band spans y from -26 to -12 and covers the cut edge of the cap at -16, so it
            // has to come after the cap.
            part(cr_, [&] { roundRect(-52, -26, 104, 14, 7); }, b);
            part(cr_, [&] { circle(cr_, 0, -60, 10); }, b);
            break;
        case Wear::Cap:
            part(cr_, [&] {
                cairo_move_to(cr_, -44, -20);
                cairo_curve_to(cr_, -46, -60, 44, -60, 44, -20);
                cairo_close_path(cr_);
            }, a);
            part(cr_, [&] {
                // The peak shifts with the face while the crown stays put, so the cap appears to
                // point where the cat looks.
                cairo_move_to(cr_, 10 + f, -22);
                cairo_curve_to(cr_, 28 + f, -30, 50 + f, -24, 54 + f, -16);
                cairo_curve_to(cr_, 40 + f, -10, 24 + f, -14, 10 + f, -22);
                cairo_close_path(cr_);
            }, b);
            part(cr_, [&] { circle(cr_, 0, -47, 4); }, b);
            break;
        case Wear::Fedora:
            part(cr_, [&] { ellipse(cr_, 0, -32, 56, 11); }, a);
            part(cr_, [&] {
                cairo_move_to(cr_, -34, -32);
                cairo_curve_to(cr_, -36, -62, -20, -70, 0, -62);
                cairo_curve_to(cr_, 20, -70, 36, -62, 34, -32);
                // The hat band is a plain rectangle wider than the crown, cut to shape by the
                // clip. The brim was drawn earlier, so the crown stands on it.
                cairo_close_path(cr_);
            }, a, [&] { cairo_rectangle(cr_, -40, -42, 80, 6); fillPath(cr_, b); });
            break;
        case Wear::PartyHat:
            part(cr_, [&] { polyPath(cr_, {{-22 + e, -32}, {8 + e, -92}, {26 + e, -30}}); }, a, [&] {
                // Four parallel slanted stripes, 14 apart, drawn past both sides of the cone and
                // trimmed by the clip.
                for (int i = 0; i < 4; ++i) line(cr_, {-24 + e, -48 - 14.0 * i}, {30 + e, -28 - 14.0 * i}, b, 5);
            });
            part(cr_, [&] { circle(cr_, 8 + e, -94, 8); }, b);
            break;
        case Wear::Nightcap:
            part(cr_, [&] {
                // It droops to the back of the head, away from where the cat walks.
                cairo_move_to(cr_, 46, -22);
                cairo_curve_to(cr_, 40, -70, -30, -76, -58, -50);
                cairo_curve_to(cr_, -64, -40, -64, -30, -62, -22);
                cairo_curve_to(cr_, -50, -40, -40, -44, -46, -22);
                cairo_close_path(cr_);
            }, a, [&] {
                for (V p : {V{-20, -44}, V{4, -56}, V{28, -50}, V{-4, -36}}) {
                    starPath(p.x, p.y, 5, 2.2);
                    fillPath(cr_, b);
                }
            });
            // The white cuff covers the cap's lower edge at y = -22, and the bobble hides the end
            // of the drooping tip.
            part(cr_, [&] { roundRect(-50, -28, 100, 12, 6); }, kWhite);
            part(cr_, [&] { circle(cr_, -62, -18, 8); }, kWhite);
            break;
        case Wear::Headband:
            part(cr_, [&] { roundRect(-49, -26, 98, 11, 5); }, a);
            part(cr_, [&] { polyPath(cr_, {{44, -22}, {57, -31}, {56, -15}}); }, a);
            part(cr_, [&] { polyPath(cr_, {{44, -20}, {56, -9}, {48, -3}}); }, a);
            circle(cr_, f, -21, 4);
            fillPath(cr_, b);
            break;
        case Wear::Leaf:
            line(cr_, {e, -34}, {e + 2, -46}, kInk, kDetail);
            part(cr_, [&] {
                cairo_move_to(cr_, e + 2, -46);
                cairo_curve_to(cr_, e - 16, -50, e - 8, -68, e + 16, -66);
                cairo_curve_to(cr_, e + 18, -56, e + 14, -48, e + 2, -46);
                cairo_close_path(cr_);
            }, a, [&] { line(cr_, {e + 2, -47}, {e + 12, -63}, b, 2.5); });
            break;
        case Wear::MapleLeaf:
            part(cr_, [&] {
                polyPath(cr_, {{28 + e, -20}, {22 + e, -30}, {12 + e, -30}, {18 + e, -38}, {14 + e, -50},
                               {24 + e, -44}, {30 + e, -58}, {36 + e, -44}, {46 + e, -50}, {42 + e, -38},
                               {48 + e, -30}, {38 + e, -30}});
            }, a, [&] { line(cr_, {30 + e, -22}, {30 + e, -50}, b, 2); });
            break;
        case Wear::MoonPin:
            part(cr_, [&] {
                cairo_new_sub_path(cr_);
                // The crescent is an arc the long way round a circle of radius 13, from 40 to 320
                // degrees, then back along a smaller, shifted circle. The return needs the
                // negative direction; a positive arc would bulge outwards instead of hollowing the
                // moon.
                cairo_arc(cr_, -30 + e, -30, 13, rad(40), rad(320));
                cairo_arc_negative(cr_, -24 + e, -34, 10, rad(300), rad(60));
                cairo_close_path(cr_);
            }, a);
            part(cr_, [&] { starPath(-12 + e, -44, 5, 2.2); }, b);
            break;
        case Wear::SpaceHelmet:
            // The antenna goes first so that the bubble overlaps its foot. The glass is a fill at
            // 22 percent, so the face shows through; the shine and the outline follow, and the
            // collar covers the lower rim.
            line(cr_, {0, -58}, {0, -84}, kInk, kLine);
            part(cr_, [&] { circle(cr_, 0, -88, 7); }, b);
            circle(cr_, 0, -2, 57);
            fillPath(cr_, L_.wear1.withAlpha(0.22));
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, 0, -2, 50, rad(200), rad(250));
            strokeWith(cr_, kWhite.withAlpha(0.85), 5);
            circle(cr_, 0, -2, 57);
            strokeWith(cr_, kInk, kLine);
            part(cr_, [&] { roundRect(-44, 40, 88, 14, 7); }, a);
            break;
        case Wear::BunnyEars:
            for (int s = -1; s <= 1; s += 2) {
                part(cr_, [&] {
                    // The rotation is in force only while the ellipse is added, so the ear leans
                    // outwards by 12 degrees and the fill and outline run in plain head space. The
                    // inner ear repeats the same transform to stay centred.
                    cairo_save(cr_);
                    cairo_translate(cr_, s * 16 + e, -40);
                    cairo_rotate(cr_, rad(s * 12));
                    ellipse(cr_, 0, -30, 11, 32);
                    cairo_restore(cr_);
                }, a, [&] {
                    cairo_save(cr_);
                    cairo_translate(cr_, s * 16 + e, -40);
                    cairo_rotate(cr_, rad(s * 12));
                    ellipse(cr_, 0, -30, 5, 24);
                    cairo_restore(cr_);
                    fillPath(cr_, b);
                });
            }
            cairo_move_to(cr_, -40 + e, -22);
            cairo_curve_to(cr_, -24 + e, -42, 24 + e, -42, 40 + e, -22);
            // The hair band is stroked over the feet of both ears: 8 wide in ink, then 3 in
            // colour, which leaves a border of 2.5 on each side.
            strokeWith(cr_, kInk, 8);
            cairo_move_to(cr_, -40 + e, -22);
            cairo_curve_to(cr_, -24 + e, -42, 24 + e, -42, 40 + e, -22);
            strokeWith(cr_, a, 3);
            break;
        case Wear::Bird:
            part(cr_, [&] { ellipse(cr_, 8 + e, -48, 14, 11); }, a, [&] {
                ellipse(cr_, 4 + e, -44, 8, 5);
                fillPath(cr_, shade(a, 0.15));
            });
            part(cr_, [&] { polyPath(cr_, {{21 + e, -52}, {29 + e, -49}, {21 + e, -46}}); }, b);
            circle(cr_, 14 + e, -52, 2);
            fillPath(cr_, kInk);
            line(cr_, {-6 + e, -48}, {-14 + e, -54}, kInk, kDetail);
            break;
        case Wear::SailorHat:
            // A round sailor's cap with its band and a little anchor-blue top button.
            part(cr_, [&] {
                cairo_move_to(cr_, -32, -32);
                cairo_curve_to(cr_, -36, -66, 36, -66, 32, -32);
                cairo_close_path(cr_);
            }, a, [&] {
                cairo_move_to(cr_, -20, -40);
                cairo_curve_to(cr_, -18, -54, 18, -54, 20, -40);
                strokeWith(cr_, shade(a, 0.12), 3);
            });
            part(cr_, [&] { roundRect(-38, -38, 76, 11, 5); }, b);
            part(cr_, [&] { circle(cr_, 0, -60, 5); }, b);
            break;
        case Wear::StrawHat:
            part(cr_, [&] { ellipse(cr_, 0, -30, 64, 12); }, a, [&] {
                ellipse(cr_, 0, -27, 50, 6);
                fillPath(cr_, shade(a, 0.08));
            });
            part(cr_, [&] {
                cairo_move_to(cr_, -32, -32);
                cairo_curve_to(cr_, -32, -62, 32, -62, 32, -32);
                cairo_close_path(cr_);
            }, a, [&] { cairo_rectangle(cr_, -40, -42, 80, 9); fillPath(cr_, b); });
            break;
        case Wear::RainDrop:
            part(cr_, [&] {
                cairo_move_to(cr_, -30 + e, -50);
                cairo_curve_to(cr_, -22 + e, -38, -18 + e, -32, -22 + e, -26);
                cairo_curve_to(cr_, -26 + e, -20, -34 + e, -20, -38 + e, -26);
                cairo_curve_to(cr_, -42 + e, -32, -38 + e, -38, -30 + e, -50);
                cairo_close_path(cr_);
            }, a, [&] { circle(cr_, -33 + e, -30, 2.5); fillPath(cr_, kWhite); });
            break;
        case Wear::Deerstalker:
            part(cr_, [&] {
                cairo_move_to(cr_, -46, -16);
                cairo_curve_to(cr_, -48, -62, 48, -62, 46, -16);
                cairo_close_path(cr_);
            }, a, [&] {
                // Nine upright and four level lines make the checks. They reach past the hat, and
                // the clip cuts them to the crown.
                for (int i = -4; i <= 4; ++i) line(cr_, {i * 12.0, -60}, {i * 12.0, -10}, b, 2.5);
                for (int j = 0; j < 4; ++j) line(cr_, {-50, -20 - 11.0 * j}, {50, -20 - 11.0 * j}, b, 2.5);
            });
            part(cr_, [&] { polyPath(cr_, {{-10 + f, -20}, {f + 14, -20}, {f + 2, -10}}); }, a);
            part(cr_, [&] { circle(cr_, 0, -52, 5); }, b);
            break;
        case Wear::Earmuffs:
            cairo_move_to(cr_, -46, -12);
            cairo_curve_to(cr_, -44, -66, 44, -66, 46, -12);
            strokeWith(cr_, kInk, 9);
            cairo_move_to(cr_, -46, -12);
            cairo_curve_to(cr_, -44, -66, 44, -66, 46, -12);
            strokeWith(cr_, b, 4);
            // The pads come after the band so that they cover its two ends.
            part(cr_, [&] { circle(cr_, -44, -10, 11); }, a);
            part(cr_, [&] { circle(cr_, 44, -10, 11); }, a);
            break;
        case Wear::Cherry:
            // Both stems meet at (38 + e, -52) and are stroked together as two sub-paths; the
            // fruits then cover their lower ends.
            cairo_move_to(cr_, 22 + e, -26);
            cairo_curve_to(cr_, 24 + e, -40, 30 + e, -48, 38 + e, -52);
            cairo_move_to(cr_, 38 + e, -26);
            cairo_curve_to(cr_, 38 + e, -40, 38 + e, -46, 38 + e, -52);
            strokeWith(cr_, b, 3);
            part(cr_, [&] { circle(cr_, 22 + e, -24, 8); }, a);
            part(cr_, [&] { circle(cr_, 38 + e, -24, 8); }, a);
            break;
        case Wear::Barley:
            cairo_move_to(cr_, 24 + e, -20);
            cairo_curve_to(cr_, 34 + e, -38, 40 + e, -50, 52 + e, -62);
            strokeWith(cr_, shade(a, 0.3), 3);
            // Five pairs of grains at t = 0.35, 0.49, 0.63, 0.77 and 0.91 along the ear. Each
            // grain sits 4 to one side and is turned by 5 or 65 degrees, so the pairs spread
            // apart.
            for (int i = 0; i < 5; ++i) {
                double t = 0.35 + i * 0.14;
                V p = bezier({24 + e, -20}, {30 + e, -31}, {40 + e, -50}, {52 + e, -62}, t);
                for (int s = -1; s <= 1; s += 2) {
                    cairo_save(cr_);
                    cairo_translate(cr_, p.x + s * 4, p.y);
                    cairo_rotate(cr_, rad(35 + s * 30));
                    part(cr_, [&] { ellipse(cr_, 0, 0, 3.5, 6.5); }, a);
                    cairo_restore(cr_);
                }
            }
            break;
        case Wear::Candy:
            line(cr_, {-30 + e, -24}, {-22 + e, -4}, kInk, 6);
            line(cr_, {-30 + e, -24}, {-22 + e, -4}, kWhite, 2.5);
            part(cr_, [&] { circle(cr_, -32 + e, -32, 11); }, a, [&] {
                cairo_new_sub_path(cr_);
                // A spiral of two turns: the angle runs from 0 towards 4 pi while the radius grows
                // in step with it towards 10. The last point, i = 39, has radius 9.75 and so stays
                // inside the sweet's radius of 11.
                for (int i = 0; i < 40; ++i) {
                    double t = i / 40.0 * 4 * kPi;
                    double r = t / (4 * kPi) * 10;
                    double x = -32 + e + r * std::cos(t), y = -32 + r * std::sin(t);
                    if (i == 0) cairo_move_to(cr_, x, y); else cairo_line_to(cr_, x, y);
                }
                strokeWith(cr_, b, 3);
            });
            break;
        case Wear::BucketHat:
            part(cr_, [&] {
                cairo_move_to(cr_, -55, -18);
                cairo_curve_to(cr_, -46, -30, 46, -30, 55, -18);
                cairo_curve_to(cr_, 50, -36, 40, -36, 34, -36);
                cairo_curve_to(cr_, 34, -64, -34, -64, -34, -36);
                cairo_curve_to(cr_, -40, -36, -50, -36, -55, -18);
                cairo_close_path(cr_);
            }, a, [&] { cairo_rectangle(cr_, -40, -42, 80, 7); fillPath(cr_, b); });
            break;
        case Wear::Peach:
            part(cr_, [&] {
                cairo_move_to(cr_, 30 + e, -18);
                cairo_curve_to(cr_, 14 + e, -22, 14 + e, -44, 30 + e, -44);
                cairo_curve_to(cr_, 46 + e, -44, 46 + e, -22, 30 + e, -18);
                cairo_close_path(cr_);
            }, a, [&] {
                cairo_move_to(cr_, 30 + e, -44);
                cairo_curve_to(cr_, 26 + e, -34, 28 + e, -26, 30 + e, -18);
                strokeWith(cr_, shade(a, 0.2), 2.5);
            });
            part(cr_, [&] {
                cairo_move_to(cr_, 30 + e, -44);
                cairo_curve_to(cr_, 36 + e, -56, 48 + e, -56, 52 + e, -50);
                cairo_curve_to(cr_, 46 + e, -42, 36 + e, -42, 30 + e, -44);
                cairo_close_path(cr_);
            }, b);
            break;
        default: break;
        }
    }

    void roundRect(double x, double y, double w, double h, double r) { roundedRect(cr_, x, y, w, h, r); }

    cairo_t* cr_;
    CatLook L_;             // the body as drawn (a costume may recolour it)
    // A reference to the look passed to the constructor, which has to live as long as this object
    // does. It is untouched by the costume changes made to L_.
    const CatLook& H_;      // the head, always the cat's own
    const Pose& P_;
    // Front stances.
    double bottom_ = 0, top_ = 0, wB_ = 0, wT_ = 0, topX_ = 0;
    // The resting points are set in layout() for the front stances. pawA_ and pawB_ hold the final
    // choice between resting and posed, and paintFront() uses them both for drawing and for
    // choosing the layer.
    V shoulderA_, shoulderB_, restA_, restB_, pawA_, pawB_;
    // Side stances.
    V body_;
    // Vertical radius of the lying body. It grows with the breath by as much as the centre rises.
    double lieRy_ = 28;
    V head_;
    double face_ = 0;  // how far the face turns towards the walking direction
};

}  // namespace

// Starts a sub-path of its own at the first point, so it can be appended to a path under
// construction, and closes it back to that point. Filling and stroking are left to the caller.
void polyPath(cairo_t* cr, std::initializer_list<V> pts) {
    bool first = true;
    for (const V& p : pts) {
        if (first) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

// Lets props drawn elsewhere use the same outline weight as the cats.
double lineWeight() { return kLine; }

// The Painter lives only for this statement, so its references to look and pose stay valid while
// it draws.
void paintCat(cairo_t* cr, const CatLook& look, const Pose& pose) {
    Painter(cr, look, pose).paint();
}

void paintCatSilhouette(cairo_t* cr, const CatLook& look, const Pose& pose, const Rgba& color) {
    // The cat is drawn into a temporary group, not onto the target, and its coverage is then used
    // as a stencil. Parts that are translucent in the cat, such as the lantern's glow, therefore
    // stay translucent in the silhouette.
    cairo_push_group(cr);
    paintCat(cr, look, pose);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    // The colour is set after the pop, because cairo_pop_group restores the state saved by the
    // push and would discard a colour set inside the group. cairo_mask then paints it through the
    // group's alpha.
    setColor(cr, color);
    cairo_mask(cr, mask);
    // cairo_pop_group hands over a reference to the pattern, so it has to be released here or the
    // group's surface would leak.
    cairo_pattern_destroy(mask);
}

void paintPaw(cairo_t* cr, const CatLook& look, V at, double angleDeg) {
    // A default pose is enough: pawAt() uses the given position and angle and takes only colours
    // from the cat. The angle is in degrees, and 0 leaves the toes pointing down.
    Pose p;
    Painter(cr, look, p).pawAt(at, angleDeg, 1);
}

// The null context is allowed because construction only computes positions. Layout code therefore
// must not touch cr_, or this function and enterHeadSpace() would break.
V headCentre(const CatLook& look, const Pose& pose) { return Painter(nullptr, look, pose).head(); }

void enterHeadSpace(cairo_t* cr, const CatLook& look, const Pose& pose) {
    Painter p(nullptr, look, pose);
    // This save is left open on purpose for the caller to draw in head space, so each call needs a
    // matching cairo_restore afterwards. In that space (0, 0) is the centre of the head, and the
    // tilt is already applied.
    cairo_save(cr);
    cairo_translate(cr, p.head().x, p.head().y);
    cairo_rotate(cr, rad(p.headTilt()));
}

// Fills the caller's current path and outlines it in the cats' style. The fill preserves the path
// so that the stroke can use it; after that it is gone.
void fillInk(cairo_t* cr, const Rgba& fill) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    strokeWith(cr, kInk, kLine);
}

// Gives callers the round caps and joins of the cats' lines with a colour and width of their own.
// It consumes the current path.
void strokeInk(cairo_t* cr, const Rgba& color, double width) { strokeWith(cr, color, width); }

}  // namespace assetgen::cats
