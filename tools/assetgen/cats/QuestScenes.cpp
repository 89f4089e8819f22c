/*
 * Paints single frames of twenty quest animations in cat space, where the origin lies at the feet
 * and y grows downward, so heights are negative. paintQuestFrame packs the frame number, loop
 * phase and safe bounds into a Scene and hands it to one scene function. That function builds a
 * Pose, usually from alive, and relies on paint order for depth: scenery, the cat, props, then
 * paws again where something is gripped. Smooth motion comes from the phase, while staged action
 * tests the frame number directly. Nothing is kept between calls and scatter comes from a hash, so
 * frames can be drawn out of order.
 */
#include "tools/assetgen/cats/QuestScenes.h"

#include "tools/assetgen/cats/CatPainter.h"
#include "tools/assetgen/common/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace assetgen::cats {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgba kInk = pal::ink;
constexpr Rgba kWhite = pal::white;
constexpr Rgba kWater = hex(0x9fdcef);
constexpr Rgba kWaterDeep = hex(0x6fc2df);
constexpr Rgba kSnow = hex(0xf4f8ff);

double rad(double deg) { return deg * kPi / 180.0; }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// 0 before a, 1 after b, eased in between.
double seg(double t, double a, double b) {
    // The clamp keeps the cubic within 0 to 1, and a must differ from b or this divides by zero.
    // seg(0.125, 0, 0.5) gives u = 0.25 and returns 0.0625 * 2.5, about 0.16, so the start is
    // slow; halfway returns 0.5.
    double u = clamp01((t - a) / (b - a));
    return u * u * (3 - 2 * u);
}
// u is not clamped: a value above 1 carries on past b, so callers keep their frame ranges in step
// with their divisors.
double lerp(double a, double b, double u) { return a + (b - a) * u; }
V lerp(V a, V b, double u) { return {lerp(a.x, b.x, u), lerp(a.y, b.y, u)}; }
// Because it uses floor, negative input also wraps into 0 to 1: -0.25 becomes 0.75. The sled's
// snowflakes drift backwards on the strength of this.
double frac(double v) { return v - std::floor(v); }






void line(cairo_t* cr, V a, V b, const Rgba& c, double w) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    strokeInk(cr, c, w);
}

