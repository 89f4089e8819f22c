// The full-screen pictures: the four places seen from above (with open floor where the 20
// cats of each place stand), their covers for the book, the side-view search scenery that
// scrolls forever, and the plain menu, options, spotlight and flash pictures.

#include "tools/assetgen/common/Canvas.h"
#include "tools/assetgen/common/Rng.h"
#include "tools/assetgen/menu/MenuPictures.h"
#include "tools/assetgen/menu/Writers.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int kW = 540, kH = 960;

// ---- shared decoration -------------------------------------------------------------------

void flower(cairo_t* cr, double x, double y, double r, const Rgba& petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        circle(cr, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.9, r * 0.62);
        setColor(cr, petal);
        cairo_fill(cr);
    }
    circle(cr, x, y, r * 0.5);
    setColor(cr, pal::gold);
    cairo_fill(cr);
}

void tuft(cairo_t* cr, double x, double y, double s, const Rgba& c) {
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s * 0.8, y - s * 0.6, x - s * 0.5, y - s * 1.1, x - s * 0.7, y - s * 1.6);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.1, y - s * 0.8, x + s * 0.1, y - s * 1.4, x, y - s * 2.0);
    cairo_move_to(cr, x + s, y);
    cairo_curve_to(cr, x + s * 0.8, y - s * 0.6, x + s * 0.5, y - s * 1.1, x + s * 0.7, y - s * 1.6);
    stroke(cr, c, 3);
}

void cloud(cairo_t* cr, double x, double y, double s) {
    circle(cr, x, y, s * 0.5);
    circle(cr, x + s * 0.45, y - s * 0.2, s * 0.55);
    circle(cr, x + s * 0.95, y, s * 0.45);
    cairo_rectangle(cr, x, y, s * 0.95, s * 0.45);
    setColor(cr, pal::white.withAlpha(0.95));
    cairo_fill(cr);
}

void roundTree(cairo_t* cr, double x, double groundY, double s, const Rgba& leaves) {
    cairo_rectangle(cr, x - s * 0.09, groundY - s * 0.7, s * 0.18, s * 0.7);
    fillStroke(cr, pal::woodDeep);
    circle(cr, x, groundY - s * 0.95, s * 0.5);
    circle(cr, x - s * 0.3, groundY - s * 0.75, s * 0.33);
    circle(cr, x + s * 0.3, groundY - s * 0.75, s * 0.33);
    fillStroke(cr, leaves);
    circle(cr, x - s * 0.15, groundY - s * 1.1, s * 0.12);
    setColor(cr, pal::white.withAlpha(0.35));
    cairo_fill(cr);
}

void acacia(cairo_t* cr, double x, double groundY, double s) {
    // A slim trunk that forks into two branches under a flat, wide crown.
    const double fork = groundY - s * 0.45, crown = groundY - s * 0.82;
    const double branches[2][2] = {{x - s * 0.28, crown + s * 0.04}, {x + s * 0.3, crown + s * 0.02}};
    for (int pass = 0; pass < 2; ++pass) {
        const double w = pass ? s * 0.05 : s * 0.05 + kLine * 2;
        const Rgba& c = pass ? pal::woodDeep : pal::ink;
        cairo_move_to(cr, x, groundY);
        cairo_line_to(cr, x, fork);
        for (const auto& b : branches) {
            cairo_move_to(cr, x, fork);
            cairo_line_to(cr, b[0], b[1]);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        stroke(cr, c, w);
    }
    ellipse(cr, x, crown - s * 0.04, s * 0.62, s * 0.13);
    fillStroke(cr, pal::leafDeep.mix(pal::gold, 0.25));
    ellipse(cr, x - s * 0.2, crown - s * 0.09, s * 0.22, s * 0.04);
    setColor(cr, pal::white.withAlpha(0.25));
    cairo_fill(cr);
}

// Wood planks across the whole picture from y0 down.
void planks(cairo_t* cr, double y0, double y1, double w) {
    gradientRect(cr, 0, y0, w, y1 - y0, pal::wood.mix(pal::white, 0.25), pal::wood);
    for (int i = 0; y0 + i * 64 < y1; ++i) {
        const double y = y0 + i * 64;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        stroke(cr, pal::woodDeep.withAlpha(0.5), 2);
        const double off = (i % 2) ? 90 : 250;
        for (double x = off; x < w; x += 320) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 64);
            stroke(cr, pal::woodDeep.withAlpha(0.35), 2);
        }
    }
}

// ---- props of the rooms ------------------------------------------------------------------
// The props keep to the free corners of each room: left of x 130 and right of x 410 between
// rows 640 and 750, under the cats' lowest spots and above the arrows and the main button,
// and to the strip under the top bar (rows 56-80), above the highest heads.

