/*
 * Builds the cat and quest sprite sheets as PNG files, then reads them back into contact sheets
 * for judging by eye. Worker threads take job numbers from a shared counter, and a job draws one
 * sheet frame by frame. A frame is painted on its own scratch surface, measured against its cell,
 * and copied into the sheet through a clip. A failed measurement is printed and carried into the
 * result, but the sheet is still written. The contact functions load finished PNGs, so
 * writeCatSheets has to run before writeCatContactSheets.
 */
#include "tools/assetgen/cats/CatSheets.h"

#include "game/core/Tables.h"
#include "tools/assetgen/cats/CatPoses.h"
#include "tools/assetgen/cats/QuestScenes.h"
#include "tools/assetgen/common/Canvas.h"
#include "tools/assetgen/common/Image.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {

namespace {

using cats::Pose;

// The outer edge of the feet sits this far above a cell's bottom edge; the game samples
// textures with linear filtering, so art keeps clear of a cell's outer 2 px.
constexpr int kFeetLift = 3;
// The empty rim renderFrame demands inside a cell, in pixels: with w = 200, columns 2 to 197 may
// hold art.
constexpr int kBorder = 2;
// Feet count as "on the ground" when art reaches this close to the cell's bottom edge.
constexpr int kGroundSlack = 7;
// Frames are drawn with room to spare so art that would leave its cell is caught, not cut.
constexpr int kSpare = 48;

constexpr Rgba kSilhouette = hex(0x7d6d76);

// What renderFrame measured for one frame. Art that spills left or up gives negative numbers;
// right and bottom are the last painted pixel, not one past it.
struct FrameCheck {
    bool inside = true;
    bool grounded = true;
    int left = 0, top = 0, right = 0, bottom = 0;  // art's extent, cell pixels
};

// Draws one frame (in cat space, see CatPainter.h) into the cell (x, y, w, h) of sheet.
template <class Draw>
FrameCheck renderFrame(cairo_t* sheet, int x, int y, int w, int h, Draw draw) {
    // A 200 x 200 cell gets a 296 x 296 scratch. The translation below puts the origin of cat
    // space at the middle of the cell, 3 px above its bottom edge.
    const int sw = w + 2 * kSpare, sh = h + 2 * kSpare;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cairo_t* cr = cairo_create(scratch);
    cairo_translate(cr, kSpare + w / 2.0, kSpare + h - kFeetLift);
    draw(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(scratch);

    FrameCheck check;
    const unsigned char* data = cairo_image_surface_get_data(scratch);
    const int stride = cairo_image_surface_get_stride(scratch);
    const int x0 = kSpare + kBorder, x1 = kSpare + w - kBorder;
    const int y0 = kSpare + kBorder, y1 = kSpare + h - kBorder;
    // The extremes start beyond the opposite edges so that the first painted pixel replaces them.
    // A blank frame leaves lowest at -1, which fails the ground test, while inside stays true.
    int lowest = -1, highest = sh, leftmost = sw, rightmost = -1;
    for (int row = 0; row < sh; ++row) {
        // Rows are stepped by the stride because cairo may pad them. A pixel is one native-endian
        // word with alpha in its top byte, so even faint antialiasing counts as art.
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = 0; col < sw; ++col) {
            if ((px[col] >> 24) == 0) continue;
            if (col < x0 || col >= x1 || row < y0 || row >= y1) check.inside = false;
            lowest = std::max(lowest, row);
            highest = std::min(highest, row);
            leftmost = std::min(leftmost, col);
            rightmost = std::max(rightmost, col);
        }
    }
    check.grounded = lowest >= kSpare + h - kGroundSlack;
    check.left = leftmost - kSpare;
    check.right = rightmost - kSpare;
    check.top = highest - kSpare;
    check.bottom = lowest - kSpare;

    cairo_save(sheet);
    cairo_rectangle(sheet, x, y, w, h);
    cairo_clip(sheet);
    // The scratch is shifted back by the spare so that its cell part lands on (x, y); the clip
    // keeps overflowing art out of the neighbouring cells.
    cairo_set_source_surface(sheet, scratch, x - kSpare, y - kSpare);
    cairo_paint(sheet);
    cairo_restore(sheet);
    cairo_surface_destroy(scratch);
    return check;
}

// Prints one line per failed test, so a frame that fails both gives two.
bool report(const FrameCheck& c, const char* sheet, const char* frame, int index) {
    if (!c.inside)
        std::fprintf(stderr, "assetgen: %s %s %d: art leaves its cell (x %d..%d, y %d..%d)\n", sheet, frame, index,
                     c.left, c.right, c.top, c.bottom);
    if (!c.grounded) std::fprintf(stderr, "assetgen: %s %s %d: the feet are off the bottom edge\n", sheet, frame, index);
    return c.inside && c.grounded;
}

// Zero or fewer columns in a table entry means one row holding the whole loop.
int columnsOf(int frames, int columns) { return columns > 0 ? columns : frames; }

bool writeCatSheet(const std::string& root, int cat) {
    const S_CAT_INFO& k = cat_table[static_cast<size_t>(cat)];
    const cats::CatLook& look = cats::catLook(cat);
    const int cols = columnsOf(k.frames, k.columns);
    // Rounds up so that a partly filled last row gets its space: 10 frames in 4 columns take 3
    // rows.
    const int rows = (k.frames + cols - 1) / cols;
    const int w = k.frame_w, h = k.frame_h;
    Canvas sheet(std::max(4, cols) * w, (1 + rows) * h);
    cairo_t* cr = sheet.cr();
    char name[64];
    std::snprintf(name, sizeof name, "%d.png", cat);

    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        const Pose p = cats::walkPose(i);
        // The drawing and report stand before the && so that they still run after an earlier frame
        // has failed; with ok first, one failure would leave the later cells empty.
        ok = report(renderFrame(cr, i * w, 0, w, h, [&](cairo_t* c) { cats::paintCat(c, look, p); }), name, "walk", i) && ok;
    }
    const Pose stand = cats::standPose();
    ok = report(renderFrame(cr, 2 * w, 0, w, h, [&](cairo_t* c) { cats::paintCat(c, look, stand); }), name, "stand", 0) && ok;
    const Pose shadow = cats::shadowPose(look, k.frames);
    ok = report(renderFrame(cr, 3 * w, 0, w, h,
                            [&](cairo_t* c) { cats::paintCatSilhouette(c, look, shadow, kSilhouette); }),
                name, "shadow", 0) &&
         ok;
    for (int i = 0; i < k.frames; ++i) {
        const Pose p = cats::idlePose(look, i, k.frames);
        ok = report(renderFrame(cr, (i % cols) * w, h + (i / cols) * h, w, h, [&](cairo_t* c) { cats::paintCat(c, look, p); }),
                    name, "idle", i) &&
             ok;
    }
    // The write comes first in the test, so a sheet with failed frames is still saved and can be
    // looked at.
    return sheet.writePng(root + "pzImage/char/" + name) && ok;
}