// Leaves a closed path for the caller to fill. Ten corners 36 degrees apart alternate between the
// two radii, and the -90 puts the first outer point straight up.
void star5(cairo_t* cr, double cx, double cy, double outer, double inner, double rotDeg = 0) {
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : outer;
        double a = rad(rotDeg - 90 + i * 36);
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    // Two mirrored curves run from the bottom tip to the notch and back. For size 13, s is 6.5, so
    // the tip lies 5.85 below cy and the notch 2.6 above it. The path is left for the caller to
    // fill.
    const double s = size / 2;
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.1, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.1, cx + s * 1.3, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// A four-pointed twinkle of radius r: the house sparkle.
void twinkle(cairo_t* cr, double x, double y, double r, const Rgba& c) { sparkle(cr, x, y, 2 * r, c); }

void note(cairo_t* cr, double x, double y, double size, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The note is laid out in a box of 24 units and scaled to size, with (x, y) between its head
    // and the top of its stem.
    cairo_scale(cr, size / 24, size / 24);
    ellipse(cr, -4, 8, 7, 5.5);
    fillInk(cr, c);
    cairo_move_to(cr, 2.5, 7);
    cairo_line_to(cr, 2.5, -14);
    cairo_curve_to(cr, 8, -10, 12, -8, 12, -2);
    strokeInk(cr, kInk, lineWeight());
    cairo_restore(cr);
}

// A soft cloud of dust, smoke or magic.
void puff(cairo_t* cr, double x, double y, double r, double alpha) {
    if (alpha <= 0) return;
    // The cloud is built opaque in a group and faded once as a whole. Fading circle by circle
    // would show darker or denser patches where they overlap.
    cairo_push_group(cr);
    for (V p : {V{-0.6, 0.2}, V{0, -0.25}, V{0.6, 0.15}, V{0.1, 0.35}}) circle(cr, x + p.x * r, y + p.y * r, r * 0.6);
    fillInk(cr, kWhite);
    // A second set of circles, 2 px smaller, paints over the outlines that the first set left
    // inside the cloud, so that just the outer edge stays inked.
    for (V p : {V{-0.6, 0.2}, V{0, -0.25}, V{0.6, 0.15}, V{0.1, 0.35}}) circle(cr, x + p.x * r, y + p.y * r, r * 0.6 - 2);
    setColor(cr, kWhite);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void drop(cairo_t* cr, double x, double y, double r, const Rgba& c) {
    // The tip stands 1.8 r above y and the round bottom ends 1.2 r below it. With r = 5 the drop
    // reaches from 9 above to 6 below.
    cairo_move_to(cr, x, y - r * 1.8);
    cairo_curve_to(cr, x + r * 0.6, y - r * 0.8, x + r, y - r * 0.2, x + r, y + r * 0.2);
    cairo_arc(cr, x, y + r * 0.2, r, 0, kPi);
    cairo_curve_to(cr, x - r, y - r * 0.2, x - r * 0.6, y - r * 0.8, x, y - r * 1.8);
    cairo_close_path(cr);
    fillInk(cr, c);
}

void bubble(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    setColor(cr, kWhite.withAlpha(0.35));
    // The path is kept after the fill so the same circle can be stroked.
    cairo_fill_preserve(cr);
    strokeInk(cr, kInk, lineWeight() * 0.6);
    circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// "!" drawn as shapes: pictures carry no text outside the game font.
void bang(cairo_t* cr, double x, double y, double size, const Rgba& c) {
    // The mark is laid out 40 units high and centred on y. At size 34, s is 0.85, so it covers 17
    // px above and 17 px below.
    const double s = size / 40;
    cairo_move_to(cr, x - 6 * s, y - 20 * s);
    cairo_line_to(cr, x + 6 * s, y - 20 * s);
    cairo_line_to(cr, x + 3.5 * s, y + 6 * s);
    cairo_line_to(cr, x - 3.5 * s, y + 6 * s);
    cairo_close_path(cr);
    fillInk(cr, c);
    circle(cr, x, y + 15 * s, 5 * s);
    fillInk(cr, c);
}

void speedLines(cairo_t* cr, double x, double y, double len, int count, double gap) {
    // Lines run left from x, and the odd ones are cut to 70 percent so that their ends look
    // ragged.
    for (int k = 0; k < count; ++k)
        line(cr, {x, y + k * gap}, {x - len * (k % 2 ? 0.7 : 1.0), y + k * gap}, pal::inkSoft, lineWeight() * 0.8);
}

// Deterministic scatter for confetti and sparkles.
double hash01(int a, int b) {
    // Unsigned arithmetic makes the overflow wrap in a defined way. The same pair gives the same
    // value in every frame and every run, which keeps a scattered piece in its place while the
    // animation moves it.
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The result has 10000 steps and stays below 1, the largest being 0.9999.
    return (h % 10000u) / 10000.0;
}

void confetti(cairo_t* cr, double t, double hw, double top, double bottom, int count, int seed) {
    const Rgba colours[] = {pal::pinkDeep, pal::gold, pal::skyDeep, pal::mintDeep, pal::lavenderDeep};
    for (int k = 0; k < count; ++k) {
        double x = lerp(-hw + 8, hw - 8, hash01(k, seed));
        // A piece keeps its x and falls 0.8 of the height per unit of t, wrapping to the top. One
        // that starts at 0.5 stands at 0.9 when t is 0.5 and at 0.1 when t is 0.75. The draws use
        // seed, seed + 1 and seed + 2.
        double y = lerp(top + 8, bottom, frac(hash01(k, seed + 1) + t * 0.8));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rad(360 * hash01(k, seed + 2) + t * 400));
        cairo_rectangle(cr, -4, -2.5, 8, 5);
        setColor(cr, colours[k % 5]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// What a scene needs to know about its frame. It borrows the cairo context and the look and owns
// neither. Art kept within hw and top stays clear of the cell's border.
struct Scene {
    cairo_t* cr;
    const CatLook& look;
    int i, n;
    double t;       // i / n
    double hw;      // safe half width
    double top;     // safe top (negative)
    // A clip can only be narrowed, so callers put save and restore around this. The rectangle ends
    // at y = 1, just under the feet line.
    void clipInner() const {
        cairo_rectangle(cr, -hw, top, 2 * hw, -top + 1);
        cairo_clip(cr);
    }
};

// Every scene starts from a cat that breathes and moves its tail, so even a held pose is
// alive from frame to frame.
Pose alive(const Scene& s) {
    Pose p;
    // Two breaths fit in one loop and the tail trails them by a quarter of a cycle. Whole cycles
    // make t = 1 equal t = 0, so the loop closes. Scenes overwrite these fields when they need
    // their own rhythm.
    p.breathe = std::cos(2 * kPi * s.t * 2);
    p.tail = std::sin(2 * kPi * s.t * 2);
    return p;
}

// ---- 0 감사: bows twice with paws together ------------------------------------------------
void thanks(const Scene& s) {
    // The squared sine peaks twice in a loop, at t = 0.25 and t = 0.75, which makes the two bows.
    // At a peak the body is 10 lower, the head 12 and the paws 8, so the whole figure folds
    // together.
    const double k = std::pow(std::sin(2 * kPi * s.t), 2);
    Pose p = alive(s);
    p.tailTuck = true;
    p.armA = p.armB = true;
    p.pawA = {-7, -66 + 8 * k};
    p.pawB = {7, -66 + 8 * k};
    p.bodyDY = 10 * k;
    p.headDY = 12 * k;
    p.eyes = k > 0.3 ? Eyes::Happy : Eyes::Open;
    p.tail = 0.6 * std::sin(4 * kPi * s.t);
    paintCat(s.cr, s.look, p);
    for (int j = 0; j < 2; ++j) {
        // The two hearts run half a cycle apart. Each shows for the first 0.7 of its cycle, rising
        // as it fades: at t = 0.25 the left one has u = 0.35 and is at half strength.
        double u = frac(s.t * 2 - 0.15 - j * 0.5 + 1);
        if (u > 0.7) continue;
        double a = 1 - u / 0.7;
        // Grouped so that the fill and its outline fade as one picture.
        cairo_push_group(s.cr);
        heart(s.cr, j ? 34 : -34, -150 - 28 * u, 13);
        fillInk(s.cr, pal::pinkDeep);
        cairo_pop_group_to_source(s.cr);
        cairo_paint_with_alpha(s.cr, a);
    }
}

// ---- 1, 17 춤: dancing --------------------------------------------------------------------
void disco(const Scene& s) {
    // The loop has four beats that alternate between two moves. At t = 0.3 the product is 1.2, so
    // this is beat 1 and u is 0.2 of the way through it.
    const int beat = int(s.t * 4) % 2;
    const double u = frac(s.t * 4);
    const double sway = std::sin(2 * kPi * s.t * 2);
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.bodyDX = 10 * sway;
    p.headTilt = 8 * sway;
    p.armA = p.armB = true;
    // The arms finish their travel by the middle of the beat and hold for the rest. Since one beat
    // ends where the next begins, they do not jump at the change.
    const double m = seg(u, 0, 0.5);
    V up = {-68, -164}, down = {-42, -58};
    V a = beat == 0 ? lerp(down, up, m) : lerp(up, down, m);
    V b = beat == 0 ? lerp(up, down, m) : lerp(down, up, m);
    // The body's sideways shift is added by hand so that the paws travel with the sway. B reuses
    // the left-hand coordinates with x negated.
    p.pawA = {a.x + p.bodyDX, a.y};
    p.pawB = {-b.x + p.bodyDX, b.y};
    (beat == 0 ? p.liftA : p.liftB) = 14 * std::sin(kPi * u);
    p.eyes = u < 0.5 ? Eyes::Happy : Eyes::Open;
    p.mouth = Mouth::Open;
    p.tail = sway;
    // Notes float up around the dancer.
    const Rgba colours[] = {pal::lavenderDeep, pal::pinkDeep, pal::skyDeep};
    const double xs[] = {-s.hw + 22, s.hw - 26, -s.hw + 40};
    for (int k = 0; k < 3; ++k) {
        // The three notes are a third of a cycle apart and climb from -90 to -200. They are
        // painted before the cat, so they pass behind it.
        double v = frac(s.t * 1.5 + k / 3.0);
        note(s.cr, xs[k] + 6 * std::sin(v * 6), -90 - 110 * v, 26, colours[k]);
    }
    paintCat(s.cr, s.look, p);
    for (int k = 0; k < 4; ++k) {
        double v = frac(s.t * 2 + k * 0.25);
        // The radius is zero at both ends of the cycle, so a twinkle has shrunk away before it
        // starts again.
        double r = 9 * std::sin(kPi * v);
        twinkle(s.cr, lerp(-s.hw + 30, s.hw - 30, hash01(k, 11)), lerp(-210, -120, hash01(k, 12)), r, pal::gold);
    }
}

void ballet(const Scene& s) {
    const Rgba tutu = hex(0xf5b3d0);
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.outfit = Outfit::Tutu;
    p.outfitColour = tutu;
    p.tailTuck = true;
    p.armA = p.armB = true;
    p.mouth = Mouth::Smile;
    double squash = 1;
    bool mirror = false;
    // The dance is cut by frame number: frames 0-2, 3-5, 6-10, 11-13, and from 14 on. A change to
    // the sheet's frame count means these bounds need another look.
    const int f = s.i;
    if (f < 3) {  // first position
        p.pawA = {-26, -56};
        p.pawB = {26, -56};
    } else if (f < 6) {  // arms rise to a crown, up on the toes
        // u takes the values 1/3, 2/3 and 1, so the arms reach exactly the pose that the spin then
        // holds.
        double u = (f - 2) / 3.0;
        p.pawA = lerp(V{-26, -56}, V{-56, -180}, u);
        p.pawB = lerp(V{26, -56}, V{56, -180}, u);
        p.bodyDY = -3 * u;
        p.eyes = Eyes::Happy;
    } else if (f < 11) {  // a spin on one foot
        p.pawA = {-56, -180};
        p.pawB = {56, -180};
        p.liftB = 26;
        p.bodyDY = -3;
        // A flat drawing turns by being squeezed sideways and mirrored. Frames 6 to 10 get the x
        // scales 0.72, -1, -0.72, 1 and 0.72: side on, back, side on, front, and into the next
        // turn.
        const double sq[] = {0.72, 1.0, 0.72, 1.0, 0.72};
        squash = sq[f - 6];
        mirror = (f - 6) % 4 >= 1 && (f - 6) % 4 <= 2;
        p.eyes = Eyes::Happy;
    } else if (f < 14) {  // arabesque
        p.pawA = {-62, -118};
        p.pawB = {60, -142};
        p.liftA = 24;
        p.headTilt = 6;
    } else {  // curtsy
        p.pawA = {-40, -70};
        p.pawB = {40, -70};
        p.bodyDY = 6;
        p.headDY = 6;
        p.eyes = Eyes::Happy;
    }
    // The motion arcs are painted before the cat, so its body covers their middles and they seem
    // to run round behind it.
    if (f >= 6 && f < 11) {
        cairo_move_to(s.cr, -58, -100);
        cairo_curve_to(s.cr, -40, -80, 40, -80, 58, -100);
        strokeInk(s.cr, pal::lavenderDeep.withAlpha(0.7), 4);
        cairo_move_to(s.cr, -52, -40);
        cairo_curve_to(s.cr, -30, -26, 30, -26, 52, -40);
        strokeInk(s.cr, pal::lavenderDeep.withAlpha(0.7), 4);
    }
    cairo_save(s.cr);
    // The scale works about x = 0, the line the cat stands on, so squeezing and flipping leave it
    // in place. It surrounds the cat alone; arcs and twinkles keep their width.
    cairo_scale(s.cr, mirror ? -squash : squash, 1);
    paintCat(s.cr, s.look, p);
    cairo_restore(s.cr);
    for (int k = 0; k < 3; ++k) {
        double v = frac(s.t * 3 + k / 3.0);
        // The frame number is part of the hash key, so the twinkles change places from frame to
        // frame. The spot of number 1 in one frame is the spot of number 0 in the next.
        twinkle(s.cr, lerp(-s.hw + 12, s.hw - 12, hash01(k + f, 21)), lerp(-200, -60, hash01(k + f, 22)),
                8 * std::sin(kPi * v), pal::lavenderDeep);
    }
}

// ---- 2 잠수: goggles on, a deep breath, down into the pool and up again --------------------
void dive(const Scene& s) {
    cairo_t* cr = s.cr;
    // Height of the water line. The pool, the split of the cat into dry and wet parts, the bubbles
    // and the splashes are all placed from it.
    const double water = -16;
    const double rx = std::min(100.0, s.hw - 2);
    // The pool.
    ellipse(cr, 0, water + 1, rx, 14);
    fillInk(cr, kWater);
    ellipse(cr, 0, water + 3, rx - 18, 8);
    setColor(cr, kWaterDeep.withAlpha(0.5));
    cairo_fill(cr);

    // Goggles go on in frames 0-2, breath is held in 3-4, the dive takes 5-7, the cat stays under
    // in 8-12, comes up in 13-14 and shakes itself from 15. sink is how far it is pushed down.
    const int f = s.i;
    Pose p = alive(s);
    p.tailTuck = true;
    double sink = 0;
    if (f <= 2) {  // goggles on
        p.armB = true;
        // The paw starts near the ground and arrives at the face in frame 2, the same frame in
        // which the goggles first appear.
        p.pawB = lerp(V{13, -9}, V{34, -122}, f / 2.0);
    } else if (f <= 4) {  // deep breath, holding the nose
        p.breathe = 1.8;
        p.eyes = Eyes::Squint;
        p.mouth = Mouth::Flat;
        p.armA = true;
        p.pawA = {-4, -112};
    } else if (f <= 7) {
        // Gives 50, 100 and 150 for frames 5, 6 and 7, which joins on to the depth held in the
        // next stage.
        sink = (f - 4) / 3.0 * 150;
        p.armA = p.armB = true;
        p.pawA = {-8, -176};
        p.pawB = {8, -176};
        p.eyes = Eyes::Blink;
    } else if (f <= 12) {
        sink = 150;
    } else if (f <= 14) {
        sink = f == 13 ? 70 : 10;
        p.eyes = Eyes::Wide;
        p.mouth = Mouth::Open;
    } else {
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
        p.headTilt = f % 2 ? 10 : -10;  // shaking the water off
    }
    // Captures the pose by reference, so the goggles use it as it stands at the call.
    // enterHeadSpace saves the cairo state and the restore at the end of this function undoes it;
    // the two must stay paired.
    auto goggles = [&] {
        enterHeadSpace(cr, s.look, p);
        for (int k = -1; k <= 1; k += 2) {
            circle(cr, k * 18, 0, 14);
            setColor(cr, hex(0xc4e6f8, 0.45));
            cairo_fill_preserve(cr);
            strokeInk(cr, pal::coral, lineWeight() + 1);
        }
        line(cr, {-32, -2}, {-48, -6}, pal::coral, lineWeight());
        line(cr, {32, -2}, {48, -6}, pal::coral, lineWeight());
        // The snorkel rises beside the head.
        cairo_move_to(cr, 34, 12);
        cairo_curve_to(cr, 50, 12, 52, 4, 52, -10);
        cairo_line_to(cr, 52, -70);
        // The tube is stroked 11 wide in ink and again 5 wide in gold, which leaves an ink edge of
        // 3 on either side. The path is laid out again because the first stroke uses it up.
        strokeInk(cr, kInk, 11);
        cairo_move_to(cr, 34, 12);
        cairo_curve_to(cr, 50, 12, 52, 4, 52, -10);
        cairo_line_to(cr, 52, -70);
        strokeInk(cr, pal::gold, 5);
        cairo_restore(cr);
    };
    const bool masked = f >= 2;
    // The cat in a group so the part under water can be shown through it.
    cairo_push_group(cr);
    cairo_save(cr);
    // The cat and its goggles sink together while the pool stays put, because the shift is undone
    // before the group is closed.
    cairo_translate(cr, 0, sink);
    paintCat(cr, s.look, p);
    if (masked) goggles();
    cairo_restore(cr);
    cairo_pattern_t* cat = cairo_pop_group(cr);
    cairo_save(cr);
    // First pass: the part above the water line, at full strength.
    cairo_rectangle(cr, -s.hw, s.top, 2 * s.hw, water - s.top);
    cairo_clip(cr);
    cairo_set_source(cr, cat);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // Second pass: two clips intersect, so the wet part shows just inside the pool and below the
    // water line, at 0.3. The remainder of the sunken cat is not painted, which is what makes the
    // pool look deep.
    ellipse(cr, 0, water + 1, rx - 2, 12);
    cairo_clip(cr);
    cairo_rectangle(cr, -s.hw, water, 2 * s.hw, 40);
    cairo_clip(cr);
    cairo_set_source(cr, cat);
    cairo_paint_with_alpha(cr, 0.3);
    cairo_restore(cr);
    // cairo_pop_group handed over a reference to the pattern, so it is released here once both
    // passes are done.
    cairo_pattern_destroy(cat);
    // Ripples, bubbles and splashes.
    cairo_move_to(cr, -rx + 24, water - 1);
    cairo_curve_to(cr, -30, water - 5, 30, water - 5, rx - 24, water - 1);
    strokeInk(cr, kWhite.withAlpha(0.9), 3);
    if (f >= 6 && f <= 12) {
        for (int k = 0; k < 3; ++k) {
            double v = frac(s.t * 4 + k / 3.0);
            bubble(cr, 52 + 10 * std::sin(v * 9 + k), water - 70 - 60 * v, 5 + 3 * k);
        }
    }
    // Splashes belong to the frames where the cat breaks the surface, going under in 7 and coming
    // up in 13 and 14. The middle drop is 52 above the water and the outer two 28; frame 14 throws
    // them 16 higher.
    if (f == 7 || f == 13 || f == 14) {
        for (int k = -2; k <= 2; ++k) drop(cr, k * 26, water - 28 - 12 * (2 - std::abs(k)) - (f == 14 ? 16 : 0), 5, kWater);
    }
    if (f >= 15) {
        // Drops alternate between left and right, further out with each k, and fly 8 px higher per
        // frame.
        for (int k = 0; k < 4; ++k) drop(cr, (k % 2 ? 1 : -1) * (58 + 6 * k), -150 + 24 * k - (f - 15) * 8, 4.5, kWater);
    }
}

// ---- 3 연습: boxing practice at a punch bag ------------------------------------------------
void boxing(const Scene& s) {
    cairo_t* cr = s.cr;
    // Paw positions frame by frame. An x near 50 or more is a punch landing: A lands in frames 7
    // and 10, B in 2, 9 and 11. These frames must agree with kHit.
    static const std::array<V, 14> kA = {{{-20, -80}, {-20, -80}, {-20, -78}, {-22, -76}, {-20, -80}, {-20, -80},
                                          {-14, -78}, {52, -90}, {-20, -80}, {-20, -80}, {48, -86}, {-20, -78},
                                          {-12, -104}, {-20, -80}}};
    static const std::array<V, 14> kB = {{{20, -80}, {22, -76}, {62, -88}, {20, -80}, {20, -80}, {22, -76},
                                          {20, -80}, {22, -78}, {20, -80}, {62, -84}, {20, -78}, {64, -90},
                                          {20, -80}, {20, -80}}};
    // The bag's swing lags the punch: the blow in frame 2 gives 2 there and 12 in frame 3, then it
    // settles back through 6 and -2.
    static const std::array<double, 14> kSwing = {0, 0, 2, 12, 6, -2, 0, 3, 13, 5, 12, 16, 6, 0};
    static const std::array<bool, 14> kHit = {false, false, true, false, false, false, false, true,
                                              false, true, true, true, false, false};
    // The tables hold 14 entries, so a longer loop starts them again instead of reading past the
    // end.
    const int f = s.i % 14;
    // The bag hangs from above, on the right.
    const V pivot = {80, s.top + 4};
    cairo_save(cr);
    cairo_translate(cr, pivot.x, pivot.y);
    // With y pointing down, a negative angle swings the hanging bag to the right, away from the
    // cat. A swing of 12 turns it 7.2 degrees.
    cairo_rotate(cr, rad(-kSwing[f] * 0.6));
    line(cr, {0, 0}, {0, 40}, kInk, lineWeight());
    roundedRect(cr, -18, 40, 36, 70, 16);
    fillInk(cr, pal::red);
    roundedRect(cr, -18, 54, 36, 8, 2);
    fillInk(cr, pal::gold);
    cairo_restore(cr);
    Pose p = alive(s);
    p.tailTuck = true;
    p.bodyDY = 8;  // a boxer's crouch (and the frame is a short one)
    p.armA = p.armB = true;
    p.pawA = kA[f];
    p.pawB = kB[f];
    p.mouth = Mouth::Flat;
    p.eyes = kHit[f] ? Eyes::Squint : Eyes::Open;
    p.bodyDX = kHit[f] ? 4 : 0;
    p.headTilt = kHit[f] ? 4 : 0;
    if (f == 12) {
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
    }
    paintCat(cr, s.look, p);
    // Gloves over the paws.
    for (V g : {p.pawA, p.pawB}) {
        // Gloves are painted after the cat so they cover its paws, at the very positions the pose
        // used.
        circle(cr, g.x, g.y - 2, 14);
        fillInk(cr, pal::red);
        roundedRect(cr, g.x - 10, g.y + 8, 20, 8, 3);
        fillInk(cr, kWhite);
    }
    if (kHit[f]) {
        // Tells which paw landed the blow. B's x is 62 or 64 when it punches and about 20 when A
        // does, so 40 separates the two cases.
        V at = (p.pawB.x > 40 ? p.pawB : p.pawA);
        cairo_save(cr);
        star5(cr, at.x + 18, at.y - 4, 14, 6, 10);
        fillInk(cr, pal::lemon);
        cairo_restore(cr);
    }
    if (f >= 11) drop(cr, -46 - (f - 11) * 6, -150 + (f - 11) * 6, 5, pal::sky);
}

// ---- 4 갱신: a new record on the barbell ----------------------------------------------------
void record(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.armA = p.armB = true;
    // Height of the barbell, set in every branch below. The paws, the plates and the sag all
    // follow from it, so moving the bar moves the whole lift.
    double barY;
    if (f < 3) {
        barY = -34;
        p.bodyDY = 14;
        p.eyes = Eyes::Open;
        p.mouth = Mouth::Flat;
    } else if (f < 6) {
        // Frames 3, 4 and 5 give -56, -78 and -100, the height from which the next stage pushes
        // on.
        barY = lerp(-34, -100, (f - 2) / 3.0);
        p.bodyDY = 8;
        p.eyes = Eyes::Squint;
        p.mouth = Mouth::Flat;
    } else if (f < 9) {
        // The push goes through -130 and -160 to -190, while the body trembles 2 px from side to
        // side with the parity of the frame.
        barY = lerp(-100, -190, (f - 5) / 3.0);
        p.eyes = Eyes::Squint;
        p.mouth = Mouth::Grin;
        p.bodyDX = f % 2 ? 2 : -2;
    } else if (f < 14) {
        barY = -192;
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
    } else {
        // Frame 14 is halfway down at -146 and frame 15 reaches -100. As lerp does not stop at 1,
        // further frames would lower the bar beyond that.
        barY = lerp(-192, -100, (f - 13) / 2.0);
        p.eyes = Eyes::Happy;
    }
    p.pawA = {-42, barY + 2};
    p.pawB = {42, barY + 2};
    paintCat(cr, s.look, p);
    // The loaded ends hang below the middle, and more so overhead than near the ground.
    const double sag = barY < -150 ? 5 : 2;
    // Called twice with different widths: 10 in ink, then 4 in grey on top, which leaves an
    // outline of 3 on each side.
    auto bar = [&](const Rgba& c, double w) {
        cairo_move_to(cr, -80, barY + sag);
        cairo_curve_to(cr, -30, barY - sag * 0.3, 30, barY - sag * 0.3, 80, barY + sag);
        strokeInk(cr, c, w);
    };
    bar(kInk, 10);
    bar(pal::grey, 4);
    for (int k = -1; k <= 1; k += 2) {
        roundedRect(cr, k * 70 - 7, barY + sag - 22, 14, 44, 5);
        fillInk(cr, pal::skyDeep);
        roundedRect(cr, k * 84 - 5, barY + sag - 15, 10, 30, 4);
        fillInk(cr, pal::coral);
    }
    // The bar and plates now cover the paws, so the paws are painted again to close round the bar.
    paintPaw(cr, s.look, p.pawA);
    paintPaw(cr, s.look, p.pawB);
    if (f >= 9 && f < 14) {
        // The record medal and a burst of light.
        V n = headCentre(s.look, p);
        // The ribbons and medal are placed from the head's centre, so they follow the head if the
        // pose is changed.
        line(cr, {n.x - 14, n.y + 30}, {n.x, n.y + 54}, pal::skyDeep, 6);
        line(cr, {n.x + 14, n.y + 30}, {n.x, n.y + 54}, pal::skyDeep, 6);
        circle(cr, n.x, n.y + 60, 11);
        fillInk(cr, pal::gold);
        star5(cr, n.x, n.y + 60, 6, 2.6);
        setColor(cr, kWhite);
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            double v = frac((f - 9) / 5.0 + k * 0.25);
            twinkle(cr, (k % 2 ? 1 : -1) * (40 + 40 * hash01(k, 4)), -120 - 90 * hash01(k, 5), 10 * std::sin(kPi * v) + 2,
                    pal::gold);
        }
        // An arrow going up: the record is broken.
        const double ax = -s.hw + 20, ay = -150;
        polyPath(cr, {{ax - 12, ay}, {ax, ay - 16}, {ax + 12, ay}, {ax + 5, ay}, {ax + 5, ay + 22}, {ax - 5, ay + 22},
                  {ax - 5, ay}});
        fillInk(cr, pal::mintDeep);
    }
}

// ---- 5 발사: a toy rocket launch --------------------------------------------------------------
void launch(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    const double rxp = s.hw - 26;  // rocket centre
    // Launch pad and the plunger box.
    roundedRect(cr, rxp - 24, -12, 48, 10, 3);
    fillInk(cr, pal::greyDeep);
    const double bx = -s.hw + 24;
    // The plunger goes down in frame 7, one frame after the last of the three lamps lights at 6.
    // The cat's paw drops by the same 14 px in that frame, so these bounds have to move together.
    const bool pushed = f >= 7;
    roundedRect(cr, bx - 18, -30, 36, 28, 5);
    fillInk(cr, pal::wood);
    line(cr, {bx, -30}, {bx, pushed ? -36.0 : -50.0}, kInk, 6);
    roundedRect(cr, bx - 12, pushed ? -42 : -56, 24, 8, 3);
    fillInk(cr, pal::red);
    for (int k = 0; k < 3; ++k) {
        circle(cr, bx - 10 + 10 * k, -16, 3.5);
        fillInk(cr, f >= 2 + 2 * k ? pal::gold : pal::grey);
    }
    // The rocket.
    double ry = 0;
    // The climb grows with the square of the time: 6.5 px in frame 10, 26 in frame 11 and 234 in
    // frame 15.
    if (f >= 10) ry = -std::pow(f - 9, 2) * 6.5;
    // On the pad, with the engine lit but before take-off, the rocket jerks 2 px left in frame 8
    // and right in frame 9.
    const double shake = (f == 8 || f == 9) ? (f % 2 ? 2 : -2) : 0;
    cairo_save(cr);
    s.clipInner();
    // Once it is this high, even the flame, which ends 20 px below ry, lies above the clip, so
    // drawing would be wasted.
    if (ry > s.top - 120) {
        cairo_save(cr);
        cairo_translate(cr, rxp + shake, -14 + ry);
        if (f >= 8) {
            // Flame.
            cairo_move_to(cr, -8, 0);
            cairo_curve_to(cr, -8, 16, 0, 30, 0, 34);
            cairo_curve_to(cr, 0, 30, 8, 16, 8, 0);
            cairo_close_path(cr);
            fillInk(cr, pal::gold);
        }
        // Fins go first so that the hull covers their inner edges.
        polyPath(cr, {{-13, -18}, {-22, 2}, {-9, -4}});
        fillInk(cr, pal::coral);
        polyPath(cr, {{13, -18}, {22, 2}, {9, -4}});
        fillInk(cr, pal::coral);
        cairo_move_to(cr, -12, 0);
        cairo_line_to(cr, -12, -44);
        cairo_curve_to(cr, -12, -58, -4, -68, 0, -74);
        cairo_curve_to(cr, 4, -68, 12, -58, 12, -44);
        cairo_line_to(cr, 12, 0);
        cairo_close_path(cr);
        fillInk(cr, kWhite);
        circle(cr, 0, -40, 6);
        fillInk(cr, pal::sky);
        cairo_move_to(cr, -9, -58);
        cairo_curve_to(cr, -4, -64, 4, -64, 9, -58);
        strokeInk(cr, pal::red, 5);
        cairo_restore(cr);
    }
    // Smoke left behind.
    if (f >= 8 && f <= 18) {
        // The pad smoke thins from full strength in frame 8 to 1/11 in frame 18.
        for (int k = 0; k < 3; ++k) puff(cr, rxp + (k - 1) * 20, -18 - k * 4, 16 - k * 2, 1 - (f - 8) / 11.0);
    }
    if (f >= 10 && f <= 15) {
        // Two puffs trail 40 and 80 px below the rocket, at strengths 0.5 and 0.2.
        for (int k = 1; k <= 2; ++k) puff(cr, rxp, -14 + ry + 40 * k, 10, 0.8 - 0.3 * k);
    }
    cairo_restore(cr);
    // The cat.
    Pose p = alive(s);
    p.tailTuck = true;
    if (f < 6) {
        p.look = 1;
        p.headTilt = 4;
    } else if (f < 9) {
        p.armA = true;
        // The paw rests on the plunger's knob and goes down with it when frame 7 comes.
        p.pawA = {bx + 4, f < 7 ? -60.0 : -46.0};
        p.eyes = Eyes::Squint;
        p.look = 1;
    } else if (f < 17) {
        p.eyes = Eyes::Wide;
        p.mouth = Mouth::Oh;
        p.headTilt = -6;
        p.headDY = -3;
    } else {
        p.armA = p.armB = true;
        double w = (f % 2) ? 6 : 0;
        p.pawA = {-62, -164 + w};
        p.pawB = {62, -164 + w};
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
    }
    paintCat(cr, s.look, p);
    // The firework where the rocket went.
    if (f >= 16 && f <= 24) {
        const double u = (f - 16) / 8.0;
        const double cx = rxp - 24, cy = s.top + 60;
        const Rgba colours[] = {pal::pinkDeep, pal::goldDeep, pal::skyDeep, pal::mintDeep};
        cairo_save(cr);
        s.clipInner();
        for (int k = 0; k < 10; ++k) {
            const double a = 2 * kPi * k / 10;
            // The square root makes the burst fast at first and slow later: the ring's radius is 8
            // at the start, already 30 at a quarter of the time, and 52 at the end.
            const double r = 8 + 44 * std::sqrt(u);
            cairo_push_group(cr);
            twinkle(cr, cx + r * std::cos(a), cy + r * std::sin(a), 11 - 4 * u, colours[k % 4]);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 1 - u * 0.7);
        }
        // The bright core lasts three frames and shrinks from 16 through 12 to 8.
        if (f <= 18) twinkle(cr, cx, cy, 16 - 4 * (f - 16), pal::gold);
        cairo_restore(cr);
    }
}

// ---- 6 나이키: the winged victory pose ---------------------------------------------------------
void nike(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.armA = p.armB = true;
    double u = 0;  // how far into the pose
    // u is 0 up to frame 3, then 0.1, 0.2 and 0.3 while winding up, 1 while the pose is held in
    // frames 7-15, and falls by a quarter per frame to 0 in frame 19.
    if (f < 4) u = 0;
    else if (f < 7) u = (f - 3) / 3.0 * 0.3;
    else if (f < 16) u = 1;
    else u = 1 - (f - 15) / 4.0;
    const bool wind = f >= 4 && f < 7;
    p.pawA = lerp(V{-37, -36}, V{-66, -132}, u);
    p.pawB = lerp(V{37, -36}, V{66, -132}, u);
    // Winding up replaces the blended paws, so in these frames u affects nothing but the slight
    // tilt of the head.
    if (wind) {
        p.pawA = {-20, -70};
        p.pawB = {20, -70};
        p.bodyDY = 6;
    }
    // The knee snaps up rather than easing: it is at 26 during the hold, 19.5 in frame 16, and
    // down again in frame 17, where u is exactly 0.5.
    p.liftA = 26 * (u > 0.5 ? u : 0);
    p.headTilt = -6 * u;
    p.eyes = u > 0.5 ? Eyes::Happy : Eyes::Open;
    p.mouth = u > 0.5 ? Mouth::Grin : Mouth::Smile;
    p.tailTuck = true;
    // Wings of victory open behind the cat while it holds the pose.
    const double wing = (f >= 7 && f < 17) ? std::min(1.0, (f - 6) / 2.0) : 0;
    if (wing > 0) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, side * 16, -80);
            // One drawing serves both wings. The sign mirrors it, and wing folds it towards the
            // back: half open in frame 7 and fully open from frame 8.
            cairo_scale(cr, side * wing, 1);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 24, -30, 52, -50, 78, -54);
            cairo_curve_to(cr, 76, -40, 70, -30, 62, -26);
            cairo_curve_to(cr, 62, -18, 54, -12, 46, -12);
            cairo_curve_to(cr, 44, -4, 34, 2, 24, 0);
            cairo_curve_to(cr, 18, 8, 8, 8, 0, 0);
            cairo_close_path(cr);
            fillInk(cr, pal::white);
            for (int k = 0; k < 2; ++k) {
                cairo_move_to(cr, 18 + 16 * k, -10 - 8 * k);
                cairo_curve_to(cr, 30 + 16 * k, -22 - 8 * k, 44 + 12 * k, -32 - 6 * k, 58 + 8 * k, -36 - 6 * k);
                strokeInk(cr, pal::sky, 3);
            }
            cairo_restore(cr);
        }
    }
    paintCat(cr, s.look, p);
    if (f >= 9 && f < 17) {
        // The swoosh streaks in beside the raised knee.
        const double grow = clamp01((f - 8) / 3.0);
        constexpr int kN = 40;
        // The streak grows over three frames: 13 of the 40 steps in frame 9, 26 in frame 10 and
        // the full length from frame 11.
        const int upto = int(kN * grow);
        // Point at v on a cubic Bezier curve. It is worked out by hand because the outline needs
        // positions and directions along the curve, which a plain cairo stroke does not give.
        auto pt = [](double v) {
            // A check mark: a short dip, then a long rise to the right.
            const V a = {40, -92}, b = {46, -50}, c = {60, -52}, d = {92, -102};
            const double w = 1 - v;
            return V{w * w * w * a.x + 3 * w * w * v * b.x + 3 * w * v * v * c.x + v * v * v * d.x,
                     w * w * w * a.y + 3 * w * w * v * b.y + 3 * w * v * v * c.y + v * v * v * d.y};
        };
        if (upto > 1) {
            // One more entry than kN, since the loops run up to and including upto.
            std::array<V, kN + 1> top{}, bot{};
            for (int k = 0; k <= upto; ++k) {
                const double v = double(k) / kN;
                const V q = pt(v), q2 = pt(std::min(1.0, v + 0.01));
                // The direction comes from a point slightly further along. At v = 1 both points
                // coincide, so the tiny term keeps the division defined; the offsets are then zero
                // and the tip closes to a point.
                const double dx = q2.x - q.x, dy = q2.y - q.y, len = std::hypot(dx, dy) + 1e-9;
                const double wdt = 1.5 + 8 * std::sin(kPi * std::min(1.0, v * 1.2)) * (1 - 0.5 * v);
                // The two edges lie on opposite sides of the curve, one at the full width and one
                // at 0.3 of it, so the body swells mostly to one side.
                top[k] = {q.x - dy / len * wdt, q.y + dx / len * wdt};
                bot[k] = {q.x + dy / len * wdt * 0.3, q.y - dx / len * wdt * 0.3};
            }
            cairo_move_to(cr, top[0].x, top[0].y);
            // Along one edge and back along the other, which turns the sampled curve into one
            // closed shape.
            for (int k = 1; k <= upto; ++k) cairo_line_to(cr, top[k].x, top[k].y);
            for (int k = upto; k >= 0; --k) cairo_line_to(cr, bot[k].x, bot[k].y);
            cairo_close_path(cr);
            fillInk(cr, pal::skyDeep);
        }
    }
    if (f >= 10 && f < 16) {
        for (int k = 0; k < 3; ++k) {
            double v = frac((f - 10) / 6.0 + k / 3.0);
            twinkle(cr, lerp(-s.hw + 16, s.hw - 16, hash01(k, 61)), lerp(-170, -60, hash01(k, 62)), 9 * std::sin(kPi * v) + 2,
                    pal::gold);
        }
    }
}