// A soft, flat shadow on the floor, so furniture and props stand on it instead of floating.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, pal::ink.withAlpha(0.12));
    cairo_fill(cr);
}

// A pot or a bucket: 40 px tall, wider at the rim than at the base, standing on baseY.
void taperedPot(cairo_t* cr, double cx, double baseY, double rimHalf, double baseHalf, const Rgba& fill) {
    cairo_move_to(cr, cx - rimHalf, baseY - 40);
    cairo_line_to(cr, cx + rimHalf, baseY - 40);
    cairo_line_to(cr, cx + baseHalf, baseY - 2);
    cairo_line_to(cr, cx - baseHalf, baseY - 2);
    cairo_close_path(cr);
    fillStroke(cr, fill);
}

void yarnBall(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    softShadow(cr, cx + 4, cy + r * 0.85, r * 1.15, r * 0.35);
    // A loose thread wandering off to the side.
    cairo_move_to(cr, cx + r * 0.7, cy + r * 0.5);
    cairo_curve_to(cr, cx + r * 1.8, cy + r * 1.2, cx + r * 2.2, cy - r * 0.2, cx + r * 3.0, cy + r * 0.6);
    stroke(cr, c.mix(pal::ink, 0.2), 3);
    circle(cr, cx, cy, r);
    fillStroke(cr, c);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, cx - r * 0.8, cy + k * r * 0.45 - r * 0.2);
        cairo_curve_to(cr, cx - r * 0.2, cy + k * r * 0.45 - r * 0.6, cx + r * 0.3, cy + k * r * 0.45 + r * 0.2, cx + r * 0.85,
                       cy + k * r * 0.45 - r * 0.1);
        stroke(cr, c.mix(pal::ink, 0.25), 2.5);
    }
}

void pottedPlant(cairo_t* cr, double cx, double baseY) {
    softShadow(cr, cx, baseY, 34, 9);
    // Broad leaves fanning out of a round pot.
    const double leaves[][3] = {{-34, -58, -0.7}, {30, -62, 0.6}, {-8, -78, -0.1}, {14, -70, 0.25}};
    for (const auto& l : leaves) {
        cairo_save(cr);
        cairo_translate(cr, cx + l[0] * 0.5, baseY - 36 + l[1] * 0.5);
        cairo_rotate(cr, l[2]);
        ellipse(cr, 0, 0, 12, 26);
        fillStroke(cr, pal::leaf);
        cairo_move_to(cr, 0, -20);
        cairo_line_to(cr, 0, 20);
        stroke(cr, pal::leafDeep, 2);
        cairo_restore(cr);
    }
    taperedPot(cr, cx, baseY, 24, 18, pal::coral);
    roundedRect(cr, cx - 27, baseY - 46, 54, 10, 4);
    fillStroke(cr, pal::coral.mix(pal::white, 0.25));
}

// Little triangle flags on a string, swinging low between two nails.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags) {
    const Rgba colours[] = {pal::pink, pal::mint, pal::lemon, pal::sky, pal::lavender};
    auto at = [&](double u) { return y + sag * 4 * u * (1 - u); };
    cairo_move_to(cr, x0, y);
    for (int i = 1; i <= 40; ++i) cairo_line_to(cr, x0 + (x1 - x0) * i / 40.0, at(i / 40.0));
    stroke(cr, pal::inkSoft, 2);
    for (int i = 0; i < flags; ++i) {
        const double u = (i + 0.5) / flags, x = x0 + (x1 - x0) * u, top = at(u);
        cairo_move_to(cr, x - 9, top);
        cairo_line_to(cr, x + 9, top);
        cairo_line_to(cr, x, top + 16);
        cairo_close_path(cr);
        fillStroke(cr, colours[i % 5], pal::ink, 2);
    }
}

void beachBall(cairo_t* cr, double cx, double cy, double r) {
    softShadow(cr, cx + 3, cy + r * 0.9, r * 1.1, r * 0.3);
    const Rgba slices[] = {pal::red, pal::white, pal::sky, pal::white, pal::gold, pal::white};
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, i * M_PI / 3, (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        setColor(cr, slices[i]);
        cairo_fill(cr);
    }
    circle(cr, cx, cy, r);
    stroke(cr);
    circle(cr, cx - r * 0.35, cy - r * 0.4, r * 0.16);
    setColor(cr, pal::white.withAlpha(0.7));
    cairo_fill(cr);
}

