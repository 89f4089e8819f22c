// Cross-promotion banners "pzImage/ads/cross_%d.png": one made-up sister game per id the
// platform side can report, 20 frames of 200 x 176 (5 a row) that loop every 4 seconds.

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/common/Canvas.h"
#include "tools/assetgen/menu/Writers.h"

#include <cmath>

namespace assetgen {

namespace {

struct Promo {
    const char* title;
    Rgba card, face;
    int ears;  // 0 dog, 1 rabbit, 2 penguin, 3 hamster
};

// The banner id is the index into this table, so the row order decides which game each
// cross_<id>.png shows. If kCrossIds grows without a new row, this still compiles and the extra
// entry has a null title.
const Promo kPromos[kCrossIds] = {
    {"멍멍 퍼즐", pal::sky, pal::peach, 0},
    {"토끼 정원", pal::mint, pal::paper, 1},
    {"펭귄 썰매", pal::lavender, pal::ink.mix(pal::white, 0.35), 2},
    {"햄찌 요리", pal::lemon, pal::peachDeep, 3},
};

// (cx, cy) is the centre of a head of radius 32. Ears go down first so that the head, painted
// next, covers their inner ends; blink runs from 0 (open) to 1 (shut).
void mascot(cairo_t* cr, const Promo& p, double cx, double cy, double blink) {
    switch (p.ears) {
        case 0:
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, cx + s * 30, cy - 6, 12, 24);
                fillStroke(cr, pal::woodDeep);
            }
            break;
        case 1:
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, cx + s * 14, cy - 36, 9, 20);
                fillStroke(cr, p.face);
                ellipse(cr, cx + s * 14, cy - 36, 4, 12);
                setColor(cr, pal::pink);
                cairo_fill(cr);
            }
            break;
        case 3:
            for (int s = -1; s <= 1; s += 2) {
                circle(cr, cx + s * 24, cy - 26, 10);
                fillStroke(cr, p.face);
            }
            break;
        default: break;
    }
    circle(cr, cx, cy, 32);
    fillStroke(cr, p.face);
    // The penguin has no ears, only this white patch with a beak over it. The patch must come
    // before the eyes, which land on it and would otherwise be covered.
    if (p.ears == 2) {
        ellipse(cr, cx, cy + 6, 22, 20);
        setColor(cr, pal::white);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 7, cy + 4);
        cairo_line_to(cr, cx + 7, cy + 4);
        cairo_line_to(cr, cx, cy + 13);
        cairo_close_path(cr);
        fillStroke(cr, pal::gold, pal::ink, 2);
    } else {
        ellipse(cr, cx, cy + 10, 10, 7);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    }
    for (int s = -1; s <= 1; s += 2) {
        // The added 0.8 keeps a shut eye visible as a thin slit: the vertical radius goes from 6.3
        // at blink 0 to 0.8 at blink 1.
        ellipse(cr, cx + s * 12, cy - 6, 4.5, 5.5 * (1 - blink) + 0.8);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    }
}

}  // namespace

// The id must lie in 0 to kCrossIds - 1, as it indexes the table unchecked. A failed drawText
// returns before writePng, so no partial sheet is written.
bool writeCross(const std::string& root, int id) {
    const Promo& p = kPromos[id];
    Canvas c(1000, 704);
    cairo_t* cr = c.cr();
    for (int f = 0; f < 20; ++f) {
        cairo_save(cr);
        // Frames fill the sheet row by row: frame 7 is column 2, row 1, so its origin is (400,
        // 176). The save and restore around each frame stop these offsets from adding up.
        cairo_translate(cr, (f % 5) * 200, (f / 5) * 176);
        // t stops at 0.95, since t = 1 would repeat frame 0 and make the loop stutter.
        const double t = f / 20.0;
        // Card.
        roundedRect(cr, 8, 12, 184, 156, 26);
        setColor(cr, pal::shadow);
        cairo_fill(cr);
        roundedRect(cr, 8, 8, 184, 156, 26);
        fillStroke(cr, p.card);
        // The mascot hops twice per loop and blinks once.
        const double hop = std::fabs(std::sin(t * 2 * M_PI)) * 12;
        const double blink = (f == 13) ? 1.0 : 0.0;
        // The shadow stays on the ground and narrows as the mascot rises, from a radius of 30 at
        // rest to 18 at the peaks, frames 5 and 15.
        ellipse(cr, 100, 108, 30 - hop, 5);
        setColor(cr, pal::shadow);
        cairo_fill(cr);
        mascot(cr, p, 100, 72 - hop, blink);
        // Title plate and a blinking "NEW" sticker.
        roundedRect(cr, 18, 114, 164, 40, 20);
        fillStroke(cr, pal::paper);
        TextStyle ts;
        ts.sizePx = 24;
        ts.maxWidth = 150;
        if (!drawText(cr, p.title, 100, 134, ts)) return false;
        // Shown in frames 0-3, 8-11 and 16-19.
        if ((f / 4) % 2 == 0) {
            cairo_save(cr);
            cairo_translate(cr, 160, 32);
            cairo_rotate(cr, 0.3);
            star(cr, 0, 0, 22, 15, 10);
            fillStroke(cr, pal::red, pal::ink, 3);
            TextStyle n;
            n.sizePx = 13;
            n.color = pal::white;
            if (!drawText(cr, "NEW", 0, 0, n)) return false;
            cairo_restore(cr);
        }
        sparkle(cr, 30 + 10 * std::sin(t * 4 * M_PI), 36, 10 + 6 * std::fabs(std::cos(t * 2 * M_PI)), pal::white);
        cairo_restore(cr);
    }
    return c.writePng(std::string(root) + "pzImage/ads/cross_" + std::to_string(id) + ".png");
}

}  // namespace assetgen