// ---- 7 돼지: into the pig suit ---------------------------------------------------------------
void pig(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    Pose p = alive(s);
    p.tailTuck = true;
    if (f < 4) {
        // Showing off the suit it is about to put on.
        p.armA = p.armB = true;
        p.pawA = {-34, -70};
        p.pawB = {34, -70};
        p.eyes = f % 2 ? Eyes::Happy : Eyes::Open;
        // Cat first, then the suit held in front of it, then the paws once more at the end so that
        // they grip the suit from outside.
        paintCat(cr, s.look, p);
        cairo_save(cr);
        cairo_translate(cr, 0, -66 + (f % 2 ? -3 : 0));
        roundedRect(cr, -32, -22, 64, 44, 18);
        fillInk(cr, hex(0xf9b8c9));
        for (int k = -1; k <= 1; k += 2) {
            // The casts by 10.0, 30.0 and 32.0 keep the corners in floating point; k mirrors the
            // ear.
            polyPath(cr, {{k * 10.0, -20}, {k * 30.0, -34}, {k * 32.0, -14}});
            fillInk(cr, hex(0xf9b8c9));
        }
        ellipse(cr, 0, 4, 11, 8);
        fillInk(cr, hex(0xf7a3ba));
        ellipse(cr, -4, 4, 2.2, 3);
        ellipse(cr, 4, 4, 2.2, 3);
        setColor(cr, hex(0xc25f7e));
        cairo_fill(cr);
        cairo_restore(cr);
        paintPaw(cr, s.look, p.pawA);
        paintPaw(cr, s.look, p.pawB);
        return;
    }
    p.outfit = Outfit::Pig;
    p.hideWear = true;
    // The change of clothes is hidden by a cloud of radius 58 at full strength in frame 4,
    // thinning to 44 at 0.65 in frame 5. The suit is already on beneath it.
    if (f < 6) {
        paintCat(cr, s.look, p);
        puff(cr, 0, -100, 58 - (f - 4) * 14, 1.0 - (f - 4) * 0.35);
        for (int k = 0; k < 4; ++k) twinkle(cr, (k % 2 ? 1 : -1) * (56 + 6 * k), -60 - 30 * k, 9, pal::gold);
        return;
    }
    // A four-frame wiggle that starts at frame 6 with the values 1, 0, -1, 0. Odd frames therefore
    // have a level head, and those are the ones with the open mouth and the sound marks.
    const double c = std::cos(2 * kPi * (f - 6) / 4.0);
    p.headTilt = 7 * c;
    p.mouth = (f % 2) ? Mouth::Open : Mouth::Smile;
    p.eyes = Eyes::Happy;
    p.breathe = c;
    p.tail = c;
    paintCat(cr, s.look, p);
    if (f % 2) {
        // Oink: little marks beside the snout.
        V h = headCentre(s.look, p);
        for (int k = 0; k < 2; ++k) {
            // Starting a new subpath stops cairo from joining the arc to an earlier point with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, h.x + 52, h.y + 14, 8 + 8 * k, rad(-40), rad(40));
            strokeInk(cr, pal::pinkDeep, lineWeight() * 0.8);
        }
    }
    if (f >= 14) {
        cairo_push_group(cr);
        heart(cr, -58, -150 - (f - 14) * 6, 14);
        fillInk(cr, pal::pinkDeep);
        cairo_pop_group_to_source(cr);
        // The heart climbs 6 px and loses a fifth of its strength per frame, reaching zero in
        // frame 19.
        cairo_paint_with_alpha(cr, 1 - (f - 14) * 0.2);
    }
}