void flowerBed(cairo_t* cr, double cx, double baseY) {
    softShadow(cr, cx, baseY + 2, 56, 10);
    roundedRect(cr, cx - 54, baseY - 26, 108, 28, 10);
    fillStroke(cr, pal::woodDeep);
    ellipse(cr, cx, baseY - 26, 50, 9);
    fillStroke(cr, pal::cocoa);
    const Rgba petals[] = {pal::pink, pal::lemon, pal::white, pal::coral, pal::lavender};
    for (int i = 0; i < 5; ++i) {
        const double x = cx - 40 + i * 20, y = baseY - 42 - (i % 2) * 8;
        cairo_move_to(cr, x, baseY - 28);
        cairo_line_to(cr, x, y);
        stroke(cr, pal::leafDeep, 3);
        flower(cr, x, y, 7, petals[i]);
    }
}

void sandcastle(cairo_t* cr, double cx, double baseY) {
    softShadow(cr, cx + 6, baseY, 50, 10);
    const Rgba wall = pal::sandDeep.mix(pal::sand, 0.3);
    cairo_rectangle(cr, cx - 40, baseY - 34, 80, 34);
    fillStroke(cr, wall);
    for (int t = -1; t <= 1; t += 2) {
        cairo_rectangle(cr, cx + t * 30 - 12, baseY - 58, 24, 58);
        fillStroke(cr, wall);
        for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, cx + t * 30 - 12 + k * 9, baseY - 64, 6, 7);
            fillStroke(cr, wall, pal::ink, 2);
        }
    }
    roundedRect(cr, cx - 9, baseY - 22, 18, 22, 8);
    fillStroke(cr, pal::sandDeep.mix(pal::ink, 0.35));
    cairo_move_to(cr, cx + 30, baseY - 64);
    cairo_line_to(cr, cx + 30, baseY - 88);
    stroke(cr, pal::ink, 3);
    cairo_move_to(cr, cx + 31, baseY - 88);
    cairo_line_to(cr, cx + 48, baseY - 82);
    cairo_line_to(cr, cx + 31, baseY - 76);
    cairo_close_path(cr);
    fillStroke(cr, pal::red, pal::ink, 2);
}

void bucketAndSpade(cairo_t* cr, double cx, double baseY) {
    softShadow(cr, cx + 8, baseY, 36, 8);
    cairo_move_to(cr, cx + 22, baseY - 4);
    cairo_line_to(cr, cx + 44, baseY - 48);
    stroke(cr, pal::woodDeep, 5);
    ellipse(cr, cx + 46, baseY - 52, 8, 12);
    fillStroke(cr, pal::gold);
    taperedPot(cr, cx, baseY, 22, 16, pal::sky);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, baseY - 40, 20, M_PI, 2 * M_PI);
    stroke(cr, pal::ink, 3);
}

void termiteMound(cairo_t* cr, double cx, double baseY) {
    softShadow(cr, cx + 10, baseY, 44, 9);
    cairo_move_to(cr, cx - 36, baseY);
    cairo_curve_to(cr, cx - 30, baseY - 40, cx - 16, baseY - 80, cx - 4, baseY - 92);
    cairo_curve_to(cr, cx + 4, baseY - 96, cx + 8, baseY - 70, cx + 14, baseY - 62);
    cairo_curve_to(cr, cx + 22, baseY - 50, cx + 30, baseY - 30, cx + 36, baseY);
    cairo_close_path(cr);
    fillStroke(cr, pal::peachDeep.mix(pal::sandDeep, 0.5));
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, cx - 18 + k * 14, baseY - 10 - k * 6);
        cairo_line_to(cr, cx - 12 + k * 14, baseY - 34 - k * 10);
        stroke(cr, pal::ink.withAlpha(0.25), 3);
    }
}

void waterHole(cairo_t* cr, double cx, double cy) {
    ellipse(cr, cx, cy, 50, 18);
    fillStroke(cr, pal::sea.mix(pal::sky, 0.3));
    ellipse(cr, cx - 14, cy - 5, 16, 4);
    setColor(cr, pal::white.withAlpha(0.5));
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) {
        const double x = cx + 34 + k * 5;
        cairo_move_to(cr, x, cy + 6);
        cairo_curve_to(cr, x - 2, cy - 10, x + 2, cy - 20, x + (k % 2 ? 4 : -3), cy - 30 - k * 3);
        stroke(cr, pal::leafDeep, 3);
    }
}

// ---- places, seen from above ------------------------------------------------------------

