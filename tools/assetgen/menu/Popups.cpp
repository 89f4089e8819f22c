// Popup panels, the popup buttons with their words, the buy-button glint, the quest sheet
// and the quest thumbnails.

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/World.h"
#include "tools/assetgen/cats/CatLook.h"
#include "tools/assetgen/cats/CatPainter.h"
#include "tools/assetgen/cats/CatPoses.h"
#include "tools/assetgen/common/Canvas.h"
#include "tools/assetgen/common/Image.h"
#include "tools/assetgen/menu/MenuPictures.h"
#include "tools/assetgen/menu/Writers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

TextStyle textStyle(double size, const Rgba& color, double outline = 0) {
    TextStyle t;
    t.sizePx = size;
    t.color = color;
    t.outlineWidth = outline;
    return t;
}

void popupPanel(cairo_t* cr, double w, double h, double stageH) {
    dropShadow(cr, 6, 6, w - 12, h - 14, 40, 6);
    roundedRect(cr, 6, 6, w - 12, h - 14, 40);
    fillStroke(cr, pal::pink);
    roundedRect(cr, 18, 18, w - 36, h - 38, 30);
    fillStroke(cr, pal::paper, pal::ink, 3);
    if (stageH > 0) {
        // A tinted stage at the top where the popup's cat stands.
        cairo_save(cr);
        roundedRect(cr, 18, 18, w - 36, h - 38, 30);
        cairo_clip(cr);
        cairo_rectangle(cr, 18, 18, w - 36, stageH - 18);
        setColor(cr, pal::sky.mix(pal::white, 0.45));
        cairo_fill(cr);
        ellipse(cr, w / 2, stageH - 4, 90, 14);
        setColor(cr, pal::shadow);
        cairo_fill(cr);
        cairo_move_to(cr, 18, stageH);
        cairo_line_to(cr, w - 18, stageH);
        stroke(cr, pal::ink, 3);
        cairo_restore(cr);
    }
    for (int i = 0; i < 3; ++i) pawIcon(cr, 48 + i * 26, h - 22, 16, pal::pinkDeep);
    for (int i = 0; i < 3; ++i) pawIcon(cr, w - 48 - i * 26, h - 22, 16, pal::pinkDeep);
}

// The pill shape every popup button shares, in a 184 x 88 cell.
void buttonPill(cairo_t* cr) { roundedRect(cr, 8, 8, 168, 70, 35); }

void playIcon(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.6, cy - s * 0.42, s * 1.2, s * 0.84, s * 0.2);
    fillStroke(cr, pal::white, pal::ink, 3);
    cairo_move_to(cr, cx - s * 0.16, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.26, cy);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.22);
    cairo_close_path(cr);
    setColor(cr, pal::red);
    cairo_fill(cr);
}



// A locked padlock: the shackle's two legs run down into the body, so it reads as shut even
// at 52 px.
void padlock(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.2, top = cy - s * 0.1;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r, cy + s * 0.02);
        cairo_line_to(cr, cx - r, top);
        cairo_arc(cr, cx, top, r, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + r, cy + s * 0.02);
        stroke(cr, pass ? pal::greyDeep : pal::ink, pass ? s * 0.07 : s * 0.16);
    }
    roundedRect(cr, cx - s * 0.3, cy - s * 0.08, s * 0.6, s * 0.44, s * 0.1);
    fillStroke(cr, pal::gold, pal::ink, 3);
    circle(cr, cx, cy + s * 0.1, s * 0.06);
    setColor(cr, pal::ink);
    cairo_fill(cr);
}

}  // namespace

bool writePopupBacks(const std::string& root) {
    {
        Canvas c(448, 306);
        popupPanel(c.cr(), 448, 306, 0);
        if (!c.writePng(menuPath(root, "s_pop_back.png"))) return false;
    }
    Canvas c(468, 400);
    popupPanel(c.cr(), 468, 400, 126);
    return c.writePng(menuPath(root, "m_pop_back.png"));
}