// ---- 8 박사: cap and diploma, and the cap thrown high ----------------------------------------
void mortarboard(cairo_t* cr, double tassel) {
    // In head space (or wherever the cap is): skull cap, board, tassel.
    cairo_move_to(cr, -30, -30);
    cairo_curve_to(cr, -30, -48, 30, -48, 30, -30);
    cairo_close_path(cr);
    fillInk(cr, hex(0x5d5470));
    // The board is a flat diamond that overlaps the top of the skull cap, so it has to be filled
    // after it.
    polyPath(cr, {{-58, -46}, {0, -60}, {58, -46}, {0, -32}});
    fillInk(cr, hex(0x6b6280));
    circle(cr, 0, -46, 3.5);
    setColor(cr, pal::gold);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -46);
    // The cord's end moves 6 px per unit of tassel and the tuft below uses the same amount, so
    // they stay joined. Callers pass a sine, which keeps the movement within 6 px either way.
    cairo_curve_to(cr, 20, -44, 40 + tassel * 4, -40, 44 + tassel * 6, -22);
    strokeInk(cr, pal::gold, 3.5);
    roundedRect(cr, 40 + tassel * 6, -24, 8, 14, 3);
    fillInk(cr, pal::gold);
}

void diploma(cairo_t* cr, V at, double angDeg) {
    cairo_save(cr);
    // The scroll turns about its middle, where the ribbon is, so at is the point where the paw
    // holds it.
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, rad(angDeg));
    roundedRect(cr, -30, -8, 60, 16, 7);
    fillInk(cr, pal::paper);
    ellipse(cr, 30, 0, 4, 8);
    fillInk(cr, pal::cream);
    roundedRect(cr, -4, -9, 8, 18, 2);
    fillInk(cr, pal::red);
    cairo_restore(cr);
}

void doctor(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    Pose p = alive(s);
    p.tailTuck = true;
    p.armA = true;
    p.pawA = {-30, -66};
    p.mouth = Mouth::Smile;
    // Offset of the cap from its place on the head. It and the spin matter just while capOn is
    // false; otherwise the cap follows the head's own tilt.
    V capOff = {0, 0};
    double capSpin = 0;
    bool capOn = true;
    if (f >= 5 && f < 9) {
        double u = std::min(1.0, (f - 4) / 2.0);
        p.pawA = lerp(V{-30, -66}, V{-54, -156}, u);
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
    } else if (f >= 9 && f < 15) {
        // The cap goes up, turns, comes down.
        const double u = (f - 8) / 6.0;
        capOn = false;
        // The throw follows half a sine: 96 px up in frame 11, where u is 0.5, and back at zero in
        // frame 14, so frame 15 can put the cap on again without a jump.
        capOff = {6 * std::sin(u * kPi), -96 * std::sin(u * kPi)};
        // A full sine, so the cap leans one way going up and the other way coming down, and is
        // level at the top and at the end.
        capSpin = 22 * std::sin(2 * kPi * u);
        p.armB = true;
        p.pawB = f < 11 ? V{30, -170} : V{13, -11};
        p.eyes = Eyes::Wide;
        p.mouth = Mouth::Open;
        p.headTilt = -5;
    } else if (f >= 15) {
        p.eyes = Eyes::Happy;
    }
    paintCat(cr, s.look, p);
    V h = headCentre(s.look, p);
    if (capOn) {
        enterHeadSpace(cr, s.look, p);
        mortarboard(cr, std::sin(f * 1.3));
        cairo_restore(cr);
    } else {
        cairo_save(cr);
        // The cap is drawn some 40 above its own origin. Moving up by 40, turning, and moving back
        // makes it spin about itself; without that pair it would swing round the head's centre.
        cairo_translate(cr, h.x + capOff.x, h.y + capOff.y - 40);
        cairo_rotate(cr, rad(capSpin));
        cairo_translate(cr, 0, 40);
        mortarboard(cr, std::sin(f * 1.3));
        cairo_restore(cr);
    }
    double dAng = (f >= 5 && f < 9) ? -60 : -20;
    diploma(cr, p.pawA, dAng);
    // The scroll covers the paw, so the paw is painted again on top, turned at right angles to the
    // scroll.
    paintPaw(cr, s.look, p.pawA, dAng + 90);
    if (f >= 9) {
        cairo_save(cr);
        s.clipInner();
        confetti(cr, (f - 9) / 9.0, s.hw, s.top, -40, 14, 8);
        cairo_restore(cr);
    }
}