void drawHome(cairo_t* cr) {
    // Wallpaper band at the top, then a warm wooden floor that holds the cats.
    gradientRect(cr, 0, 0, kW, 170, pal::lemon.mix(pal::white, 0.45), pal::peach);
    for (double x = 12; x < kW; x += 36) {
        cairo_rectangle(cr, x, 0, 12, 170);
        setColor(cr, pal::white.withAlpha(0.25));
        cairo_fill(cr);
    }
    // Window with sky and curtains.
    roundedRect(cr, 180, 46, 180, 104, 12);
    fillStroke(cr, pal::sky);
    cloud(cr, 210, 100, 40);
    cairo_move_to(cr, 270, 46);
    cairo_line_to(cr, 270, 150);
    stroke(cr);
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 356 : 168;
        roundedRect(cr, x, 38, 16, 124, 8);
        fillStroke(cr, pal::lavender);
    }
    // A framed picture and a clock.
    roundedRect(cr, 52, 62, 74, 60, 8);
    fillStroke(cr, pal::cream);
    heart(cr, 89, 94, 30);
    fillStroke(cr, pal::pinkDeep);
    circle(cr, 446, 96, 32);
    fillStroke(cr, pal::paper);
    cairo_move_to(cr, 446, 96);
    cairo_line_to(cr, 446, 74);
    cairo_move_to(cr, 446, 96);
    cairo_line_to(cr, 462, 104);
    stroke(cr);
    // Skirting board.
    cairo_rectangle(cr, -4, 166, kW + 8, 16);
    fillStroke(cr, pal::paper);
    planks(cr, 182, kH, kW);
    // A big round rug in the middle of the floor and a small mat lower down.
    ellipse(cr, 270, 470, 230, 150);
    fillStroke(cr, pal::lavender.mix(pal::white, 0.3));
    ellipse(cr, 270, 470, 196, 122);
    stroke(cr, pal::lavenderDeep.withAlpha(0.6), 3);
    ellipse(cr, 270, 690, 150, 52);
    fillStroke(cr, pal::mint);
    // Corner furniture kept to the edges: a cushion, a plant, a toy ball, each on its shadow.
    softShadow(cr, 46, 298, 34, 8);
    softShadow(cr, 502, 270, 28, 7);
    softShadow(cr, 470, 452, 52, 10);
    softShadow(cr, 40, 502, 30, 8);
    softShadow(cr, 43, 630, 18, 5);
    roundedRect(cr, 14, 250, 58, 46, 18);
    fillStroke(cr, pal::peach);
    roundedRect(cr, 478, 218, 44, 50, 10);
    fillStroke(cr, pal::coral);
    circle(cr, 500, 196, 30);
    fillStroke(cr, pal::leaf);
    // A cat bed and a scratching post, the room's own furniture for its cats.
    ellipse(cr, 470, 420, 48, 30);
    fillStroke(cr, pal::woodDeep);
    ellipse(cr, 470, 416, 36, 20);
    fillStroke(cr, pal::pink);
    roundedRect(cr, 20, 380, 36, 120, 10);
    fillStroke(cr, pal::sandDeep);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 22, 394 + i * 22);
        cairo_line_to(cr, 54, 402 + i * 22);
        stroke(cr, pal::woodDeep, 3);
    }
    roundedRect(cr, 8, 364, 60, 22, 8);
    fillStroke(cr, pal::lavender);
    circle(cr, 40, 612, 16);
    fillStroke(cr, pal::skyDeep);
    cairo_move_to(cr, 26, 612);
    cairo_line_to(cr, 54, 612);
    stroke(cr, pal::white, 3);
    // Props in the free corners, and a garland along the top of the wall.
    yarnBall(cr, 56, 716, 18, pal::pink);
    pottedPlant(cr, 482, 742);
    bunting(cr, 140, 400, 60, 16, 9);
}

void drawPark(cairo_t* cr) {
    gradientRect(cr, 0, 0, kW, 150, pal::sky.mix(pal::white, 0.2), pal::sky);
    cloud(cr, 50, 70, 60);
    cloud(cr, 360, 50, 70);
    // Hedge and trees along the top.
    for (int i = 0; i < 6; ++i) roundTree(cr, 30 + i * 98, 176, 110 - (i % 2) * 18, i % 2 ? pal::leaf : pal::mintDeep);
    cairo_rectangle(cr, 0, 160, kW, kH - 160);
    setColor(cr, pal::leaf.mix(pal::white, 0.25));
    cairo_fill(cr);
    // A winding sandy path from the bottom up to the trees.
    // Its ends run past the bottom edge, so the outline's closing stroke is not drawn along it.
    cairo_move_to(cr, 200, kH + 12);
    cairo_line_to(cr, 200, kH);
    cairo_curve_to(cr, 160, 760, 420, 620, 300, 420);
    cairo_curve_to(cr, 220, 300, 300, 220, 270, 160);
    cairo_line_to(cr, 330, 160);
    cairo_curve_to(cr, 360, 230, 290, 300, 370, 420);
    cairo_curve_to(cr, 490, 620, 240, 760, 330, kH);
    cairo_line_to(cr, 330, kH + 12);
    cairo_close_path(cr);
    fillStroke(cr, pal::sand);
    // Lawn details scattered where the path is not.
    Rng rng(11);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.uniform(10, kW - 10), y = rng.uniform(200, kH - 20);
        if (std::fabs(x - 290) < 70 && y > 300) continue;
        if (i % 3 == 0) flower(cr, x, y, 6, i % 2 ? pal::pink : pal::white);
        else tuft(cr, x, y, 5, pal::leafDeep);
    }
    // A bench and a little pond at the sides; a flower bed and a ball in the lower corners;
    // the trees' shade along the hedge.
    for (int i = 0; i < 6; ++i) softShadow(cr, 30 + i * 98, 182, 44, 7);
    softShadow(cr, 79, 226, 60, 7);
    flowerBed(cr, 470, 738);
    beachBall(cr, 58, 716, 17);
    roundedRect(cr, 24, 200, 110, 22, 6);
    fillStroke(cr, pal::woodDeep);
    ellipse(cr, 470, 560, 56, 34);
    fillStroke(cr, pal::sea);
    ellipse(cr, 458, 552, 20, 8);
    setColor(cr, pal::white.withAlpha(0.5));
    cairo_fill(cr);
}