bool writePopButtons(const std::string& root) {
    Canvas c(920, 264);
    cairo_t* cr = c.cr();
    struct Btn {
        int kind;
        const char* word;
        Rgba fill;
        int icon;  // 0 none, 1 video, 2 hint, 3 pass, 4 coin
    };
    // The word on each button fits what it does in the popups that use it.
    const Btn buttons[] = {
        {0, "확인", pal::mintDeep, 0},      {1, "힌트 사용", pal::goldDeep, 2}, {2, "패스 사용", pal::coral, 3},
        {3, "영상 보기", pal::skyDeep, 1},   {4, "구매하기", pal::goldDeep, 4},  {5, "취소", pal::greyDeep, 0},
        {6, "저장하기", pal::mintDeep, 0},  {7, "불러오기", pal::skyDeep, 0},   {8, "앱 종료", pal::berry, 0},
        {9, "종료", pal::berry, 0},         {12, "포기하기", pal::berry, 0},
    };
    for (const Btn& b : buttons) {
        cairo_save(cr);
        cairo_translate(cr, (b.kind % 5) * 184, (b.kind / 5) * 88);
        roundedRect(cr, 8, 12, 168, 70, 35);
        setColor(cr, pal::shadow);
        cairo_fill(cr);
        buttonPill(cr);
        fillPreserve(cr, b.fill);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        roundedRect(cr, 16, 12, 152, 26, 13);
        setColor(cr, pal::white.withAlpha(0.3));
        cairo_fill(cr);
        cairo_restore(cr);
        buttonPill(cr);
        stroke(cr);
        double textX = 92;
        if (b.icon) {
            textX = 110;
            if (b.icon == 1) playIcon(cr, 38, 43, 32);
            if (b.icon == 2) hintBulbIcon(cr, 38, 43, 38);
            if (b.icon == 3) passArrowIcon(cr, 38, 43, 36);
            if (b.icon == 4) coinIcon(cr, 38, 43, 34);
        }
        TextStyle t = textStyle(28, pal::white, 3);
        t.maxWidth = b.icon ? 104 : 150;
        if (!drawText(cr, b.word, textX, 43, t)) return false;
        cairo_restore(cr);
    }
    // Close button: a round cross, centred where both popups' touch areas meet.
    {
        const double cx = 97, cy = 220;
        circle(cr, cx, cy + 3, 36);
        setColor(cr, pal::shadow);
        cairo_fill(cr);
        circle(cr, cx, cy, 36);
        fillStroke(cr, pal::berry);
        for (int k = 0; k < 2; ++k) {
            const double s = k ? -1 : 1;
            cairo_move_to(cr, cx - 14, cy - 14 * s);
            cairo_line_to(cr, cx + 14, cy + 14 * s);
        }
        stroke(cr, pal::ink, 12);
        for (int k = 0; k < 2; ++k) {
            const double s = k ? -1 : 1;
            cairo_move_to(cr, cx - 14, cy - 14 * s);
            cairo_line_to(cr, cx + 14, cy + 14 * s);
        }
        stroke(cr, pal::white, 6);
    }
    // Price plate: a coin and room for the price label centred at (114, 44). The label is set at
    // size 36, where "10000" runs from x 59 to 169, so the plate is as wide as its cell allows, has
    // no inner rim, and the coin sits small at the left end, clear of five digits.
    {
        cairo_save(cr);
        cairo_translate(cr, 184, 176);
        roundedRect(cr, 6, 10, 172, 68, 34);
        fillStroke(cr, pal::lemon.mix(pal::white, 0.4), pal::ink);
        // A gloss along the top, above the digits (an inner rim would curve into their corners).
        roundedRect(cr, 40, 15, 110, 9, 4.5);
        setColor(cr, pal::white.withAlpha(0.6));
        cairo_fill(cr);
        coinIcon(cr, 33, 44, 32);
        cairo_restore(cr);
    }
    return c.writePng(menuPath(root, "pop_btn.png"));
}

