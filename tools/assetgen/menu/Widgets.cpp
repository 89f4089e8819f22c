// Small shared pieces: the bars and round buttons of "info_box.png", result marks, stars
// and the coin, the digit sheet, the toast plate, the spinner, the answer fields, the skip
// button, the title and headers, and the options footer.

#include "tools/assetgen/common/Canvas.h"
#include "tools/assetgen/menu/MenuPictures.h"
#include "tools/assetgen/menu/Writers.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

TextStyle whiteText(double size, double outline = 0) {
    TextStyle t;
    t.sizePx = size;
    t.color = pal::white;
    t.outlineWidth = outline;
    return t;
}

TextStyle inkText(double size) {
    TextStyle t;
    t.sizePx = size;
    t.color = pal::ink;
    return t;
}

// A round button face, inset so its art stays inside an 80 x 80 cell.
void roundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& fill) {
    circle(cr, cx, cy + 3, r);
    setColor(cr, pal::shadow);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    fillStroke(cr, fill);
    circle(cr, cx, cy - r * 0.35, r * 0.55);
    setColor(cr, pal::white.withAlpha(0.3));
    cairo_fill(cr);
}

void bookIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.42, cx - s * 0.4, cy - s * 0.4, cx - s * 0.5, cy - s * 0.32);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.38);
    cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.3, cx - s * 0.2, cy + s * 0.3, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.3, cx + s * 0.4, cy + s * 0.3, cx + s * 0.5, cy + s * 0.38);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.32);
    cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.4, cx + s * 0.2, cy - s * 0.42, cx, cy - s * 0.3);
    cairo_close_path(cr);
    fillStroke(cr, pal::paper);
    cairo_move_to(cr, cx, cy - s * 0.3);
    cairo_line_to(cr, cx, cy + s * 0.42);
    stroke(cr);
    pawIcon(cr, cx - s * 0.25, cy + s * 0.02, s * 0.34, pal::pinkDeep);
    pawIcon(cr, cx + s * 0.25, cy + s * 0.02, s * 0.34, pal::pinkDeep);
}

void gearIcon(cairo_t* cr, double cx, double cy, double s) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        const double r = (i % 2 == 0) ? s * 0.5 : s * 0.38;
        cairo_arc(cr, cx, cy, r, a0, a1);
    }
    cairo_close_path(cr);
    fillStroke(cr, pal::paper);
    circle(cr, cx, cy, s * 0.16);
    fillStroke(cr, pal::lavenderDeep);
}

void chevronLeft(cairo_t* cr, double cx, double cy, double s, const Rgba& c) {
    cairo_move_to(cr, cx + s * 0.22, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.22, cy);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.4);
    stroke(cr, pal::ink, s * 0.28);
    cairo_move_to(cr, cx + s * 0.22, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.22, cy);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.4);
    stroke(cr, c, s * 0.14);
}

// A ribbon medal for the collection badges.
void badge(cairo_t* cr, double x, const Rgba& metal, const Rgba& ribbon, const char* number) {
    const double cx = x + 40;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 6, 40);
        cairo_line_to(cr, cx + side * 26, 92);
        cairo_line_to(cr, cx + side * 14, 86);
        cairo_line_to(cr, cx + side * 8, 96);
        cairo_line_to(cr, cx - side * 8, 44);
        cairo_close_path(cr);
        fillStroke(cr, ribbon);
    }
    circle(cr, cx, 40, 30);
    fillStroke(cr, metal);
    circle(cr, cx, 40, 22);
    stroke(cr, pal::white.withAlpha(0.7), 3);
    drawText(cr, number, cx, 41, whiteText(22, 3));
}

}  // namespace