void waves(cairo_t* cr, double y, double w, double amp, double period, const Rgba& c, double width) {
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, y + amp * std::sin(x * 2 * M_PI / period));
    stroke(cr, c, width);
}

void drawSea(cairo_t* cr) {
    gradientRect(cr, 0, 0, kW, 90, pal::sky.mix(pal::white, 0.3), pal::sky);
    cloud(cr, 390, 40, 50);
    gradientRect(cr, 0, 90, kW, 170, pal::skyDeep, pal::sea);
    for (int i = 0; i < 4; ++i) waves(cr, 110 + i * 32, kW, 4, 90, pal::white.withAlpha(0.5), 3);
    // Foam edge and wet sand.
    // The sand's sides and bottom lie outside the picture: only the foam line is stroked, not
    // a white frame along the picture's border.
    cairo_move_to(cr, -12, 250 + 8 * std::sin(-12 / 40.0));
    for (double x = -6; x <= kW + 12; x += 6) cairo_line_to(cr, x, 250 + 8 * std::sin(x / 40.0));
    cairo_line_to(cr, kW + 12, kH + 12);
    cairo_line_to(cr, -12, kH + 12);
    cairo_close_path(cr);
    fillStroke(cr, pal::sand, pal::white, 8);
    Rng rng(23);
    for (int i = 0; i < 45; ++i) {
        const double x = rng.uniform(10, kW - 10), y = rng.uniform(300, kH - 10);
        circle(cr, x, y, rng.uniform(1.5, 3.5));
        setColor(cr, pal::sandDeep);
        cairo_fill(cr);
    }
    // Shells and a starfish.
    star(cr, 60, 700, 20, 9, 5, 10);
    fillStroke(cr, pal::coral);
    ellipse(cr, 480, 840, 16, 12);
    fillStroke(cr, pal::pink);
    ellipse(cr, 500, 420, 14, 10);
    fillStroke(cr, pal::cream);
    // A sandcastle and a bucket with its spade in the lower corners; the parasol's shade.
    softShadow(cr, 92, 352, 66, 14);
    sandcastle(cr, 474, 742);
    bucketAndSpade(cr, 52, 740);
    // A parasol in the corner, out of the cats' way.
    cairo_move_to(cr, 40, 330);
    cairo_line_to(cr, 80, 250);
    stroke(cr, pal::ink, 5);
    cairo_move_to(cr, 10, 300);
    cairo_curve_to(cr, 20, 230, 130, 200, 150, 270);
    cairo_close_path(cr);
    fillStroke(cr, pal::coral);
    cairo_move_to(cr, 80, 222);
    cairo_line_to(cr, 80, 285);
    stroke(cr, pal::white, 4);
}

void drawSavanna(cairo_t* cr) {
    gradientRect(cr, 0, 0, kW, 170, pal::peach.mix(pal::lemon, 0.4), pal::peach);
    circle(cr, 420, 80, 46);
    fillStroke(cr, pal::gold, pal::goldDeep);
    // Far hills and acacias along the horizon.
    cairo_move_to(cr, -12, 190);
    cairo_line_to(cr, -12, 172);
    cairo_line_to(cr, 0, 170);
    cairo_curve_to(cr, 120, 120, 220, 150, 300, 140);
    cairo_curve_to(cr, 400, 130, 470, 150, kW, 130);
    cairo_line_to(cr, kW + 12, 128);
    cairo_line_to(cr, kW + 12, 190);
    cairo_close_path(cr);
    fillStroke(cr, pal::sandDeep.mix(pal::peachDeep, 0.3));
    acacia(cr, 110, 185, 150);
    acacia(cr, 470, 180, 110);
    gradientRect(cr, 0, 180, kW, kH - 180, pal::lemon.mix(pal::sand, 0.5), pal::sandDeep.mix(pal::gold, 0.3));
    cairo_move_to(cr, 0, 182);
    cairo_line_to(cr, kW, 182);
    stroke(cr);
    Rng rng(37);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform(10, kW - 10), y = rng.uniform(220, kH - 10);
        tuft(cr, x, y, rng.uniform(4, 7), pal::goldDeep);
    }
    // A few flat rocks by the sides, a termite mound and a water hole in the lower corners,
    // the acacias' shade on the horizon.
    softShadow(cr, 110, 190, 80, 8);
    softShadow(cr, 470, 186, 60, 7);
    softShadow(cr, 44, 494, 36, 7);
    softShadow(cr, 509, 662, 30, 6);
    waterHole(cr, 62, 716);
    ellipse(cr, 40, 480, 34, 18);
    fillStroke(cr, pal::grey);
    ellipse(cr, 506, 650, 28, 16);
    fillStroke(cr, pal::greyDeep);
    // Nearer than the rock behind it, so drawn after it.
    termiteMound(cr, 458, 744);
}