bool writeShine2(const std::string& root) {
    Canvas c(368, 264);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, (i % 2) * 184, (i / 2) * 88);
        buttonPill(cr);
        cairo_clip(cr);
        // A slanted glint that crosses the button from left to right over the six frames.
        const double x = -30 + i * 48;
        glintStripe(cr, x, 88, 30, 28, 0.55);
        glintStripe(cr, x + 40, 88, 30, 8, 0.4);
        cairo_restore(cr);
        if (i >= 4) sparkle(cr, (i % 2) * 184 + 150, (i / 2) * 88 + 22, i == 4 ? 16 : 24, pal::white);
    }
    return c.writePng(menuPath(root, "eff_shine2.png"));
}

bool writeQuestSheet(const std::string& root) {
    Canvas c(472, 312);
    cairo_t* cr = c.cr();
    // Action plate, open and locked.
    panel(cr, 4, 6, 320, 76, 38, pal::lemon);
    sparkle(cr, 30, 26, 18, pal::white);
    sparkle(cr, 298, 62, 14, pal::white);
    panel(cr, 4, 94, 320, 76, 38, pal::grey);
    // Header word.
    panel(cr, 332, 128, 84, 44, 22, pal::plum);
    if (!drawText(cr, "퀘스트", 374, 150, textStyle(22, pal::white))) return false;
    // Lock icon: it marks a quest that is still locked, so the padlock is shut.
    padlock(cr, 446, 150, 44);
    // Completion stamp.
    cairo_save(cr);
    cairo_translate(cr, 390, 62);
    cairo_rotate(cr, -0.25);
    circle(cr, 0, 0, 56);
    fillStroke(cr, pal::white.withAlpha(0.8), pal::red, 6);
    circle(cr, 0, 0, 46);
    stroke(cr, pal::red, 3);
    if (!drawText(cr, "달성!", 0, 0, textStyle(34, pal::red))) return false;
    cairo_restore(cr);
    // Reward action plate (white text) and the count plate.
    panel(cr, 4, 180, 280, 40, 20, pal::plum);
    panel(cr, 292, 180, 152, 27, 13, pal::teal);
    // Quest bubble over the main button: thumbnail spot left, text right, tail down.
    cairo_save(cr);
    cairo_translate(cr, 0, 224);
    speechBubble(cr, 4, 4, 212, 64, 22, 110, 24, 84);
    fillStroke(cr, pal::paper);
    circle(cr, 32, 30, 27);
    setColor(cr, pal::lemon);
    cairo_fill(cr);
    cairo_restore(cr);
    // New-quest mark.
    circle(cr, 238, 242, 13);
    fillStroke(cr, pal::red, pal::ink, 3);
    if (!drawText(cr, "!", 238, 242, textStyle(20, pal::white))) return false;
    return c.writePng(menuPath(root, "quest.png"));
}