bool writeInfoBox(const std::string& root) {
    Canvas c(540, 356);
    cairo_t* cr = c.cr();
    // Title bar: a flat berry band, a lighter lip and an ink rim along the bottom.
    cairo_rectangle(cr, 0, 2, 540, 50);
    setColor(cr, pal::berry);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 2, 540, 18);
    setColor(cr, pal::white.withAlpha(0.18));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 52);
    cairo_line_to(cr, 540, 52);
    stroke(cr);
    // Bottom bar: the same band, rim on top.
    cairo_rectangle(cr, 0, 62, 540, 60);
    setColor(cr, pal::berry);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 64, 540, 16);
    setColor(cr, pal::white.withAlpha(0.18));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 62);
    cairo_line_to(cr, 540, 62);
    stroke(cr);
    // Cat count plate with a paw, coin box with a socket for the coin picture.
    panel(cr, 4, 128, 152, 44, 22, pal::plum);
    pawIcon(cr, 28, 150, 26, pal::white.withAlpha(0.85));
    panel(cr, 164, 128, 152, 44, 22, pal::plum);
    circle(cr, 160 + 22, 150, 20);
    setColor(cr, pal::ink.withAlpha(0.25));
    cairo_fill(cr);
    // Back, book and options buttons.
    roundButton(cr, 40, 214, 33, pal::pinkDeep);
    chevronLeft(cr, 38, 214, 34, pal::white);
    roundButton(cr, 120, 214, 33, pal::skyDeep);
    bookIcon(cr, 120, 214, 38);
    roundButton(cr, 200, 214, 33, pal::lavenderDeep);
    gearIcon(cr, 200, 214, 38);
    // Collection badges for 10, 30, 50 and 70 cats.
    cairo_save(cr);
    cairo_translate(cr, 0, 256);
    badge(cr, 0, pal::peachDeep, pal::coral, "10");
    badge(cr, 80, pal::greyDeep, pal::skyDeep, "30");
    badge(cr, 160, pal::goldDeep, pal::berry, "50");
    badge(cr, 240, pal::plum, pal::mintDeep, "70");
    cairo_restore(cr);
    return c.writePng(menuPath(root, "info_box.png"));
}

bool writeMarks(const std::string& root) {
    Canvas c(468, 312);
    cairo_t* cr = c.cr();
    // Right: a bold ring, the Korean "O" of a correct answer.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, 78, 78, 66);
    circle(cr, 78, 78, 38);
    fillStroke(cr, pal::red);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Wrong: a chunky cross.
    cairo_save(cr);
    cairo_translate(cr, 234, 78);
    cairo_rotate(cr, M_PI / 4);
    cairo_new_path(cr);
    const double a = 62, b = 15;
    cairo_move_to(cr, -b, -a);
    cairo_line_to(cr, b, -a);
    cairo_line_to(cr, b, -b);
    cairo_line_to(cr, a, -b);
    cairo_line_to(cr, a, b);
    cairo_line_to(cr, b, b);
    cairo_line_to(cr, b, a);
    cairo_line_to(cr, -b, a);
    cairo_line_to(cr, -b, b);
    cairo_line_to(cr, -a, b);
    cairo_line_to(cr, -a, -b);
    cairo_line_to(cr, -b, -b);
    cairo_close_path(cr);
    fillStroke(cr, pal::skyDeep);
    cairo_restore(cr);
    coinIcon(cr, 390, 78, 140);
    star(cr, 78, 238, 70, 34, 5);
    fillStroke(cr, pal::gold, pal::ink, 5);
    star(cr, 66, 224, 18, 8, 4);
    setColor(cr, pal::white.withAlpha(0.7));
    cairo_fill(cr);
    star(cr, 234, 238, 70, 34, 5);
    fillStroke(cr, pal::grey, pal::ink, 5);
    return c.writePng(menuPath(root, "mark.png"));
}