// ---- 9 엄폐: ducking behind a bush ------------------------------------------------------------
void bush(cairo_t* cr, double hw, double rustle) {
    // The bush narrows with the cell but stops growing at 84 to either side.
    const double w = std::min(84.0, hw - 4);
    const V blobs[] = {{-w + 22, -28}, {-w * 0.45, -46}, {0, -54}, {w * 0.45, -48}, {w - 22, -30}, {-w * 0.2, -32},
                       {w * 0.3, -31}};
    const double rs[] = {24, 28, 30, 28, 24, 28, 27};
    cairo_save(cr);
    cairo_translate(cr, rustle, 0);
    // The circles and the rectangle form one path and are filled together as a single mass.
    for (int k = 0; k < 7; ++k) circle(cr, blobs[k].x, blobs[k].y, rs[k]);
    cairo_rectangle(cr, -w + 2, -30, 2 * w - 4, 28);
    fillInk(cr, pal::leafDeep);
    // The same shape 6 px smaller in the lighter green hides the inner edges and leaves a dark
    // rim.
    for (int k = 0; k < 7; ++k) circle(cr, blobs[k].x, blobs[k].y, rs[k] - 6);
    cairo_rectangle(cr, -w + 8, -30, 2 * w - 16, 22);
    setColor(cr, pal::leaf);
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        double x = -w + 20 + k * (2 * w - 40) / 4;
        cairo_move_to(cr, x - 6, -34 - (k % 2) * 16);
        cairo_curve_to(cr, x - 2, -40 - (k % 2) * 16, x + 2, -40 - (k % 2) * 16, x + 6, -34 - (k % 2) * 16);
        strokeInk(cr, pal::leafDeep, 3);
    }
    cairo_restore(cr);
}

void cover(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    Pose p = alive(s);
    p.tailTuck = true;
    double sink = 0;
    double rustle = 0;
    bool alarm = false;
    if (f < 3) {
        p.look = f == 1 ? -1 : (f == 2 ? 1 : 0);
        p.headTilt = f == 1 ? -6 : (f == 2 ? 6 : 0);
    } else if (f == 3) {
        p.eyes = Eyes::Wide;
        p.mouth = Mouth::Oh;
        alarm = true;
    } else if (f < 7) {
        // The cat drops 40 px per frame, so frame 6 reaches the 120 at which it stays hidden. The
        // bush shakes from side to side meanwhile.
        sink = (f - 3) / 3.0 * 120;
        p.eyes = Eyes::Squint;
        rustle = f % 2 ? 3 : -3;
    } else if (f < 9) {
        sink = 120;
        rustle = f % 2 ? 2 : -2;
    } else if (f < 13) {
        // Peeking over the top, one way and the other.
        sink = 24;
        p.look = f < 11 ? -1 : 1;
        p.eyes = Eyes::Half;
    } else if (f < 16) {
        // It rises again through about 41 and 21 to 0 in frame 15.
        sink = lerp(62, 0, (f - 12) / 3.0);
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
    } else {
        p.eyes = f == 16 ? Eyes::Wink : Eyes::Open;
    }
    cairo_save(cr);
    // This clip ends 8 px above the ground and is set before the shift, so it does not sink with
    // the cat. Without it the lowered body would show below the bush.
    cairo_rectangle(cr, -s.hw, s.top, 2 * s.hw, -s.top - 8);
    cairo_clip(cr);
    cairo_translate(cr, 0, sink);
    paintCat(cr, s.look, p);
    // The leaf is drawn within the same clip and shift as the cat, so it moves with the head.
    if (f >= 13) {
        // A leaf from the bush stuck on the head.
        enterHeadSpace(cr, s.look, p);
        cairo_move_to(cr, -6, -38);
        cairo_curve_to(cr, -26, -50, -18, -70, 4, -64);
        cairo_curve_to(cr, 6, -52, 2, -42, -6, -38);
        cairo_close_path(cr);
        fillInk(cr, pal::leaf);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Painted after the cat, since the bush is what hides it.
    bush(cr, s.hw, rustle);
    if (alarm) bang(cr, 60, -170, 34, pal::red);
}

// ---- 10 완성: a sandcastle, piece by piece, and the flag ------------------------------------
void castle(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    // One more piece every third frame: one in frames 0-2, two from 3, and the fifth from frame
    // 12.
    const int pieces = std::min(5, f / 3 + 1);
    const double cx = std::min(100.0, s.hw - 72);
    const Rgba sand = pal::sand, sandDeep = pal::sandDeep;
    // The beach.
    ellipse(cr, 0, -12, s.hw - 4, 10);
    fillInk(cr, sand);
    // Bucket on the left.
    {
        const double bx = -s.hw + 36;
        cairo_move_to(cr, bx - 22, -50);
        cairo_line_to(cr, bx + 22, -50);
        cairo_line_to(cr, bx + 16, -8);
        cairo_line_to(cr, bx - 16, -8);
        cairo_close_path(cr);
        fillInk(cr, pal::coral);
        cairo_new_sub_path(cr);
        cairo_arc(cr, bx, -50, 20, kPi, 2 * kPi);
        strokeInk(cr, kInk, lineWeight());
    }
    // The castle is drawn a size up around its own base so it stands tall in the big frame.
    constexpr double kCastle = 1.25;
    cairo_save(cr);
    // These steps scale about the point (cx, -10), so the base stays on the beach. The roof's tip
    // at -194 is 184 above the base, and 230 after scaling, which puts it at -240.
    cairo_translate(cr, cx, -10);
    cairo_scale(cr, kCastle, kCastle);
    cairo_translate(cr, -cx, 10);
    // x is the middle of the block and y its base; it grows upward by h, with the battlements
    // standing 8 higher still.
    auto block = [&](double x, double y, double w, double h, bool battlements) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2, y);
        cairo_line_to(cr, x - w / 2, y - h);
        if (battlements) {
            const int k = 3;
            for (int j = 0; j < k; ++j) {
                // The top is split into three equal steps, and the first 55 percent of each is a
                // raised tooth with a gap after it.
                double x0 = x - w / 2 + w * j / k, x1 = x0 + w / k;
                cairo_line_to(cr, x0, y - h - 8);
                cairo_line_to(cr, x0 + (x1 - x0) * 0.55, y - h - 8);
                cairo_line_to(cr, x0 + (x1 - x0) * 0.55, y - h);
                cairo_line_to(cr, x1, y - h);
            }
            cairo_line_to(cr, x + w / 2, y - h - 8);
        }
        cairo_line_to(cr, x + w / 2, y - h);
        cairo_line_to(cr, x + w / 2, y);
        cairo_close_path(cr);
        fillInk(cr, sand);
        line(cr, {x - w / 2 + 6, y - h * 0.35}, {x + w / 2 - 6, y - h * 0.35}, sandDeep, 3);
    };
    // The side towers come before the base block, so that the base covers their feet. The middle
    // tower comes after it for the opposite reason.
    if (pieces >= 2) {
        block(cx - 42, -16, 26, 84, true);
        block(cx + 42, -16, 26, 84, true);
    }
    if (pieces >= 1) block(cx, -10, 112, 40, false);
    if (pieces >= 3) block(cx, -48, 50, 70, true);
    if (pieces >= 4) {
        block(cx, -126, 26, 36, false);
        polyPath(cr, {{cx - 18, -162}, {cx, -194}, {cx + 18, -162}});
        fillInk(cr, pal::coral);
    }
    if (pieces >= 5) {
        cairo_move_to(cr, cx - 10, -10);
        cairo_line_to(cr, cx - 10, -30);
        // From pi to 2 pi is the upper half of the circle when y points down, which gives the door
        // its round top.
        cairo_arc(cr, cx, -30, 10, kPi, 2 * kPi);
        cairo_line_to(cr, cx + 10, -10);
        cairo_close_path(cr);
        fillInk(cr, sandDeep);
        for (int k = -1; k <= 1; k += 2) {
            roundedRect(cr, cx + k * 42 - 5, -80, 10, 14, 5);
            fillInk(cr, sandDeep);
        }
    }
    // The flag appears in the same frame in which the cat's paw reaches up, and inside the
    // castle's scale, so its pole stands on the roof's tip.
    if (f >= 16) {
        const double wave = std::sin(f * 1.7) * 4;
        line(cr, {cx, -194}, {cx, -244}, kInk, lineWeight());
        cairo_move_to(cr, cx + 2, -244);
        cairo_curve_to(cr, cx + 16, -248 + wave, cx + 26, -236 - wave, cx + 38, -238 + wave);
        cairo_line_to(cr, cx + 30, -226);
        cairo_curve_to(cr, cx + 20, -222 + wave, cx + 12, -232 - wave, cx + 2, -226);
        cairo_close_path(cr);
        fillInk(cr, pal::pinkDeep);
    }
    cairo_restore(cr);
    // Frames 0, 3, 6, 9 and 12 are those in which a new piece appears. The twinkle rises with the
    // building, from -60 to -156.
    if (f % 3 == 0 && f < 15) {
        twinkle(cr, cx + 30, -60 - f * 8, 10, pal::gold);
    }
    Pose p = alive(s);
    p.tailTuck = true;
    p.armB = true;
    if (f < 16) {
        // Patting the sand with a spade.
        p.pawB = {48, f % 2 ? -54.0 : -76.0};
        p.look = 1;
        p.headTilt = 5;
        p.eyes = f % 2 ? Eyes::Happy : Eyes::Open;
    } else if (f < 18) {
        p.pawB = {66, -196};
        p.look = 1;
    } else {
        p.armA = true;
        p.pawA = {-62, -164.0 + (f % 2) * 6};
        p.pawB = {62, -164.0 + (f % 2) * 6};
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
    }
    paintCat(cr, s.look, p);
    if (f < 16) {
        // The spade.
        cairo_save(cr);
        cairo_translate(cr, p.pawB.x, p.pawB.y);
        // The spade turns between 40 and 60 degrees on the same parity that raises and lowers the
        // paw, so both read as one patting stroke.
        cairo_rotate(cr, rad(f % 2 ? 60 : 40));
        line(cr, {0, 0}, {0, 32}, kInk, 7);
        line(cr, {0, 0}, {0, 32}, pal::gold, 3);
        cairo_move_to(cr, -10, 30);
        cairo_line_to(cr, 10, 30);
        cairo_line_to(cr, 8, 46);
        cairo_curve_to(cr, 4, 52, -4, 52, -8, 46);
        cairo_close_path(cr);
        fillInk(cr, pal::skyDeep);
        cairo_restore(cr);
        paintPaw(cr, s.look, p.pawB);
    }
    if (f >= 18) {
        cairo_save(cr);
        s.clipInner();
        for (int k = 0; k < 5; ++k) {
            // The twinkles run on a cycle of four frames, offset by a fifth from one to the next
            // so that they do not flash together.
            double v = frac((f - 18) / 4.0 + k / 5.0);
            twinkle(cr, lerp(-s.hw + 20, s.hw - 20, hash01(k, 101)), lerp(s.top + 30, -80, hash01(k, 102)),
                    12 * std::sin(kPi * v) + 2, pal::gold);
        }
        cairo_restore(cr);
    }
}

// ---- 11 사람: up on two legs in shirt and tie -----------------------------------------------
void human(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    if (f < 3) {
        // The first frames show the cat as it is. The puff in frame 2 covers the switch to the
        // suit, and the puffs at the end of this function clear it away in frames 3 and 4.
        Pose p = alive(s);
        p.tailTuck = true;
        p.eyes = f == 2 ? Eyes::Squint : Eyes::Open;
        paintCat(cr, s.look, p);
        if (f == 2) puff(cr, 0, -70, 50, 0.7);
        return;
    }
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.outfit = Outfit::Suit;
    p.armA = p.armB = true;
    // A stride takes six frames: c is 0, 0.87, 0.87, 0, -0.87, -0.87 from frame 3 on.
    const double c = std::sin(2 * kPi * (f - 3) / 6.0);
    // The foot stays down until c passes 0.3, so both feet stand for a moment between steps. At
    // 0.87 the lift is about 10.
    p.liftA = c > 0.3 ? 12 * c : 0;
    p.liftB = c < -0.3 ? -12 * c : 0;
    p.bodyDX = 3 * c;
    p.headTilt = -3 * c;
    p.pawA = {-40 - 6 * c, -58 - 4 * std::abs(c)};
    p.pawB = {42, -52};
    bool tipHat = f >= 12;
    if (tipHat) {
        p.pawA = {-30, -184};
        p.eyes = Eyes::Wink;
        // Walking stops for the greeting: both feet are put down, overriding the lifts worked out
        // above.
        p.liftA = p.liftB = 0;
    }
    p.tailTuck = true;
    paintCat(cr, s.look, p);
    // A bowler hat.
    enterHeadSpace(cr, s.look, p);
    // Head space moves the hat with the head; a further 10 px lifts it clear when the paw takes it
    // off.
    cairo_translate(cr, 0, tipHat ? -10 : 0);
    ellipse(cr, 0, -32, 46, 9);
    fillInk(cr, hex(0x5d5470));
    cairo_move_to(cr, -28, -34);
    cairo_curve_to(cr, -30, -74, 30, -74, 28, -34);
    cairo_close_path(cr);
    fillInk(cr, hex(0x5d5470));
    cairo_rectangle(cr, -29, -44, 58, 7);
    setColor(cr, pal::coral);
    cairo_fill(cr);
    cairo_restore(cr);
    // The briefcase.
    roundedRect(cr, p.pawB.x - 18, p.pawB.y + 4, 36, 28, 5);
    fillInk(cr, pal::woodDeep);
    line(cr, {p.pawB.x - 18, p.pawB.y + 14}, {p.pawB.x + 18, p.pawB.y + 14}, kInk, 2.5);
    // The case hangs below the paw and is painted over it, so the paw is drawn again to hold the
    // handle.
    paintPaw(cr, s.look, p.pawB);
    if (tipHat) paintPaw(cr, s.look, p.pawA);
    if (f == 3) puff(cr, 0, -90, 60, 0.9);
    if (f == 4) puff(cr, 0, -90, 40, 0.5);
}

