// The main room and quiz sheets: "menu_object.png" (main buttons, balloon, marks, arrows,
// info bars), the animated play button and its shine, "game_object.png" (quiz board and
// buttons), the cat book's rows, the 80 cat names and the options labels and switches.

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/World.h"
#include "tools/assetgen/common/Canvas.h"
#include "tools/assetgen/menu/MenuPictures.h"
#include "tools/assetgen/menu/Writers.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

TextStyle textStyle(double size, const Rgba& color, double outline = 0, double maxWidth = 0) {
    TextStyle t;
    t.sizePx = size;
    t.color = color;
    t.outlineWidth = outline;
    t.maxWidth = maxWidth;
    return t;
}

void glossyPill(cairo_t* cr, double x, double y, double w, double h, const Rgba& fill) {
    roundedRect(cr, x, y + 5, w, h, h / 2);
    setColor(cr, pal::shadow);
    cairo_fill(cr);
    panel(cr, x, y, w, h, h / 2, fill);
}

void magnifier(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx + s * 0.2, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.48, cy + s * 0.48);
    stroke(cr, pal::ink, s * 0.22);
    cairo_move_to(cr, cx + s * 0.2, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.46, cy + s * 0.46);
    stroke(cr, pal::woodDeep, s * 0.12);
    circle(cr, cx, cy, s * 0.3);
    fillStroke(cr, pal::sky.mix(pal::white, 0.4));
    pawIcon(cr, cx, cy + 1, s * 0.34, pal::pinkDeep);
}

void videoIcon(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.5, cy - s * 0.34, s, s * 0.68, s * 0.16);
    fillStroke(cr, pal::white, pal::ink, 3);
    cairo_move_to(cr, cx - s * 0.12, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.22, cy);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.18);
    cairo_close_path(cr);
    setColor(cr, pal::red);
    cairo_fill(cr);
}

void padlockSmall(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, M_PI, 2 * M_PI);
    stroke(cr, pal::ink, s * 0.16);
    roundedRect(cr, cx - s * 0.32, cy - s * 0.1, s * 0.64, s * 0.48, s * 0.1);
    fillStroke(cr, pal::gold);
}



// A round arrow button pointing left (dir -1) or right (dir 1) in a 100 x 96 cell.
void placeArrow(cairo_t* cr, double x, double y, int dir, const Rgba& fill) {
    const double cx = x + 50, cy = y + 46;
    circle(cr, cx, cy + 4, 38);
    setColor(cr, pal::shadow);
    cairo_fill(cr);
    circle(cr, cx, cy, 38);
    fillStroke(cr, fill);
    circle(cr, cx, cy - 12, 20);
    setColor(cr, pal::white.withAlpha(0.3));
    cairo_fill(cr);
    cairo_move_to(cr, cx - dir * 8, cy - 20);
    cairo_line_to(cr, cx + dir * 14, cy);
    cairo_line_to(cr, cx - dir * 8, cy + 20);
    stroke(cr, pal::ink, 16);
    cairo_move_to(cr, cx - dir * 8, cy - 20);
    cairo_line_to(cr, cx + dir * 14, cy);
    cairo_line_to(cr, cx - dir * 8, cy + 20);
    stroke(cr, pal::white, 8);
}

// A ribbon-like mark ("new", "level up", "new action") in a cell of w x h.
bool ribbonMark(cairo_t* cr, double x, double y, double w, double h, const Rgba& fill, const char* word) {
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, (h - 8) / 2);
    fillStroke(cr, fill);
    roundedRect(cr, x + 12, y + 8, w - 24, (h - 8) * 0.35, 6);
    setColor(cr, pal::white.withAlpha(0.3));
    cairo_fill(cr);
    return drawText(cr, word, x + w / 2, y + h / 2, textStyle(h * 0.55, pal::white, 3, w - 24));
}