void drawPlace(cairo_t* cr, int place) {
    switch (place) {
        case 0: drawHome(cr); break;
        case 1: drawPark(cr); break;
        case 2: drawSea(cr); break;
        default: drawSavanna(cr); break;
    }
}

// ---- search scenery (side view, tiles on x) ----------------------------------------------

constexpr int kSW = 1080;
constexpr double kGround = 520;  // picture y of the running cat's feet

// Calls draw at x, and again one picture width to each side, so anything crossing an edge
// continues on the other one.
template <class F>
void wrapped(F draw, double x) {
    draw(x - kSW);
    draw(x);
    draw(x + kSW);
}

// A horizon line y(x) built from sines whose periods divide the picture width.
double hills(double x, double base, double a1, double a2) {
    return base + a1 * std::sin(x * 2 * M_PI / kSW * 2) + a2 * std::sin(x * 2 * M_PI / kSW * 5 + 1.3);
}

// The band starts and ends a little outside the picture and closes below it, so its outline
// is only the ridge: a stroke down the picture's sides would be a dark line at the wrap.
void hillBand(cairo_t* cr, double base, double a1, double a2, const Rgba& c) {
    constexpr double kOver = 12;
    cairo_move_to(cr, -kOver, hills(-kOver, base, a1, a2));
    for (double x = -kOver + 6; x <= kSW + kOver; x += 6) cairo_line_to(cr, x, hills(x, base, a1, a2));
    cairo_line_to(cr, kSW + kOver, kH + kOver);
    cairo_line_to(cr, -kOver, kH + kOver);
    cairo_close_path(cr);
    fillStroke(cr, c);
}

// A wavy line across the whole scrolling picture, begun and ended outside it: the stroke's
// ends are cut square to the line, so a line that ends at an edge leaves a notch at the wrap.
void wrapLine(cairo_t* cr, double y, double amp, double period, double phase, double step, const Rgba& c,
              double width) {
    constexpr double kOver = 12;
    cairo_move_to(cr, -kOver, y + amp * std::sin(-kOver * 2 * M_PI / period + phase));
    for (double x = -kOver + step; x <= kSW + kOver; x += step)
        cairo_line_to(cr, x, y + amp * std::sin(x * 2 * M_PI / period + phase));
    stroke(cr, c, width);
}

void groundStrip(cairo_t* cr, const Rgba& top, const Rgba& bottom) {
    gradientRect(cr, 0, kGround, kSW, kH - kGround, top, bottom);
    cairo_move_to(cr, -10, kGround);
    cairo_line_to(cr, kSW + 10, kGround);
    stroke(cr);
}

void searchHome(cairo_t* cr) {
    gradientRect(cr, 0, 0, kSW, kGround, pal::lemon.mix(pal::white, 0.45), pal::peach);
    for (double x = 0; x < kSW; x += 40) {
        cairo_rectangle(cr, x + 14, 0, 12, kGround);
        setColor(cr, pal::white.withAlpha(0.22));
        cairo_fill(cr);
    }
    // Windows, shelves and frames repeat every 360 px (a third of the picture).
    for (int i = 0; i < 3; ++i) {
        const double x = i * 360;
        roundedRect(cr, x + 60, 150, 160, 190, 14);
        fillStroke(cr, pal::sky);
        cloud(cr, x + 90, 230, 44);
        cairo_move_to(cr, x + 140, 150);
        cairo_line_to(cr, x + 140, 340);
        cairo_move_to(cr, x + 60, 245);
        cairo_line_to(cr, x + 220, 245);
        stroke(cr);
        roundedRect(cr, x + 260, 330, 80, 14, 5);
        fillStroke(cr, pal::woodDeep);
        roundedRect(cr, x + 272, 296, 24, 34, 6);
        fillStroke(cr, pal::mint);
        circle(cr, x + 318, 312, 16);
        fillStroke(cr, pal::peach);
        roundedRect(cr, x + 262, 190, 70, 60, 8);
        fillStroke(cr, pal::cream);
        heart(cr, x + 297, 222, 28);
        fillStroke(cr, pal::pinkDeep);
    }
    cairo_rectangle(cr, -4, kGround - 24, kSW + 8, 24);
    fillStroke(cr, pal::paper);
    planks(cr, kGround, kH, kSW);
    cairo_move_to(cr, -10, kGround);
    cairo_line_to(cr, kSW + 10, kGround);
    stroke(cr);
}