// ---- 12 쇼: juggling in the spotlight ---------------------------------------------------------
void show(const Scene& s) {
    cairo_t* cr = s.cr;
    // The spotlight.
    cairo_move_to(cr, -22, s.top + 2);
    // The beam widens from 22 either side at the top to almost the safe width at the floor. It
    // lies behind the cat and is see-through.
    cairo_line_to(cr, 22, s.top + 2);
    cairo_line_to(cr, s.hw - 8, -12);
    cairo_line_to(cr, -s.hw + 8, -12);
    cairo_close_path(cr);
    setColor(cr, pal::lemon.withAlpha(0.45));
    cairo_fill(cr);
    ellipse(cr, 0, -12, s.hw - 8, 10);
    setColor(cr, pal::lemon.withAlpha(0.8));
    cairo_fill_preserve(cr);
    strokeInk(cr, pal::goldDeep, lineWeight() * 0.8);
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.armA = p.armB = true;
    // The paws bob three times per loop, once for each ball, and in opposite directions.
    const double c = std::cos(2 * kPi * s.t * 3);
    p.pawA = {-54, -84 + 10 * c};
    p.pawB = {54, -84 - 10 * c};
    p.eyes = s.i % 4 == 2 ? Eyes::Happy : Eyes::Open;
    p.mouth = Mouth::Open;
    p.look = std::sin(2 * kPi * s.t * 3) * 0.8;
    p.tailTuck = true;
    paintCat(cr, s.look, p);
    // A top hat for the show.
    enterHeadSpace(cr, s.look, p);
    ellipse(cr, 0, -34, 40, 8);
    fillInk(cr, hex(0x5d5470));
    roundedRect(cr, -24, -82, 48, 50, 6);
    fillInk(cr, hex(0x5d5470));
    cairo_rectangle(cr, -24, -46, 48, 8);
    setColor(cr, pal::red);
    cairo_fill(cr);
    cairo_restore(cr);
    // Three balls in a shower: a high arc from the left paw over the hat to the right paw,
    // then a quick low pass back.
    const Rgba colours[] = {pal::red, pal::skyDeep, pal::gold};
    for (int k = 0; k < 3; ++k) {
        // The balls follow the same path a third of a loop apart, and each goes round once per
        // loop, so the juggling closes on itself.
        const double v = frac(s.t + k / 3.0);
        double x, y;
        if (v < 0.8) {
            // 80 percent of the round is the high throw. u * (1 - u) peaks at a quarter, so the
            // ball rises 172 above -96, to -268, halfway across.
            const double u = v / 0.8;
            x = lerp(-58, 58, u);
            y = -96 - 4 * 172 * u * (1 - u);
        } else {
            // The remaining fifth is the pass back from right to left, dipping from -72 to -64 in
            // the middle.
            const double u = (v - 0.8) / 0.2;
            x = lerp(58, -58, u);
            y = -72 + 8 * std::sin(kPi * u);
        }
        circle(cr, x, y, 11);
        fillInk(cr, colours[k]);
        circle(cr, x - 3.5, y - 3.5, 3);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    for (int k = 0; k < 3; ++k) {
        double v = frac(s.t * 2 + k / 3.0);
        twinkle(cr, (k % 2 ? 1 : -1) * (s.hw - 20), -60 - 70 * k, 10 * std::sin(kPi * v) + 2, pal::gold);
    }
}

// ---- 13 살 탄다: a sled run down the snow ----------------------------------------------------
void sled(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    // A bump every four frames: up 4 px in the second and down 2 px in the fourth. tilt follows
    // the same beat, so the sled rocks as it jumps.
    const double bump = (f % 4 == 1) ? -4 : (f % 4 == 3 ? 2 : 0);
    const double tilt = (f % 4 == 1) ? -2 : (f % 4 == 3 ? 1.5 : 0);
    // Falling flakes behind, snow underfoot.
    cairo_save(cr);
    s.clipInner();
    for (int k = 0; k < 7; ++k) {
        // Flakes drift left faster than they fall, which reads as forward speed. A start of 0.3 at
        // t = 0.4 becomes -0.3 and wraps to 0.7, back in from the right.
        const double x = lerp(-s.hw + 8, s.hw - 8, frac(hash01(k, 131) - s.t * 1.5));
        const double y = lerp(s.top + 10, -60, frac(hash01(k, 132) + s.t));
        circle(cr, x, y, 4);
        setColor(cr, kSnow);
        cairo_fill_preserve(cr);
        strokeInk(cr, pal::skyDeep, 2);
    }
    cairo_restore(cr);
    ellipse(cr, 0, -9, s.hw - 4, 7);
    fillInk(cr, kSnow);
    ellipse(cr, 10, -8, s.hw - 30, 3);
    setColor(cr, pal::sky);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, bump);
    cairo_rotate(cr, rad(tilt));
    // Runners and deck.
    auto runner = [&](const Rgba& c, double w) {
        // Subtracting bump cancels the shift above, so, tilt aside, the runners stay on the snow
        // at -9 while the deck and the cat jump.
        cairo_move_to(cr, -62, -9 - bump);
        cairo_line_to(cr, 58, -9 - bump);
        cairo_curve_to(cr, 74, -9 - bump, 78, -20, 68, -30);
        strokeInk(cr, c, w);
    };
    runner(kInk, 9);
    runner(pal::red, 4);
    // The struts start at the runners and end at the deck, so they stretch and shorten with the
    // bump.
    for (int k = -1; k <= 1; ++k) line(cr, {k * 40.0, -10 - bump}, {k * 40.0, -20}, kInk, lineWeight());
    roundedRect(cr, -68, -30, 132, 13, 6);
    fillInk(cr, pal::wood);
    line(cr, {-54, -24}, {50, -24}, pal::woodDeep, 2.5);
    Pose p = alive(s);
    p.tailTuck = true;
    // Two frames of holding on are followed by two with the arms in the air.
    const bool whee = (f / 2) % 2 == 1;
    p.armA = p.armB = true;
    if (whee) {
        p.pawA = {-62, -160};
        p.pawB = {62, -160};
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Open;
    } else {
        p.pawA = {-12, -28};
        p.pawB = {40, -30};
        p.eyes = Eyes::Squint;
        p.mouth = Mouth::Grin;
    }
    p.tail = -1;
    // Lifts the cat onto the deck. It stays within the sled's shift and tilt, so they move as one.
    cairo_translate(cr, 0, -26);
    paintCat(cr, s.look, p);
    if (!whee) {
        // Holding the rope.
        cairo_move_to(cr, p.pawB.x, p.pawB.y);
        cairo_curve_to(cr, 60, -24, 76, -10, 80, -4);
        strokeInk(cr, kInk, 3);
        paintPaw(cr, s.look, p.pawB);
    }
    cairo_restore(cr);
    // Snow spray and speed.
    cairo_save(cr);
    s.clipInner();
    for (int k = 0; k < 3; ++k) {
        double v = frac(s.t * 3 + k / 3.0);
        // Spray flies back and up as it grows from 10 to 16 and fades to nothing.
        puff(cr, -70 - 40 * v, -20 - 20 * v - 10 * k, 10 + 6 * v, 1 - v);
    }
    speedLines(cr, -s.hw + 40, -150, 30, 3, 18);
    cairo_restore(cr);
}