bool writeDigits(const std::string& root) {
    Canvas c(260, 28);
    cairo_t* cr = c.cr();
    // Digits advance by 16 over 20-pixel cells, so each glyph stays within 16 pixels.
    TextStyle t = whiteText(21, 2);
    t.color = pal::gold.mix(pal::white, 0.5);
    for (int d = 0; d < 10; ++d)
        if (!drawText(cr, std::to_string(d), d * 20 + 10, 14, t)) return false;
    if (!drawText(cr, "+", 210, 14, t)) return false;
    TextStyle lv = whiteText(17, 2);
    lv.color = pal::pink.mix(pal::white, 0.4);
    if (!drawText(cr, "Lv", 240, 15, lv)) return false;
    return c.writePng(menuPath(root, "num.png"));
}

bool writeToast(const std::string& root) {
    Canvas c(540, 100);
    cairo_t* cr = c.cr();
    roundedRect(cr, 40, 14, 460, 72, 36);
    fillStroke(cr, pal::ink.withAlpha(0.82), pal::white.withAlpha(0.9), 3);
    pawIcon(cr, 76, 50, 30, pal::pink.withAlpha(0.9));
    pawIcon(cr, 464, 50, 30, pal::pink.withAlpha(0.9));
    return c.writePng(menuPath(root, "toast.png"));
}

bool writeLoading(const std::string& root) {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        circle(cr, 60 + 40 * std::cos(a), 60 + 40 * std::sin(a), 6 + i * 0.9);
        fillStroke(cr, pal::pinkDeep.withAlpha(0.3 + i * 0.1), pal::ink.withAlpha(0.3 + i * 0.1), 3);
    }
    pawIcon(cr, 60, 62, 34, pal::pinkDeep);
    return c.writePng(menuPath(root, "loading.png"));
}

bool writeInputs(const std::string& root) {
    {
        // Nine-slice field: keep the rounded corners within the outer 12 pixels.
        Canvas c(36, 36);
        cairo_t* cr = c.cr();
        roundedRect(cr, 3, 3, 30, 30, 10);
        fillStroke(cr, pal::white, pal::ink, 3);
        if (!c.writePng(menuPath(root, "input_0.png"))) return false;
    }
    Canvas c(320, 68);
    cairo_t* cr = c.cr();
    // A ring frame with a see-through middle. The quiz shows its grey placeholder on it over
    // the scrolling ground, which wants the middle opaque; the answer input layer lays it over
    // its edit box, which shows through the middle (the word being typed is drawn over the whole
    // view, as the phone's text field is). 0.55 lets the placeholder stand off grass and sand.
    roundedRect(cr, 4, 4, 312, 60, 28);
    setColor(cr, pal::white.withAlpha(0.55));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 4, 4, 312, 60, 28);
    roundedRect(cr, 14, 13, 292, 42, 20);
    fillPreserve(cr, pal::pinkDeep);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    stroke(cr);
    pawIcon(cr, 290, 34, 22, pal::pinkDeep.withAlpha(0.4));
    return c.writePng(menuPath(root, "input_1.png"));
}

bool writeSkip(const std::string& root) {
    Canvas c(104, 52);
    cairo_t* cr = c.cr();
    panel(cr, 4, 5, 96, 42, 21, pal::plum);
    TextStyle t = whiteText(19);
    if (!drawText(cr, "건너뛰기", 52, 26, t)) return false;
    return c.writePng(menuPath(root, "btn_skip.png"));
}