void searchPark(cairo_t* cr) {
    gradientRect(cr, 0, 0, kSW, kGround, pal::sky.mix(pal::white, 0.3), pal::sky);
    for (int i = 0; i < 4; ++i) wrapped([&](double x) { cloud(cr, x, 110 + (i % 2) * 70, 70 + i * 8); }, 60 + i * 270);
    hillBand(cr, 400, 18, 10, pal::mint);
    for (int i = 0; i < 6; ++i)
        wrapped([&](double x) { roundTree(cr, x, hills(x, 400, 18, 10) + 30, 120 + (i % 3) * 16, i % 2 ? pal::leaf : pal::mintDeep); },
                90 + i * 180);
    groundStrip(cr, pal::leaf.mix(pal::white, 0.2), pal::leaf);
    Rng rng(5);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform(0, kSW), y = rng.uniform(kGround + 30, kH - 20);
        wrapped([&](double xx) {
            if (i % 3 == 0) flower(cr, xx, y, 6, i % 2 ? pal::pink : pal::white);
            else tuft(cr, xx, y, 5, pal::leafDeep);
        }, x);
    }
}

void searchSea(cairo_t* cr) {
    gradientRect(cr, 0, 0, kSW, 330, pal::sky.mix(pal::white, 0.35), pal::sky);
    for (int i = 0; i < 3; ++i) wrapped([&](double x) { cloud(cr, x, 120 + (i % 2) * 60, 80); }, 100 + i * 360);
    gradientRect(cr, 0, 330, kSW, kGround - 330, pal::skyDeep, pal::sea);
    for (int i = 0; i < 5; ++i) wrapLine(cr, 352 + i * 32, 5, 120, i, 4, pal::white.withAlpha(0.5), 3);
    // A sailing boat on the horizon.
    wrapped([&](double x) {
        cairo_move_to(cr, x - 40, 320);
        cairo_line_to(cr, x + 40, 320);
        cairo_line_to(cr, x + 28, 336);
        cairo_line_to(cr, x - 28, 336);
        cairo_close_path(cr);
        fillStroke(cr, pal::coral);
        cairo_move_to(cr, x, 316);
        cairo_line_to(cr, x, 250);
        cairo_line_to(cr, x + 34, 310);
        cairo_close_path(cr);
        fillStroke(cr, pal::paper);
    }, 700);
    groundStrip(cr, pal::sand, pal::sandDeep);
    wrapLine(cr, kGround + 4, 6, 180, 0, 6, pal::white, 6);
    Rng rng(9);
    for (int i = 0; i < 24; ++i) {
        const double x = rng.uniform(0, kSW), y = rng.uniform(kGround + 60, kH - 30);
        wrapped([&](double xx) {
            if (i % 4 == 0) {
                star(cr, xx, y, 14, 6, 5, i * 7);
                fillStroke(cr, pal::coral);
            } else {
                circle(cr, xx, y, 3);
                setColor(cr, pal::sandDeep.mix(pal::ink, 0.2));
                cairo_fill(cr);
            }
        }, x);
    }
}

void searchSavanna(cairo_t* cr) {
    gradientRect(cr, 0, 0, kSW, kGround, pal::lemon.mix(pal::white, 0.3), pal::peach);
    wrapped([&](double x) {
        circle(cr, x, 170, 60);
        fillStroke(cr, pal::gold, pal::goldDeep);
    }, 540);
    hillBand(cr, 420, 14, 8, pal::sandDeep.mix(pal::peachDeep, 0.3));
    for (int i = 0; i < 4; ++i)
        wrapped([&](double x) { acacia(cr, x, hills(x, 420, 14, 8) + 40, 200 + (i % 2) * 40); }, 130 + i * 270);
    groundStrip(cr, pal::lemon.mix(pal::sand, 0.5), pal::sandDeep.mix(pal::gold, 0.3));
    Rng rng(3);
    for (int i = 0; i < 50; ++i) {
        const double x = rng.uniform(0, kSW), y = rng.uniform(kGround + 20, kH - 20);
        wrapped([&](double xx) { tuft(cr, xx, y, 6, pal::goldDeep); }, x);
    }
}

}  // namespace