void playButtonFace(cairo_t* cr, double bounce, double sparklePhase) {
    glossyPill(cr, 8, 8, 280, 110, pal::coral);
    magnifier(cr, 56, 60 - bounce, 60);
    drawText(cr, "냥이 탐색", 190, 62, textStyle(40, pal::white, 4, 168));
    if (sparklePhase >= 0) {
        const double s = 10 + 10 * std::sin(sparklePhase * M_PI);
        sparkle(cr, 262, 30, s, pal::white);
        sparkle(cr, 100, 100, s * 0.7, pal::lemon);
    }
}

}  // namespace

bool writeMenuObject(const std::string& root) {
    Canvas c(732, 584);
    cairo_t* cr = c.cr();
    // Locked main button.
    glossyPill(cr, 8, 8, 280, 110, pal::grey);
    padlockSmall(cr, 62, 64, 56);
    if (!drawText(cr, "잠긴 장소", 176, 62, textStyle(36, pal::white, 4, 180))) return false;
    // Search scene: start the quiz.
    cairo_save(cr);
    cairo_translate(cr, 296, 0);
    glossyPill(cr, 8, 8, 280, 110, pal::mintDeep);
    if (!drawText(cr, "퀴즈 시작!", 148, 62, textStyle(42, pal::white, 4, 250))) return false;
    cairo_restore(cr);
    // Coin balloon.
    cairo_move_to(cr, 642, 74);
    cairo_curve_to(cr, 636, 84, 648, 90, 642, 96);
    stroke(cr, pal::ink, 3);
    ellipse(cr, 642, 40, 34, 36);
    fillStroke(cr, pal::pink);
    cairo_move_to(cr, 636, 76);
    cairo_line_to(cr, 648, 76);
    cairo_line_to(cr, 642, 70);
    cairo_close_path(cr);
    fillStroke(cr, pal::pink, pal::ink, 2);
    coinIcon(cr, 642, 40, 40);
    ellipse(cr, 626, 22, 7, 10);
    setColor(cr, pal::white.withAlpha(0.7));
    cairo_fill(cr);
    // Continue / OK, search again (ready and waiting).
    glossyPill(cr, 8, 138, 228, 80, pal::mintDeep);
    if (!drawText(cr, "확인", 122, 178, textStyle(38, pal::white, 4))) return false;
    glossyPill(cr, 252, 138, 228, 80, pal::skyDeep);
    videoIcon(cr, 300, 178, 48);
    if (!drawText(cr, "다시 탐색", 392, 178, textStyle(32, pal::white, 4, 150))) return false;
    glossyPill(cr, 496, 138, 228, 80, pal::grey);
    videoIcon(cr, 544, 178, 48);
    if (!drawText(cr, "준비 중…", 636, 178, textStyle(30, pal::white, 4, 150))) return false;
    // Arrows: every place has its own colours.
    const Rgba placeColor[] = {pal::pinkDeep, pal::leafDeep, pal::skyDeep, pal::peachDeep};
    for (int p = 0; p < kPlaceCount; ++p) placeArrow(cr, p * 100, 228, -1, placeColor[p]);
    for (int p = 0; p < kPlaceCount; ++p) placeArrow(cr, p * 100 + 200, 324, 1, placeColor[p]);
    // Share tab: only its left 88 pixels are on the screen.
    roundedRect(cr, 4, 424, 112, 72, 30);
    fillStroke(cr, pal::lavenderDeep);
    // The lens stays on the tab's middle row, where the screens look for the slid-in tab.
    roundedRect(cr, 27, 446, 38, 25, 7);
    fillStroke(cr, pal::paper, pal::ink, 3);
    circle(cr, 46, 459, 8);
    fillStroke(cr, pal::sky, pal::ink, 3);
    // Big enough to read at a glance, clear of the camera above and the tab's outline below.
    if (!drawText(cr, "자랑", 46, 482, textStyle(18, pal::white, 3))) return false;
    // Quest badge on a cat whose quest is done.
    circle(cr, 144, 444, 20);
    fillStroke(cr, pal::gold);
    star(cr, 144, 445, 12, 5.5);
    fillStroke(cr, pal::white, pal::ink, 2);
    // Marks.
    if (!ribbonMark(cr, 168, 420, 232, 48, pal::lavenderDeep, "새 동작!")) return false;
    if (!ribbonMark(cr, 0, 500, 184, 44, pal::pinkDeep, "새 냥이!")) return false;
    if (!ribbonMark(cr, 184, 500, 184, 44, pal::goldDeep, "레벨 업!")) return false;
    // Info bars of the invite screen: caption left, the value label sits at x 156-160.
    const char* captions[] = {"레벨", "동전", "빈도"};
    for (int i = 0; i < 3; ++i) {
        const double x = i * 232;
        roundedRect(cr, x + 4, 548, 224, 32, 16);
        fillStroke(cr, pal::plum);
        roundedRect(cr, x + 9, 552, 84, 24, 12);
        setColor(cr, pal::white.withAlpha(0.9));
        cairo_fill(cr);
        if (i == 1) {
            coinIcon(cr, x + 28, 564, 22);
            if (!drawText(cr, captions[i], x + 62, 564, textStyle(18, pal::plum))) return false;
        } else if (!drawText(cr, captions[i], x + 51, 564, textStyle(18, pal::plum))) {
            return false;
        }
    }
    return c.writePng(menuPath(root, "menu_object.png"));
}