bool writeTitle(const std::string& root) {
    Canvas c(400, 408);
    cairo_t* cr = c.cr();
    // The logo: a cloud badge with the game's name on two lines, cat ears on top.
    const double cx = 200;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 150, 70);
        cairo_line_to(cr, cx + side * 156, 12);
        cairo_line_to(cr, cx + side * 100, 44);
        cairo_close_path(cr);
        fillStroke(cr, pal::pink);
        cairo_move_to(cr, cx + side * 144, 56);
        cairo_line_to(cr, cx + side * 148, 26);
        cairo_line_to(cr, cx + side * 118, 44);
        cairo_close_path(cr);
        setColor(cr, pal::pinkDeep);
        cairo_fill(cr);
    }
    roundedRect(cr, 12, 34, 376, 232, 90);
    setColor(cr, pal::shadow);
    cairo_fill(cr);
    roundedRect(cr, 12, 28, 376, 232, 90);
    fillStroke(cr, pal::paper);
    TextStyle big;
    big.sizePx = 84;
    big.color = pal::pinkDeep;
    big.outlineWidth = 6;
    big.outline = pal::ink;
    if (!drawText(cr, "폰드", cx, 96, big)) return false;
    big.color = pal::skyDeep;
    big.sizePx = 80;
    big.maxWidth = 340;
    if (!drawText(cr, "렐루뷔다", cx, 196, big)) return false;
    sparkle(cr, 60, 80, 30, pal::gold);
    sparkle(cr, 344, 232, 26, pal::gold);
    pawIcon(cr, 330, 84, 34, pal::lavenderDeep);
    pawIcon(cr, 66, 226, 28, pal::mintDeep);
    // "Touch to start" and the empty-room hint.
    TextStyle start = whiteText(36, 4);
    start.maxWidth = 380;
    if (!drawText(cr, "화면을 터치하라옹!", cx, 312, start)) return false;
    panel(cr, 8, 348, 384, 56, 28, pal::paper);
    TextStyle hint = inkText(27);
    hint.maxWidth = 360;
    if (!drawText(cr, "냥이를 찾으러 가보자옹!", cx, 376, hint)) return false;
    return c.writePng(menuPath(root, "title.png"));
}

bool writeTitleText(const std::string& root) {
    Canvas c(440, 324);
    cairo_t* cr = c.cr();
    struct Header {
        const char* text;
        Rgba ribbon;
    };
    const Header headers[] = {{"새로운 냥이!", pal::pinkDeep}, {"레벨 업!", pal::goldDeep}, {"퀘스트 달성!", pal::mintDeep}};
    for (int i = 0; i < 3; ++i) {
        const double top = i * 108;
        const Rgba& col = headers[i].ribbon;
        // Folded ribbon ends behind the band.
        for (int side = -1; side <= 1; side += 2) {
            const double x0 = 220 + side * 150, x1 = 220 + side * 212;
            cairo_move_to(cr, x0, top + 34);
            cairo_line_to(cr, x1, top + 34);
            cairo_line_to(cr, x1 - side * 20, top + 62);
            cairo_line_to(cr, x1, top + 90);
            cairo_line_to(cr, x0, top + 90);
            cairo_close_path(cr);
            fillStroke(cr, col.mix(pal::ink, 0.15));
        }
        roundedRect(cr, 40, top + 14, 360, 72, 22);
        fillStroke(cr, col);
        roundedRect(cr, 52, top + 20, 336, 20, 10);
        setColor(cr, pal::white.withAlpha(0.3));
        cairo_fill(cr);
        TextStyle t = whiteText(46, 5);
        t.maxWidth = 330;
        if (!drawText(cr, headers[i].text, 220, top + 50, t)) return false;
        sparkle(cr, 30, top + 20, 22, pal::gold);
        sparkle(cr, 412, top + 88, 18, pal::gold);
    }
    return c.writePng(menuPath(root, "title_text.png"));
}

bool writeCopyright(const std::string& root) {
    Canvas c(500, 116);
    cairo_t* cr = c.cr();
    TextStyle t = inkText(20);
    t.align = HAlign::Left;
    t.color = pal::inkSoft;
    t.maxWidth = 416;
    catFaceIcon(cr, 40, 62, 44, pal::peach);
    if (!drawText(cr, "폰드 렐루뷔다 · 초성 퀴즈로 냥이 모으기", 74, 48, t)) return false;
    t.sizePx = 16;
    if (!drawText(cr, "© Pondrel. 그림과 소리는 모두 직접 만들었다옹.", 74, 80, t)) return false;
    return c.writePng(menuPath(root, "copyright.png"));
}

}  // namespace assetgen