bool writeQuestSheet(const std::string& root, int quest) {
    const S_QUEST_INFO& q = quest_table[static_cast<size_t>(quest)];
    const int cols = columnsOf(q.frames, q.columns);
    const int rows = (q.frames + cols - 1) / cols;
    const int w = q.frame_w, h = q.frame_h;
    Canvas sheet(std::min(cols, q.frames) * w, rows * h);
    char name[64];
    // The file is named after q.cat, not the quest number, so two quests must not share a cat or
    // their jobs would write the same file.
    std::snprintf(name, sizeof name, "%d_q.png", q.cat);
    bool ok = true;
    for (int i = 0; i < q.frames; ++i) {
        ok = report(renderFrame(sheet.cr(), (i % cols) * w, (i / cols) * h, w, h,
                                [&](cairo_t* c) { cats::paintQuestFrame(c, quest, q.cat, i, q.frames, w, h); }),
                    name, "frame", i) &&
             ok;
    }
    return sheet.writePng(root + "pzImage/char/" + name) && ok;
}

// Runs job(0 .. count-1) on a few threads; every job writes its own file.
template <class Job>
bool runAll(int count, Job job) {
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // Taking a number and advancing the counter is one atomic step, so no two threads run the
        // same job. A failed job does not stop the others.
        for (int i = next++; i < count; i = next++)
            if (!job(i)) ok = false;
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp then gives one
    // worker.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    // The workers use this function's locals by reference, so they must be joined before it
    // returns.
    for (auto& t : threads) t.join();
    return ok;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int yy = 0; yy < h; yy += 12)
        for (int xx = 0; xx < w; xx += 12) {
            setColor(cr, ((xx / 12 + yy / 12) % 2) ? hex(0xe4e4e4) : hex(0xf7f7f7));
            cairo_rectangle(cr, x + xx, y + yy, 12, 12);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Every cat's whole sheet row by row would be huge; the first idle frame, the walk and the
// silhouette side by side are what tell the cats apart and show the anchor is shared.
bool catsContact(const std::string& outDir, const std::string& root) {
    // Three frames of at most 280 x 290 shown at 0.7 per cat.
    constexpr int kCols = 6, kFrame = 200, kCell = 3 * kFrame, kHeight = 210, kLabel = 26;
    const int rows = (CAT_COUNT + kCols - 1) / kCols;
    Canvas c(kCols * kCell, rows * (kHeight + kLabel));
    cairo_t* cr = c.cr();
    setColor(cr, pal::paper);
    cairo_paint(cr);
    bool ok = true;
    for (int cat = 0; cat < CAT_COUNT; ++cat) {
        const S_CAT_INFO& k = cat_table[static_cast<size_t>(cat)];
        const int cx = (cat % kCols) * kCell, cy = (cat / kCols) * (kHeight + kLabel);
        cairo_surface_t* img = loadImage(root + "pzImage/char/" + std::to_string(cat) + ".png");
        if (!img) {
            // A sheet that cannot be loaded leaves a blank place and a false result; the remaining
            // cats are still drawn.
            ok = false;
            continue;
        }
        // Frames at the game's room scale of one half would be too small to judge; these
        // are shown at 0.7 with a shared baseline.
        const double s = 0.7;
        // Sheet corners of the first idle frame, the first walking frame and the silhouette.
        const struct { int sx, sy; } frames[] = {{0, k.frame_h}, {0, 0}, {3 * k.frame_w, 0}};
        for (int f = 0; f < 3; ++f) {
            const double fx = cx + f * kFrame + (kFrame - k.frame_w * s) / 2;
            const double fy = cy + kHeight - 4 - k.frame_h * s;
            checker(cr, fx, fy, k.frame_w * s, k.frame_h * s);
            cairo_save(cr);
            cairo_translate(cr, fx, fy);
            cairo_scale(cr, s, s);
            cairo_rectangle(cr, 0, 0, k.frame_w, k.frame_h);
            cairo_clip(cr);
            // Shifting the whole sheet by the frame's corner brings that frame to the origin; the
            // clip hides its neighbours.
            cairo_set_source_surface(cr, img, -frames[f].sx, -frames[f].sy);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        char label[96];
        std::snprintf(label, sizeof label, "%d %s", cat, k.name);
        TextStyle st;
        st.sizePx = 18;
        drawText(cr, label, cx + kCell / 2.0, cy + kHeight + kLabel / 2.0, st);
    }
    return c.writePng(outDir + "/cats_first_frames.png") && ok;
}

bool questContact(const std::string& outDir, const std::string& root, int quest) {
    const S_QUEST_INFO& q = quest_table[static_cast<size_t>(quest)];
    cairo_surface_t* img = loadImage(root + "pzImage/char/" + std::to_string(q.cat) + "_q.png");
    if (!img) return false;
    const int cols = std::min(q.frames, 7);
    const int rows = (q.frames + cols - 1) / cols;
    const int gap = 10, title = 40, label = 18;
    Canvas c(cols * (q.frame_w + gap) + gap, title + rows * (q.frame_h + label + gap));
    cairo_t* cr = c.cr();
    setColor(cr, pal::paper);
    cairo_paint(cr);
    char head[160];
    std::snprintf(head, sizeof head, "%d  %s  (cat %d %s)", quest, q.text, q.cat,
                  cat_table[static_cast<size_t>(q.cat)].name);
    TextStyle st;
    st.sizePx = 22;
    st.align = HAlign::Left;
    drawText(cr, head, gap, title / 2.0, st);
    // Two layouts meet here: sheetCols finds a frame in the written sheet, cols places it in this
    // picture. With 5 sheet columns and 7 here, frame 8 is read from column 3 and drawn in column
    // 1, both in row 1.
    const int sheetCols = columnsOf(q.frames, q.columns);
    for (int i = 0; i < q.frames; ++i) {
        const int x = gap + (i % cols) * (q.frame_w + gap);
        const int y = title + (i / cols) * (q.frame_h + label + gap);
        checker(cr, x, y, q.frame_w, q.frame_h);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, q.frame_w, q.frame_h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, img, x - (i % sheetCols) * q.frame_w, y - (i / sheetCols) * q.frame_h);
        cairo_paint(cr);
        cairo_restore(cr);
        TextStyle small;
        small.sizePx = 14;
        drawText(cr, std::to_string(i), x + q.frame_w / 2.0, y + q.frame_h + label / 2.0, small);
    }
    cairo_surface_destroy(img);
    char file[64];
    std::snprintf(file, sizeof file, "/quest_%02d.png", quest);
    return c.writePng(outDir + file);
}

}  // namespace

bool writeCatSheets(const std::string& packageRoot) {
    if (!makeParentDirs(packageRoot + "pzImage/char/x")) return false;
    // Quest sheets are the big ones: start them first so the threads finish together.
    return runAll(QUEST_COUNT + CAT_COUNT, [&](int job) {
        // Jobs below QUEST_COUNT are quests and the rest are cats: with 20 quests, job 23 is cat
        // 3.
        return job < QUEST_COUNT ? writeQuestSheet(packageRoot, job) : writeCatSheet(packageRoot, job - QUEST_COUNT);
    });
}

bool writeCatContactSheets(const std::string& outDir, const std::string& packageRoot) {
    // Paths are built by plain joining, so a missing slash is added here; an empty root stays
    // empty and means the working directory.
    std::string root = packageRoot;
    if (!root.empty() && root.back() != '/') root += '/';
    if (!makeParentDirs(outDir + "/x")) return false;
    bool ok = catsContact(outDir, root);
    for (int q = 0; q < QUEST_COUNT; ++q) ok = questContact(outDir, root, q) && ok;
    return ok;
}

}  // namespace assetgen