bool writePlayButton(const std::string& root) {
    Canvas c(296, 792);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, i * 132);
        // The magnifier hops once over the six frames; frame 0 is the still picture.
        const double hop = 10 * std::sin(i * M_PI / 5);
        playButtonFace(cr, hop, i == 0 ? -1 : i / 5.0);
        cairo_restore(cr);
    }
    return c.writePng(menuPath(root, "btn_play.png"));
}

bool writeShine1(const std::string& root) {
    Canvas c(296, 792);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, i * 132);
        roundedRect(cr, 8, 8, 280, 110, 55);
        cairo_clip(cr);
        const double x = -60 + i * 70;
        glintStripe(cr, x, 132, 44, 40, 0.55);
        glintStripe(cr, x + 96, 132, 44, 12, 0.4);
        cairo_restore(cr);
    }
    return c.writePng(menuPath(root, "eff_shine1.png"));
}

bool writeGameObject(const std::string& root) {
    Canvas c(504, 412);
    cairo_t* cr = c.cr();
    // Quiz board: a speech bubble whose tail points down at the running cat.
    speechBubble(cr, 8, 10, 420, 158, 46, 218, 44, 194);
    setColor(cr, pal::shadow);
    cairo_fill(cr);
    speechBubble(cr, 8, 6, 420, 158, 46, 218, 44, 190);
    fillStroke(cr, pal::paper);
    roundedRect(cr, 24, 18, 388, 24, 12);
    setColor(cr, pal::sky.withAlpha(0.35));
    cairo_fill(cr);
    // Video, hint and pass buttons.
    struct Q {
        double x;
        Rgba fill;
        const char* word;
        int icon;
    };
    const Q qs[] = {{0, pal::skyDeep, "충전", 0}, {168, pal::goldDeep, "힌트", 1}, {336, pal::coral, "패스", 2}};
    for (const Q& q : qs) {
        glossyPill(cr, q.x + 6, 206, 156, 68, q.fill);
        if (q.icon == 0) videoIcon(cr, q.x + 44, 240, 40);
        if (q.icon == 1) hintBulbIcon(cr, q.x + 44, 240, 44);
        if (q.icon == 2) passArrowIcon(cr, q.x + 44, 240, 44);
        if (!drawText(cr, q.word, q.x + 108, 240, textStyle(30, pal::white, 3))) return false;
    }
    // Category plate.
    glossyPill(cr, 6, 288, 492, 68, pal::plum);
    pawIcon(cr, 44, 322, 30, pal::white.withAlpha(0.5));
    pawIcon(cr, 460, 322, 30, pal::white.withAlpha(0.5));
    // Coin badge of the video button; its number label sits at (64, 18) from the top.
    roundedRect(cr, 4, 368, 96, 40, 20);
    fillStroke(cr, pal::red);
    coinIcon(cr, 24, 388, 28);
    return c.writePng(menuPath(root, "game_object.png"));
}