bool writePlaceBackground(const std::string& root, int place) {
    Canvas c(kW, kH);
    drawPlace(c.cr(), place);
    return c.writeJpeg(menuPath(root, "bg_place" + std::to_string(place) + ".jpg"));
}

bool writePlaceCover(const std::string& root, int place) {
    // The top 180 and bottom 60 rows of the place itself, so the book's list scrolls under
    // the room's own edges; each part gets a rim on the side facing the list.
    Canvas full(kW, kH);
    drawPlace(full.cr(), place);
    Canvas c(kW, 240);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kW, 180);
    cairo_clip(cr);
    cairo_set_source_surface(cr, full.surface(), 0, 0);
    cairo_paint(cr);
    cairo_rectangle(cr, -10, 150, kW + 20, 40);
    fillStroke(cr, pal::paper.withAlpha(0.9));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 180, kW, 60);
    cairo_clip(cr);
    cairo_set_source_surface(cr, full.surface(), 0, 180 - (kH - 60));
    cairo_paint(cr);
    cairo_rectangle(cr, -10, 170, kW + 20, 28);
    fillStroke(cr, pal::paper.withAlpha(0.9));
    cairo_restore(cr);
    return c.writePng(menuPath(root, "bg_cover" + std::to_string(place) + ".png"));
}

bool writeSearchBackground(const std::string& root, int place) {
    Canvas c(kSW, kH);
    cairo_t* cr = c.cr();
    switch (place) {
        case 0: searchHome(cr); break;
        case 1: searchPark(cr); break;
        case 2: searchSea(cr); break;
        default: searchSavanna(cr); break;
    }
    return c.writeJpeg(menuPath(root, "bg_search" + std::to_string(place) + ".jpg"));
}

bool writeMenuBackground(const std::string& root) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(270, 524, 40, 270, 524, 620);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::lemon.r, pal::lemon.g, pal::lemon.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, pal::pink.r, pal::pink.g, pal::pink.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::lavender.r, pal::lavender.g, pal::lavender.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Rng rng(41);
    const Rgba confetti[] = {pal::white, pal::mint, pal::sky, pal::gold, pal::pinkDeep};
    for (int i = 0; i < 90; ++i) {
        const double x = rng.uniform(0, kW), y = rng.uniform(60, kH);
        const Rgba col = confetti[i % 5].withAlpha(0.7);
        if (i % 3 == 0) {
            pawIcon(cr, x, y, rng.uniform(18, 30), pal::white.withAlpha(0.45));
        } else {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.uniform(0, M_PI));
            roundedRect(cr, -6, -3, 12, 6, 3);
            setColor(cr, col);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // A stage floor for the cat to stand on.
    ellipse(cr, 270, 530, 200, 34);
    fillStroke(cr, pal::white.withAlpha(0.55), pal::ink.withAlpha(0.0), 0.1);
    return c.writeJpeg(menuPath(root, "bg_menu.jpg"));
}

bool writeOptionsBackground(const std::string& root) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    gradientRect(cr, 0, 0, kW, kH, pal::mint.mix(pal::white, 0.4), pal::sky.mix(pal::white, 0.3));
    for (int y = 0; y < kH; y += 60)
        for (int x = (y / 60) % 2 * 30; x < kW; x += 60) pawIcon(cr, x + 15, y + 20, 22, pal::white.withAlpha(0.5));
    // One card behind each of the seven option rows.
    for (int i = 0; i < 7; ++i) {
        const double b = 798 - 92 * i;
        const double top = kH - (b + 84);
        dropShadow(cr, 12, top, kW - 24, 80, 22);
        roundedRect(cr, 12, top, kW - 24, 80, 22);
        fillStroke(cr, pal::paper);
    }
    return c.writeJpeg(menuPath(root, "bg_set.jpg"));
}

bool writeBackLight(const std::string& root) {
    Canvas c(512, 512);
    cairo_t* cr = c.cr();
    // Twelve soft rays; the picture turns 45 degrees a second, so rays every 30 degrees
    // never line up into a visible jump.
    cairo_pattern_t* fade = cairo_pattern_create_radial(256, 256, 10, 256, 256, 254);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 0.98, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 256, 256);
        cairo_arc(cr, 256, 256, 250, a - 0.13, a + 0.13);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    circle(cr, 256, 256, 120);
    cairo_pattern_t* glow = cairo_pattern_create_radial(256, 256, 0, 256, 256, 120);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_pattern_destroy(fade);
    return c.writePng(menuPath(root, "back_light.png"));
}

bool writeWhite(const std::string& root) {
    Canvas c(270, 480);
    setColor(c.cr(), pal::white);
    cairo_paint(c.cr());
    return c.writePng(menuPath(root, "white.png"));
}

}  // namespace assetgen