namespace {

// What each quest teaches, as a small emblem beside the cat's face.
void note(cairo_t* cr, double cx, double cy, double s) {
    circle(cr, cx - s * 0.18, cy + s * 0.25, s * 0.2);
    fillStroke(cr, pal::lavenderDeep, pal::ink, 2);
    cairo_move_to(cr, cx, cy + s * 0.25);
    cairo_line_to(cr, cx, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.25);
    stroke(cr, pal::ink, 3);
}

void questEmblem(cairo_t* cr, int q, double cx, double cy) {
    const double s = 18;
    switch (q) {
        case 0:  // thanks
            heart(cr, cx, cy, s);
            fillStroke(cr, pal::pinkDeep, pal::ink, 2);
            break;
        case 1:  // dancing
        case 17:
            note(cr, cx, cy, s);
            break;
        case 2:  // diving: bubbles
            circle(cr, cx - 3, cy + 3, 5);
            circle(cr, cx + 5, cy - 5, 3.5);
            fillStroke(cr, pal::sky, pal::ink, 2);
            break;
        case 3:  // practice: a dumbbell
            cairo_move_to(cr, cx - 7, cy);
            cairo_line_to(cr, cx + 7, cy);
            stroke(cr, pal::ink, 3);
            roundedRect(cr, cx - 10, cy - 6, 5, 12, 2);
            roundedRect(cr, cx + 5, cy - 6, 5, 12, 2);
            fillStroke(cr, pal::greyDeep, pal::ink, 2);
            break;
        case 4:   // a new record
        case 12:  // a show
            star(cr, cx, cy, s * 0.55, s * 0.25);
            fillStroke(cr, pal::gold, pal::ink, 2);
            break;
        case 5:  // launching: a rocket
            cairo_move_to(cr, cx, cy - 9);
            cairo_curve_to(cr, cx + 6, cy - 4, cx + 5, cy + 4, cx + 4, cy + 7);
            cairo_line_to(cr, cx - 4, cy + 7);
            cairo_curve_to(cr, cx - 5, cy + 4, cx - 6, cy - 4, cx, cy - 9);
            cairo_close_path(cr);
            fillStroke(cr, pal::coral, pal::ink, 2);
            break;
        case 6:   // a swoosh
        case 10:  // finished
            cairo_move_to(cr, cx - 8, cy);
            cairo_line_to(cr, cx - 2, cy + 6);
            cairo_line_to(cr, cx + 6, cy - 6);
            stroke(cr, pal::ink, 6);
            cairo_move_to(cr, cx - 8, cy);
            cairo_line_to(cr, cx - 2, cy + 6);
            cairo_line_to(cr, cx + 6, cy - 6);
            stroke(cr, pal::mintDeep, 3);
            break;
        case 7:  // a pig's snout
            ellipse(cr, cx, cy, 8, 6);
            fillStroke(cr, pal::pink, pal::ink, 2);
            circle(cr, cx - 3, cy, 1.6);
            circle(cr, cx + 3, cy, 1.6);
            setColor(cr, pal::ink);
            cairo_fill(cr);
            break;
        case 8:  // a doctor's cap
            cairo_move_to(cr, cx - 10, cy - 2);
            cairo_line_to(cr, cx, cy - 7);
            cairo_line_to(cr, cx + 10, cy - 2);
            cairo_line_to(cr, cx, cy + 3);
            cairo_close_path(cr);
            fillStroke(cr, pal::ink.mix(pal::white, 0.2), pal::ink, 2);
            break;
        case 9:  // taking cover: a shield
            cairo_move_to(cr, cx - 7, cy - 7);
            cairo_line_to(cr, cx + 7, cy - 7);
            cairo_curve_to(cr, cx + 7, cy + 2, cx + 3, cy + 6, cx, cy + 8);
            cairo_curve_to(cr, cx - 3, cy + 6, cx - 7, cy + 2, cx - 7, cy - 7);
            cairo_close_path(cr);
            fillStroke(cr, pal::skyDeep, pal::ink, 2);
            break;
        case 11:  // becoming a person: a tiny figure
            circle(cr, cx, cy - 5, 3.5);
            fillStroke(cr, pal::peach, pal::ink, 2);
            roundedRect(cr, cx - 5, cy, 10, 8, 4);
            fillStroke(cr, pal::skyDeep, pal::ink, 2);
            break;
        case 13:  // sunbathing
            circle(cr, cx, cy, 5);
            fillStroke(cr, pal::gold, pal::ink, 2);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(cr, cx + 7 * std::cos(a), cy + 7 * std::sin(a));
                cairo_line_to(cr, cx + 9.5 * std::cos(a), cy + 9.5 * std::sin(a));
            }
            stroke(cr, pal::goldDeep, 2);
            break;
        case 14:  // catching at last: a fish
            ellipse(cr, cx - 1, cy, 7, 4.5);
            fillStroke(cr, pal::sky, pal::ink, 2);
            cairo_move_to(cr, cx + 5, cy);
            cairo_line_to(cr, cx + 10, cy - 4);
            cairo_line_to(cr, cx + 10, cy + 4);
            cairo_close_path(cr);
            fillStroke(cr, pal::sky, pal::ink, 2);
            break;
        case 15:  // discovering: a magnifier
            cairo_move_to(cr, cx + 2, cy + 2);
            cairo_line_to(cr, cx + 8, cy + 8);
            stroke(cr, pal::ink, 3);
            circle(cr, cx - 2, cy - 2, 5.5);
            fillStroke(cr, pal::white, pal::ink, 2);
            break;
        case 16:  // changing rides: a wheel
            circle(cr, cx, cy, 7);
            fillStroke(cr, pal::greyDeep, pal::ink, 2);
            circle(cr, cx, cy, 2.5);
            setColor(cr, pal::white);
            cairo_fill(cr);
            break;
        case 18:  // Tarzan: a leaf
            cairo_move_to(cr, cx - 8, cy + 7);
            cairo_curve_to(cr, cx - 8, cy - 4, cx + 2, cy - 8, cx + 8, cy - 8);
            cairo_curve_to(cr, cx + 8, cy + 2, cx - 2, cy + 7, cx - 8, cy + 7);
            cairo_close_path(cr);
            fillStroke(cr, pal::leafDeep, pal::ink, 2);
            break;
        default:  // fighting: a flame
            cairo_move_to(cr, cx, cy - 9);
            cairo_curve_to(cr, cx + 9, cy - 2, cx + 7, cy + 8, cx, cy + 8);
            cairo_curve_to(cr, cx - 7, cy + 8, cx - 8, cy, cx - 3, cy - 4);
            cairo_curve_to(cr, cx - 2, cy, cx, cy - 2, cx, cy - 9);
            cairo_close_path(cr);
            fillStroke(cr, pal::coral, pal::ink, 2);
            break;
    }
}

}  // namespace