bool writeBook(const std::string& root) {
    Canvas c(492, 476);
    cairo_t* cr = c.cr();
    // Owned row: thumbnail window left, name and level middle, badge right. The window is
    // centred on the thumbnail's anchor (x 76) and as wide as the row's rounded end allows:
    // the widest cats (the lying loaves, a brimmed hat) are 120 px across at the book's scale.
    panel(cr, 6, 6, 480, 100, 30, pal::paper, pal::ink);
    roundedRect(cr, 14, 14, 124, 84, 18);
    setColor(cr, pal::pink.mix(pal::white, 0.4));
    cairo_fill(cr);
    cairo_move_to(cr, 150, 56);
    cairo_line_to(cr, 350, 56);
    stroke(cr, pal::pink, 3);
    // Missing row: the same shape, greyed, with a question mark where the name would be.
    panel(cr, 6, 118, 480, 100, 30, pal::grey, pal::ink);
    roundedRect(cr, 14, 126, 124, 84, 18);
    setColor(cr, pal::greyDeep.withAlpha(0.5));
    cairo_fill(cr);
    if (!drawText(cr, "? ? ?", 260, 168, textStyle(34, pal::greyDeep))) return false;
    // Name plate between the place arrows.
    panel(cr, 206, 230, 188, 68, 34, pal::paper);
    // Arrows.
    for (int d = 0; d < 2; ++d) {
        const double cx = d * 100 + 50, cy = 272;
        const int dir = d ? 1 : -1;
        circle(cr, cx, cy, 36);
        fillStroke(cr, pal::berry);
        cairo_move_to(cr, cx - dir * 8, cy - 18);
        cairo_line_to(cr, cx + dir * 12, cy);
        cairo_line_to(cr, cx - dir * 8, cy + 18);
        stroke(cr, pal::white, 8);
    }
    // Owned badge: a paw stamp medal.
    circle(cr, 78, 398, 40);
    fillStroke(cr, pal::gold);
    circle(cr, 78, 398, 30);
    stroke(cr, pal::white.withAlpha(0.7), 3);
    pawIcon(cr, 78, 400, 40, pal::white);
    return c.writePng(menuPath(root, "book.png"));
}

bool writeNames(const std::string& root) {
    Canvas c(900, 560);
    cairo_t* cr = c.cr();
    for (int i = 0; i < kCatCount; ++i) {
        const double cx = (i % 6) * 150 + 75, cy = (i / 6) * 40 + 20;
        if (!drawText(cr, kCats[i].name, cx, cy, textStyle(28, pal::ink, 0, 140))) return false;
    }
    return c.writePng(menuPath(root, "name.png"));
}

namespace {

void noteIcon(cairo_t* cr, double cx, double cy) {
    circle(cr, cx - 8, cy + 10, 8);
    fillStroke(cr, pal::lavenderDeep, pal::ink, 3);
    cairo_move_to(cr, cx - 1, cy + 10);
    cairo_line_to(cr, cx - 1, cy - 16);
    cairo_line_to(cr, cx + 12, cy - 10);
    stroke(cr, pal::ink, 4);
}

void speakerIcon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 14, cy - 7);
    cairo_line_to(cr, cx - 5, cy - 7);
    cairo_line_to(cr, cx + 6, cy - 16);
    cairo_line_to(cr, cx + 6, cy + 16);
    cairo_line_to(cr, cx - 5, cy + 7);
    cairo_line_to(cr, cx - 14, cy + 7);
    cairo_close_path(cr);
    fillStroke(cr, pal::skyDeep, pal::ink, 3);
    cairo_arc(cr, cx + 8, cy, 12, -0.8, 0.8);
    stroke(cr, pal::ink, 3);
}