// ---- 14 드뎌 잡는다: the fish, at last --------------------------------------------------------
void fish(cairo_t* cr, V at, double angDeg, double scale) {
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    // Unturned, the fish looks left. An angle of 90 points its head up and its tail down, as it
    // hangs from a line.
    cairo_rotate(cr, rad(angDeg));
    cairo_scale(cr, scale, scale);
    polyPath(cr, {{22, 0}, {38, -14}, {38, 14}});
    fillInk(cr, pal::skyDeep);
    ellipse(cr, 0, 0, 26, 14);
    fillInk(cr, pal::sky);
    cairo_move_to(cr, -4, -14);
    cairo_curve_to(cr, 2, 0, 2, 0, -4, 14);
    strokeInk(cr, pal::skyDeep, 3);
    circle(cr, -14, -3, 3.2);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fishing(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    const double px = std::min(112.0, s.hw - 72);  // pond centre
    ellipse(cr, px, -14, 70, 12);
    fillInk(cr, kWater);
    ellipse(cr, px, -12, 50, 6);
    setColor(cr, kWaterDeep.withAlpha(0.45));
    cairo_fill(cr);
    // Reeds at the far bank.
    for (int k = 0; k < 3; ++k) {
        const double x = px + 38 + 9 * k, hgt = 70 + 16 * (k % 2);
        cairo_move_to(cr, x, -16);
        cairo_curve_to(cr, x - 2, -16 - hgt * 0.5, x + 4, -16 - hgt * 0.8, x + 2, -16 - hgt);
        strokeInk(cr, pal::leafDeep, 4);
        ellipse(cr, x + 2, -16 - hgt + 8, 4, 10);
        fillInk(cr, pal::woodDeep);
    }
    const V bobRest = {px + 10, -20};
    Pose p = alive(s);
    p.tailTuck = true;
    p.armA = p.armB = true;
    p.pawA = {14, -70};
    p.pawB = {30, -78};
    double bend = 0;
    V bob = bobRest;
    bool hooked = false, held = false;
    // Waiting lasts through frame 4, the bite is in 5-6, the pull in 7-9, the fish flies in 10-12,
    // and from 13 it is held overhead. bend, bob, hooked and held carry the stage to the drawing
    // below.
    if (f < 5) {
        p.eyes = Eyes::Half;
        bob.y += (f % 2) ? 2 : 0;
        p.tail = (f % 2) ? 0.5 : -0.5;
    } else if (f < 7) {
        p.eyes = Eyes::Wide;
        bob.y += 8;
        p.look = 1;
    } else if (f < 10) {
        p.eyes = Eyes::Squint;
        p.mouth = Mouth::Grin;
        p.bodyDX = -6;
        p.headTilt = -8;
        bend = 1;
        bob = {px + 4, -24};
        hooked = true;
    } else if (f < 13) {
        // The fish flies out on the line.
        const double u = (f - 9) / 3.0;
        p.eyes = Eyes::Wide;
        p.mouth = Mouth::Open;
        p.bodyDX = -4;
        bend = 0.5;
        // u is 1/3, 2/3 and 1, so the line's end travels from above the pond to (40, -240), close
        // to where the held fish appears next.
        bob = lerp(V{px, -40}, V{40, -240}, u);
        hooked = true;
    } else {
        held = true;
        p.pawA = {-24, -196};
        p.pawB = {24, -196};
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
    }
    const V grip = {22, -74};
    // The rod, bending when the fish pulls.
    const double len = 190;
    // The rod points up to the right at 52 degrees and is pulled down to 38 at full bend. Unbent,
    // its tip lies at about (139, -224).
    const double ang = rad(-52 + 14 * bend);
    V tip = {grip.x + len * std::cos(ang), grip.y + len * std::sin(ang)};
    if (held) {
        // The rod set down on the ground.
        line(cr, {-s.hw + 24, -8}, {-s.hw + 160, -6}, kInk, 8);
        line(cr, {-s.hw + 24, -8}, {-s.hw + 160, -6}, pal::woodDeep, 4);
    }
    paintCat(cr, s.look, p);
    if (!held) {
        V mid = {grip.x + len * 0.6 * std::cos(ang), grip.y + len * 0.6 * std::sin(ang)};
        // Both control points of the curve are this one point, 60 percent along the rod. With no
        // bend it lies on the straight line, so the rod is straight.
        V ctrl = {mid.x + 10 * bend, mid.y + 26 * bend};
        auto rod = [&](const Rgba& c, double w) {
            cairo_move_to(cr, grip.x, grip.y);
            cairo_curve_to(cr, ctrl.x, ctrl.y, ctrl.x, ctrl.y, tip.x, tip.y + 30 * bend);
            strokeInk(cr, c, w);
        };
        rod(kInk, 9);
        rod(pal::woodDeep, 4);
        V t2 = {tip.x, tip.y + 30 * bend};
        cairo_move_to(cr, t2.x, t2.y);
        // Under load the line is drawn taut; otherwise it sags in a curve and drops straight onto
        // the float.
        if (hooked) cairo_line_to(cr, bob.x, bob.y);
        else cairo_curve_to(cr, t2.x + 6, t2.y + 80, bob.x, bob.y - 40, bob.x, bob.y);
        strokeInk(cr, kInk, 2);
        paintPaw(cr, s.look, p.pawA);
        paintPaw(cr, s.look, p.pawB);
        // The float shows while waiting and pulling, and gives way to the fish once that is out of
        // the water.
        if (!hooked || f < 10) {
            circle(cr, bob.x, bob.y - 4, 6);
            fillInk(cr, pal::red);
        }
        if (f >= 7 && f < 10) {
            for (int k = -1; k <= 1; ++k) drop(cr, px + k * 20, -44 - 10 * (1 - std::abs(k)), 5, kWater);
        }
        // The fish turns 20 degrees per frame, 70, 90 and 110, so it swings as it comes up.
        if (f >= 10) fish(cr, {bob.x, bob.y + 24}, 70 + 20 * (f - 10), 1.25);
        if (f >= 5 && f < 7) bang(cr, -56, -176, 34, pal::red);
    } else {
        fish(cr, {0, -212}, (f % 2) ? 6 : -6, 1.6);
        // Painted over the fish so that the paws hold it from the front.
        paintPaw(cr, s.look, p.pawA);
        paintPaw(cr, s.look, p.pawB);
        for (int k = 0; k < 4; ++k) {
            double v = frac((f - 13) / 3.0 + k / 4.0);
            twinkle(cr, lerp(-120, 120, hash01(k, 141)), lerp(-280, -120, hash01(k, 142)), 12 * std::sin(kPi * v) + 2,
                    pal::gold);
        }
    }
}

// ---- 15 발견: searching with a magnifier, and the find -----------------------------------------
void discover(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    Pose p = alive(s);
    p.tailTuck = true;
    p.armB = true;
    V lens;
    bool bigEye = false, found = false;
    if (f < 3) {
        // Searching on the left, glass in the left paw.
        lens = {-80 + f * 6.0, -40};
        p.armB = false;
        p.armA = true;
        p.pawA = {-48 + f * 4.0, -62};
        p.look = -1;
        p.headTilt = -8;
        p.bodyDX = -8;
    } else if (f < 6) {
        lens = {40 + (f - 3) * 18.0, -40};
        p.pawB = {30 + (f - 3) * 10.0, -60};
        p.look = 1;
        p.headTilt = 8;
        p.bodyDX = 8;
    } else if (f < 8) {
        // The lens is left unset here, because its place depends on the head of the finished pose;
        // it is filled in after headCentre is called.
        bigEye = true;
        p.pawB = {38, -100};
        p.look = 0.3;
    } else {
        found = true;
        p.eyes = f == 8 ? Eyes::Wide : Eyes::Happy;
        p.mouth = f == 8 ? Mouth::Oh : Mouth::Grin;
        p.pawB = {34, -66};
        lens = {58, -48};
        // Frame 8 is the startled moment with one arm free. The second arm goes up with the gem
        // from frame 9.
        p.armA = f >= 9;
        p.pawA = {-60, -166};
    }
    // The find: a sparkling paw print on the ground.
    auto pawPrint = [&](double x, double y, const Rgba& c) {
        ellipse(cr, x, y, 10, 8);
        setColor(cr, c);
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            // Four toes 7.3 px apart, the two middle ones 4 px higher, form the arc above the pad.
            circle(cr, x - 11 + 7.3 * k, y - 11 - (k == 1 || k == 2 ? 4 : 0), 4);
            cairo_fill(cr);
        }
    };
    const double gx = std::min(96.0, s.hw - 18);
    // The print is faint while the cat searches and turns solid in the frame in which it is found.
    pawPrint(gx, -16, pal::inkSoft.withAlpha(f >= 8 ? 1.0 : 0.55));
    pawPrint(gx - 46, -10, pal::inkSoft.withAlpha(0.35));
    paintCat(cr, s.look, p);
    V h = headCentre(s.look, p);
    if (bigEye) lens = {h.x + 18, h.y};
    // The magnifier: handle from the paw to the glass.
    const V pw = f < 3 ? p.pawA : p.pawB;
    // The handle is drawn from the paw before the glass, so that the rim covers its end.
    line(cr, pw, lens, kInk, 10);
    line(cr, pw, lens, pal::woodDeep, 5);
    circle(cr, lens.x, lens.y, 26);
    setColor(cr, pal::sky.withAlpha(0.35));
    cairo_fill_preserve(cr);
    strokeInk(cr, kInk, 8);
    circle(cr, lens.x, lens.y, 26);
    strokeInk(cr, pal::gold, 4);
    if (bigEye) {
        // The eye looms large behind the glass.
        ellipse(cr, lens.x, lens.y, 14, 17);
        setColor(cr, hex(0x3e3038));
        cairo_fill(cr);
        // Dark, eye colour and dark ellipses lie one inside the other, shifted slightly so that
        // the enlarged eye does not look dead centre.
        ellipse(cr, lens.x + 1, lens.y + 2, 10, 12);
        setColor(cr, s.look.eye);
        cairo_fill(cr);
        ellipse(cr, lens.x + 2, lens.y + 2, 5.5, 9);
        setColor(cr, hex(0x3e3038));
        cairo_fill(cr);
        circle(cr, lens.x - 4, lens.y - 6, 4.5);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, lens.x, lens.y, 18, rad(200), rad(250));
    strokeInk(cr, kWhite.withAlpha(0.9), 4);
    paintPaw(cr, s.look, pw);
    if (found) {
        bang(cr, h.x + 4, h.y - 96, 44, pal::gold);
        twinkle(cr, gx + 14, -44, 12, pal::gold);
        twinkle(cr, gx - 18, -36, 7, pal::gold);
        if (f >= 9) {
            // Holds up a shining gem it dug out.
            cairo_save(cr);
            cairo_translate(cr, p.pawA.x, p.pawA.y - 20);
            polyPath(cr, {{0, -18}, {14, -4}, {0, 16}, {-14, -4}});
            fillInk(cr, hex(0x9fd6f0));
            line(cr, {-14, -4}, {14, -4}, kInk, 2);
            cairo_restore(cr);
            // The gem covers the raised paw, so the paw is painted again over it.
            paintPaw(cr, s.look, p.pawA);
            twinkle(cr, p.pawA.x + 22, p.pawA.y - 40, 9, pal::gold);
        }
    }
}

// ---- 16 갈아 탄다: from skateboard to toy car -----------------------------------------------
void skateboard(cairo_t* cr, double x, double spin) {
    cairo_move_to(cr, x - 66, -18);
    cairo_line_to(cr, x + 66, -18);
    cairo_curve_to(cr, x + 76, -18, x + 78, -24, x + 76, -28);
    cairo_line_to(cr, x + 70, -26);
    cairo_line_to(cr, x - 70, -26);
    cairo_line_to(cr, x - 76, -28);
    cairo_curve_to(cr, x - 78, -24, x - 76, -18, x - 66, -18);
    cairo_close_path(cr);
    fillInk(cr, pal::mintDeep);
    for (int k = -1; k <= 1; k += 2) {
        circle(cr, x + k * 44, -9, 7.5);
        fillInk(cr, pal::lemon);
        // A line across the wheel turns with spin; on a plain round wheel the rolling would not
        // show.
        line(cr, {x + k * 44 + 5 * std::cos(spin), -9 + 5 * std::sin(spin)},
             {x + k * 44 - 5 * std::cos(spin), -9 - 5 * std::sin(spin)}, kInk, 2);
    }
}

// Called twice per frame, since the cat sits inside the car: with front false before the cat for
// the seat, then with front true for the body that hides its legs.
void toyCar(cairo_t* cr, double x, double spin, bool front) {
    if (!front) {
        // Back of the car: the seat behind the cat.
        roundedRect(cr, x - 64, -92, 40, 60, 12);
        fillInk(cr, pal::red.mix(pal::white, 0.2));
        return;
    }
    cairo_move_to(cr, x - 76, -24);
    cairo_line_to(cr, x - 76, -56);
    cairo_curve_to(cr, x - 76, -66, x - 70, -70, x - 60, -70);
    cairo_line_to(cr, x + 50, -70);
    cairo_curve_to(cr, x + 70, -70, x + 78, -56, x + 78, -40);
    cairo_line_to(cr, x + 78, -24);
    cairo_close_path(cr);
    fillInk(cr, pal::red);
    roundedRect(cr, x + 56, -60, 16, 10, 4);
    fillInk(cr, pal::lemon);
    line(cr, {x - 60, -46}, {x + 40, -46}, kWhite.withAlpha(0.8), 4);
    for (int k = -1; k <= 1; k += 2) {
        circle(cr, x + k * 46, -14, 12);
        fillInk(cr, hex(0x5d5470));
        circle(cr, x + k * 46, -14, 5);
        fillInk(cr, pal::grey);
        line(cr, {x + k * 46 + 9 * std::cos(spin), -14 + 9 * std::sin(spin)},
             {x + k * 46 + 12 * std::cos(spin), -14 + 12 * std::sin(spin)}, kWhite, 2.5);
    }
}

void rides(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    // The wheels turn 1.1 radians per frame, about 63 degrees.
    const double spin = f * 1.1;
    Pose p = alive(s);
    p.tailTuck = true;
    double lift = 18;
    // 999 means that there is no car yet, and the drawing below tests for less than 900. The board
    // uses -9999 and a test for more than -9000 in the same way.
    double boardX = 0, carX = 999;
    bool inCar = false;
    if (f < 4) {
        p.tail = -1;
        p.eyes = f % 2 ? Eyes::Happy : Eyes::Open;
    } else if (f < 6) {
        carX = f == 4 ? s.hw + 40 : s.hw - 10;
        p.look = 1;
        p.eyes = Eyes::Wide;
        p.headTilt = 6;
    } else if (f < 8) {
        // The swap takes two frames: in frame 6 the board slips back to -70 and the car comes to
        // 40 while the cat hops, and in frame 7 the car is under it.
        boardX = f == 6 ? -70 : -s.hw - 60;
        carX = f == 6 ? 40 : 0;
        lift = f == 6 ? 24 : 16;
        p.armA = p.armB = true;
        p.pawA = {-60, -144};
        p.pawB = {60, -144};
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Open;
        inCar = f == 7;
    } else {
        boardX = -9999;
        carX = 0;
        inCar = true;
        // The ride is shaken by 2 px on odd frames.
        lift = 16 + ((f % 2) ? -2 : 0);
        p.armB = true;
        p.pawB = {38, -72};
        p.eyes = f % 4 == 1 ? Eyes::Wink : Eyes::Open;
        p.mouth = Mouth::Grin;
    }
    cairo_save(cr);
    s.clipInner();
    if (carX < 900) toyCar(cr, carX, spin, false);
    if (boardX > -9000) skateboard(cr, boardX, spin);
    cairo_save(cr);
    // Raises the cat alone; the board and the car are placed from the ground.
    cairo_translate(cr, 0, -lift);
    paintCat(cr, s.look, p);
    cairo_restore(cr);
    if (carX < 900) {
        toyCar(cr, carX, spin, true);
        if (inCar) {
            // Steering wheel.
            circle(cr, carX + 38, -70 - 14, 12);
            strokeInk(cr, kInk, 5);
            // The cat's shift has been undone by now, so lift is subtracted by hand. In frame 8
            // that gives -72 - 16 + 2 = -86, beside the wheel's centre at -84.
            paintPaw(cr, s.look, {p.pawB.x, p.pawB.y - lift + 2});
        }
    }
    if (f < 4 || f >= 8) speedLines(cr, -s.hw + 36, -120, 28, 3, 16);
    if (f == 6 || f == 7) puff(cr, -40, -20, 20, 0.7);
    if (f >= 10 && f % 2 == 0) {
        for (int k = 0; k < 2; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, carX + 86, -60, 8 + 8 * k, rad(-40), rad(40));
            strokeInk(cr, pal::goldDeep, lineWeight() * 0.8);
        }
    }
    cairo_restore(cr);
}