namespace {

// The face of a cat cut from its own sheet's first idle frame, as a square around the head
// the painter put there: a tall hat, ears or a raised paw do not pull the crop off the face.
// False when the sheet is not there (the tool then draws a generic face).
bool drawCatFace(cairo_t* cr, const std::string& root, int cat, double cx, double cy, double size) {
    cairo_surface_t* sheet = loadImage(root + "pzImage/char/" + std::to_string(cat) + ".png");
    if (!sheet) return false;
    const CatInfo& k = kCats[cat];
    const int sw = cairo_image_surface_get_width(sheet), sh = cairo_image_surface_get_height(sheet);
    if (sw < k.frameW || sh < 2 * k.frameH) {
        cairo_surface_destroy(sheet);
        return false;
    }
    // Cat space has its origin between the feet, at the bottom centre of the frame.
    const cats::CatLook& look = cats::catLook(cat);
    const cats::V head = cats::headCentre(look, cats::idlePose(look, 0, k.frames));
    constexpr double kSide = 100;  // the head with its ears and a little of what it wears
    const double sx = k.frameW / 2.0 + head.x - kSide / 2, sy = k.frameH + head.y - 8 - kSide / 2;
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / kSide, size / kSide);
    cairo_set_source_surface(cr, sheet, -sx, -(k.frameH + sy));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(sheet);
    return true;
}

}  // namespace

bool writeQuestThumbs(const std::string& root) {
    Canvas c(260, 208);
    cairo_t* cr = c.cr();
    const Rgba placeTint[] = {pal::pink, pal::leaf, pal::sky, pal::peach};
    const Rgba fur[] = {pal::cream, pal::peach, pal::grey, pal::lemon, pal::paper};
    for (int q = 0; q < kQuestCount; ++q) {
        const double cx = (q % 5) * 52 + 26, cy = (q / 5) * 52 + 26;
        circle(cr, cx, cy, 22);
        setColor(cr, placeTint[kQuests[q].place]);
        cairo_fill(cr);
        cairo_save(cr);
        circle(cr, cx, cy, 21);
        cairo_clip(cr);
        if (!drawCatFace(cr, root, kQuests[q].cat, cx, cy + 3, 40)) catFaceIcon(cr, cx - 2, cy + 2, 30, fur[kQuests[q].cat % 5]);
        cairo_restore(cr);
        circle(cr, cx, cy, 22);
        stroke(cr, pal::ink, 3);
        questEmblem(cr, q, cx + 12, cy - 11);
    }
    return c.writePng(menuPath(root, "thumb_quest.png"));
}

}  // namespace assetgen