void bellIcon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 14, cy + 10);
    cairo_curve_to(cr, cx - 10, cy + 4, cx - 14, cy - 16, cx, cy - 16);
    cairo_curve_to(cr, cx + 14, cy - 16, cx + 10, cy + 4, cx + 14, cy + 10);
    cairo_close_path(cr);
    fillStroke(cr, pal::gold, pal::ink, 3);
    circle(cr, cx, cy + 14, 4);
    fillStroke(cr, pal::goldDeep, pal::ink, 2);
}

void cloudIcon(cairo_t* cr, double cx, double cy) {
    // Outline all the puffs first, then fill over the inner outlines: one clean silhouette.
    const double puffs[3][3] = {{-9, 3, 9}, {3, -4, 11}, {13, 4, 7}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& p : puffs) circle(cr, cx + p[0], cy + p[1], p[2]);
        roundedRect(cr, cx - 12, cy + 2, 26, 10, 5);
        if (pass == 0) {
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        } else {
            setColor(cr, pal::sky);
            cairo_fill(cr);
        }
    }
}

}  // namespace

bool writeSettings(const std::string& root) {
    Canvas c(484, 476);
    cairo_t* cr = c.cr();
    const char* labels[] = {"배경음악", "효과음", "알림", "클라우드", "평가하기", "다른 게임", "개인정보 처리방침"};
    for (int i = 0; i < 7; ++i) {
        const double cy = 68 * i + 34;
        circle(cr, 34, cy, 24);
        fillStroke(cr, pal::cream);
        switch (i) {
            case 0: noteIcon(cr, 34, cy); break;
            case 1: speakerIcon(cr, 32, cy); break;
            case 2: bellIcon(cr, 34, cy); break;
            case 3: cloudIcon(cr, 32, cy); break;
            case 4:
                star(cr, 34, cy, 15, 7);
                fillStroke(cr, pal::gold, pal::ink, 3);
                break;
            case 5: catFaceIcon(cr, 34, cy + 1, 32, pal::peach); break;
            default:
                roundedRect(cr, 24, cy - 14, 20, 28, 4);
                fillStroke(cr, pal::paper, pal::ink, 3);
                break;
        }
        TextStyle t = textStyle(30, pal::ink, 0, i >= 4 ? 210 : 240);
        t.align = HAlign::Left;
        if (!drawText(cr, labels[i], 70, cy, t)) return false;
        if (i >= 4) {
            cairo_move_to(cr, 292, cy - 10);
            cairo_line_to(cr, 302, cy);
            cairo_line_to(cr, 292, cy + 10);
            stroke(cr, pal::inkSoft, 4);
        }
    }
    // Switches: on slides the knob right, off left.
    for (int on = 1; on >= 0; --on) {
        const double y = on ? 0 : 68;
        roundedRect(cr, 318, y + 8, 160, 52, 26);
        fillStroke(cr, on ? pal::mintDeep : pal::greyDeep);
        const double knob = on ? 452 : 344;
        circle(cr, knob, y + 34, 20);
        fillStroke(cr, pal::white);
        if (!drawText(cr, on ? "ON" : "OFF", on ? 380 : 414, y + 34, textStyle(24, pal::white, 3))) return false;
    }
    glossyPill(cr, 316, 142, 112, 54, pal::mintDeep);
    if (!drawText(cr, "저장", 372, 169, textStyle(24, pal::white, 3, 96))) return false;
    glossyPill(cr, 316, 210, 112, 54, pal::skyDeep);
    // The pill's ends are half circles: the word keeps to its straight middle.
    if (!drawText(cr, "불러오기", 372, 237, textStyle(24, pal::white, 3, 74))) return false;
    return c.writePng(menuPath(root, "set.png"));
}

}  // namespace assetgen