// ---- 18 타잔: the vine, the chest beat and the call -----------------------------------------
void jungleLeaf(cairo_t* cr, V at, double angDeg, double size) {
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, rad(angDeg));
    // The leaf is 60 units long with its stem at at, so size is its length in pixels and it points
    // along the angle.
    cairo_scale(cr, size / 60, size / 60);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 20, -20, 50, -16, 60, 0);
    cairo_curve_to(cr, 50, 16, 20, 20, 0, 0);
    cairo_close_path(cr);
    fillInk(cr, pal::leaf);
    line(cr, {4, 0}, {54, 0}, pal::leafDeep, 3);
    cairo_restore(cr);
}

void tarzan(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    // Jungle framing the stage: a branch overhead that the vine hangs from.
    cairo_move_to(cr, -s.hw + 10, s.top + 16);
    cairo_curve_to(cr, -s.hw * 0.5, s.top + 8, -20, s.top + 14, 30, s.top + 6);
    strokeInk(cr, kInk, 16);
    cairo_move_to(cr, -s.hw + 10, s.top + 16);
    cairo_curve_to(cr, -s.hw * 0.5, s.top + 8, -20, s.top + 14, 30, s.top + 6);
    strokeInk(cr, pal::woodDeep, 9);
    jungleLeaf(cr, {24, s.top + 8}, 30, 44);
    jungleLeaf(cr, {-100, s.top + 12}, 110, 40);
    jungleLeaf(cr, {-s.hw + 4, s.top + 30}, 20, 90);
    jungleLeaf(cr, {s.hw - 4, s.top + 40}, 160, 80);
    jungleLeaf(cr, {-s.hw + 6, -20}, -30, 70);
    jungleLeaf(cr, {s.hw - 6, -16}, 210, 70);
    // The jungle floor: a low mossy mound the cat stands in and swings up from.
    // Its outline's outer edge touches the ground line, as a cat's does.
    const double floor = -lineWeight() / 2;
    cairo_move_to(cr, -150, floor);
    cairo_curve_to(cr, -120, floor - 14, -60, floor - 18, 0, floor - 18);
    cairo_curve_to(cr, 60, floor - 18, 120, floor - 14, 150, floor);
    cairo_close_path(cr);
    fillInk(cr, pal::leaf.mix(pal::leafDeep, 0.35));
    for (int k = -3; k <= 3; ++k) {
        const double x = k * 36 + 8;
        line(cr, {x - 6, -10}, {x - 10, -24}, pal::leafDeep, 3);
        line(cr, {x, -12}, {x + 1, -28}, pal::leafDeep, 3);
        line(cr, {x + 6, -10}, {x + 11, -23}, pal::leafDeep, 3);
    }
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.outfit = Outfit::Leopard;
    // The hide is her costume; the big bow stays on, it is what makes her 핑키.
    p.hideWear = false;
    p.armA = p.armB = true;
    double swing = 0;
    double lift = 0;  // how far the whole cat is off the ground, riding the vine
    bool yell = false;
    // Frames 0-3 hold the vine, 4-9 beat the chest, and from 10 the cat rides. The later tests for
    // f < 4 or f >= 10 ask whether the vine is in the paw, so they must follow these bounds.
    if (f < 4) {
        swing = -0.3 + 0.15 * f;
        p.pawA = {-52, -172};
        p.pawB = {40, -56};
        p.bodyDX = -6;
    } else if (f < 10) {
        // Beating the chest.
        const bool a = f % 2 == 0;
        // The paws trade places on alternate frames, one on the chest while the other draws back.
        p.pawA = a ? V{-14, -84} : V{-34, -100};
        p.pawB = a ? V{34, -100} : V{14, -84};
        p.mouth = Mouth::Open;
        p.eyes = Eyes::Squint;
        p.headTilt = -6;
        yell = true;
        swing = 0.2 * std::sin(f);
    } else {
        // One full swing takes six frames and starts from the middle. The paws and the body shift
        // in proportion to it, so the cat hangs from the vine as it moves.
        swing = std::sin(2 * kPi * (f - 10) / 6.0);
        p.pawA = {-50 + 26 * swing, -174};
        p.pawB = {-40 + 26 * swing, -146};
        p.bodyDX = 12 * swing;
        p.headTilt = 6 * swing;
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
        p.liftB = 10;
        // A pendulum: off the ground all the way, highest at the ends of the swing.
        lift = 30 + 22 * swing * swing;
    }
    // The vine from the canopy.
    const V anchor = {-52, s.top + 4};
    // The vine is drawn in ground space but the cat is painted raised by lift, so the lift is
    // taken off here. At the middle of the ride the paw at -174 is met at -204. While the chest is
    // beaten, the vine swings free.
    const V hand = (f < 4 || f >= 10) ? V{p.pawA.x, p.pawA.y - lift} : V{-70 + 30 * swing, -150};
    cairo_move_to(cr, anchor.x, anchor.y);
    cairo_curve_to(cr, anchor.x - 10, anchor.y + 60, hand.x + 10, hand.y - 60, hand.x, hand.y);
    // The free vine gets another 70 px hanging below the point where it would be gripped. The same
    // test repeats for the second stroke, or ink and green would differ in length.
    if (f >= 4 && f < 10) cairo_curve_to(cr, hand.x - 6, hand.y + 30, hand.x + 4, hand.y + 50, hand.x - 2, hand.y + 70);
    strokeInk(cr, kInk, 10);
    cairo_move_to(cr, anchor.x, anchor.y);
    cairo_curve_to(cr, anchor.x - 10, anchor.y + 60, hand.x + 10, hand.y - 60, hand.x, hand.y);
    if (f >= 4 && f < 10) cairo_curve_to(cr, hand.x - 6, hand.y + 30, hand.x + 4, hand.y + 50, hand.x - 2, hand.y + 70);
    strokeInk(cr, pal::leafDeep, 5);
    jungleLeaf(cr, {anchor.x + 2, anchor.y + 70}, 60, 30);
    cairo_save(cr);
    cairo_translate(cr, 0, -lift);
    paintCat(cr, s.look, p);
    // Repainted inside the cat's shift so that the paw closes over the vine.
    if (f < 4 || f >= 10) paintPaw(cr, s.look, p.pawA);
    cairo_restore(cr);
    if (yell) {
        V h = headCentre(s.look, p);
        for (int k = 0; k < 3; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, h.x + 40, h.y + 20, 16 + 14 * k + (f % 2) * 4, rad(-50), rad(30));
            strokeInk(cr, pal::coral, lineWeight());
            cairo_new_sub_path(cr);
            // Mirrors the right-hand arcs: -50 and 30 degrees become 230 and 150. The negative
            // direction takes the short way through 180, on the left of the head.
            cairo_arc_negative(cr, h.x - 40, h.y + 20, 16 + 14 * k + (f % 2) * 4, rad(230), rad(150));
            strokeInk(cr, pal::coral, lineWeight());
        }
    }
}

// ---- 19 홧팅: cheering with pompoms ---------------------------------------------------------
void pompom(cairo_t* cr, V at, const Rgba& c) {
    // The ink goes down for the whole ball before the colour. In a single loop, a later streamer's
    // outline would cut across the colours already drawn.
    for (int k = 0; k < 12; ++k) {
        double a = 2 * kPi * k / 12;
        line(cr, at, {at.x + 24 * std::cos(a), at.y + 24 * std::sin(a)}, kInk, 9);
    }
    for (int k = 0; k < 12; ++k) {
        double a = 2 * kPi * k / 12;
        line(cr, at, {at.x + 24 * std::cos(a), at.y + 24 * std::sin(a)}, k % 2 ? c : c.mix(pal::white, 0.4), 5);
    }
}

void cheer(const Scene& s) {
    cairo_t* cr = s.cr;
    const int f = s.i;
    Pose p = alive(s);
    p.stance = Stance::Upright;
    p.outfit = Outfit::Jersey;
    p.outfitColour = pal::skyDeep;
    p.armA = p.armB = true;
    p.mouth = Mouth::Open;
    p.eyes = Eyes::Happy;
    // The routine changes every four frames: shaking low, right up, left up, both up with stepping
    // feet, and from 16 a held finish. Parity gives the shake within a stage.
    if (f < 4) {
        double w = f % 2 ? 8 : -8;
        p.pawA = {-50, -70 + w};
        p.pawB = {50, -70 - w};
        p.eyes = Eyes::Open;
    } else if (f < 8) {
        p.pawA = {-40, -64};
        p.pawB = {60, -176.0 + (f % 2) * 8};
        p.headTilt = 6;
    } else if (f < 12) {
        p.pawA = {-60, -176.0 + (f % 2) * 8};
        p.pawB = {40, -64};
        p.headTilt = -6;
    } else if (f < 16) {
        p.pawA = {-66, -170.0 + (f % 2) * 10};
        p.pawB = {66, -170.0 + (f % 2) * 10};
        // The feet take turns: the left is up on odd frames and the right on even ones.
        p.liftA = (f % 2) ? 10 : 0;
        p.liftB = (f % 2) ? 0 : 10;
    } else {
        p.pawA = {-36, -180};
        p.pawB = {36, -180};
        p.mouth = Mouth::Grin;
    }
    // Light burst behind.
    for (int k = 0; k < 12; ++k) {
        double a = 2 * kPi * k / 12 + f * 0.08;
        cairo_move_to(cr, 0, -110);
        cairo_line_to(cr, 200 * std::cos(a - 0.1), -110 + 200 * std::sin(a - 0.1));
        cairo_line_to(cr, 200 * std::cos(a + 0.1), -110 + 200 * std::sin(a + 0.1));
        cairo_close_path(cr);
    }
    cairo_save(cr);
    s.clipInner();
    setColor(cr, pal::lemon.withAlpha(0.45));
    cairo_fill(cr);
    confetti(cr, s.t, s.hw, s.top, -60, 16, 19);
    cairo_restore(cr);
    paintCat(cr, s.look, p);
    // The headband of resolve.
    enterHeadSpace(cr, s.look, p);
    // Drawn in head space after the cat, so the band sits on the brow and tilts with the head; the
    // small triangle is its loose end.
    roundedRect(cr, -49, -26, 98, 12, 5);
    fillInk(cr, kWhite);
    circle(cr, 0, -20, 5);
    setColor(cr, pal::red);
    cairo_fill(cr);
    polyPath(cr, {{44, -22}, {64, -30}, {62, -12}});
    fillInk(cr, kWhite);
    cairo_restore(cr);
    // The pompoms are last because they have to cover the paws that hold them.
    pompom(cr, p.pawA, pal::red);
    pompom(cr, p.pawB, pal::gold);
}

}  // namespace

// Expects the origin at the middle of the cell's feet line, as renderFrame sets it up. quest picks
// the scene, while cat just picks the look, so a scene can be painted with another cat.
void paintQuestFrame(cairo_t* cr, int quest, int cat, int i, int n, int w, int h) {
    const Scene s{cr, catLook(cat), i, n, double(i) / std::max(1, n), w / 2.0 - 4, -(h - 7.0)};
    cairo_save(cr);
    // Round caps and joins are set once here for the scenes, and the restore at the end keeps them
    // from reaching the caller.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (quest) {
    case 0: thanks(s); break;
    case 1: disco(s); break;
    case 2: dive(s); break;
    case 3: boxing(s); break;
    case 4: record(s); break;
    case 5: launch(s); break;
    case 6: nike(s); break;
    case 7: pig(s); break;
    case 8: doctor(s); break;
    case 9: cover(s); break;
    case 10: castle(s); break;
    case 11: human(s); break;
    case 12: show(s); break;
    case 13: sled(s); break;
    case 14: fishing(s); break;
    case 15: discover(s); break;
    case 16: rides(s); break;
    case 17: ballet(s); break;
    case 18: tarzan(s); break;
    case 19: cheer(s); break;
    // A number without a scene still gives a picture: the cat in its default pose.
    default: paintCat(cr, s.look, Pose{}); break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen::cats
