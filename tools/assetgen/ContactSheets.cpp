/*
 * Draws pictures for checking the package's art by eye. Each entry of the menu manifest is loaded,
 * laid over a checkerboard and covered with its numbered rectangles and grid frames, then written
 * as a PNG named after its path. A further sheet shows the cats' first idle frames from their own
 * pictures. The output folder is made first, and a picture that cannot be read is reported and
 * skipped so the rest still get drawn.
 */
#include "tools/assetgen/ContactSheets.h"

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/World.h"
#include "tools/assetgen/common/Canvas.h"
#include "tools/assetgen/common/Image.h"
#if __has_include("tools/assetgen/cats/CatSheets.h")
#include "tools/assetgen/cats/CatSheets.h"
#endif

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

// Space around the picture. Manifest rectangles count from the picture's own corner, so outline
// adds this margin to them.
constexpr int kMargin = 24;

// The shade follows the parity of column plus row. Tiles at the right and bottom edges are cut to
// what is left: a width of 36 gives tiles of 16, 16 and 4.
void checkerboard(cairo_t* cr, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; yy += 16)
        for (int xx = 0; xx < w; xx += 16) {
            setColor(cr, ((xx / 16 + yy / 16) % 2) ? hex(0xd0d0d0) : hex(0xf4f4f4));
            cairo_rectangle(cr, x + xx, y + yy, std::min(16, w - xx), std::min(16, h - yy));
            cairo_fill(cr);
        }
}

void outline(cairo_t* cr, const PicRect& r, const std::string& label, int index) {
    // The half-pixel shift puts the 1-wide line on whole pixels instead of blurring it over two,
    // and w - 1 keeps it inside the rectangle. At x 0 and width 52 the line covers pixels 24 to
    // 75, so neighbouring frames do not draw over each other.
    cairo_rectangle(cr, kMargin + r.x + 0.5, kMargin + r.y + 0.5, r.w - 1, r.h - 1);
    setColor(cr, hex(0xff0040, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d %s", index, label.c_str());
    TextStyle st;
    st.sizePx = 11;
    st.color = hex(0xff0040);
    st.align = HAlign::Left;
    st.outlineWidth = 1.5;
    st.outline = pal::white;
    drawText(cr, buf, kMargin + r.x + 3, kMargin + r.y + 9, st);
}

bool sheetFor(const PicEntry& e, const std::string& outDir, const std::string& root) {
    cairo_surface_t* img = loadImage(root + e.path);
    if (!img) {
        std::fprintf(stderr, "contact sheets: cannot read %s\n", e.path.c_str());
        return false;
    }
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // The extra 20 at the bottom hold the title line: a 540 by 100 picture gives a canvas of 588
    // by 168.
    Canvas c(w + 2 * kMargin, h + 2 * kMargin + 20);
    cairo_t* cr = c.cr();
    setColor(cr, pal::white);
    cairo_paint(cr);
    checkerboard(cr, kMargin, kMargin, w, h);
    cairo_set_source_surface(cr, img, kMargin, kMargin);
    cairo_paint(cr);
    // The canvas's current source still holds its own reference to the image; this drops the one
    // from loadImage.
    cairo_surface_destroy(img);
    // The number runs on from the rectangles into the grids, while the label restarts for each
    // grid. In num.png the two signs are 0 and 1, so digit 0 is number 2.
    int index = 0;
    for (const auto& r : e.rects) outline(cr, r, r.what, index++);
    for (const auto& g : e.grids)
        for (int i = 0; i < g.count; ++i) outline(cr, gridFrame(g, i), std::string(g.what) + " " + std::to_string(i), index++);
    char title[256];
    // The real size stands next to the manifest's minimum for comparison by eye; a smaller picture
    // is not rejected here.
    std::snprintf(title, sizeof title, "%s  %d x %d (min %d x %d)", e.path.c_str(), w, h, e.minW, e.minH);
    TextStyle st;
    st.sizePx = 14;
    st.align = HAlign::Left;
    drawText(cr, title, kMargin, h + 2 * kMargin + 4, st);

    // The folders stay in the name so that equal file names from different folders do not
    // overwrite each other: pzImage/menu/bg_set.jpg becomes pzImage_menu_bg_set.png.
    std::string name = e.path;
    std::replace(name.begin(), name.end(), '/', '_');
    name = name.substr(0, name.rfind('.')) + ".png";
    return c.writePng(outDir + "/" + name);
}

// All 80 cats' first idle frame with their names, ten to a row.
bool catsSheet(const std::string& outDir, const std::string& root) {
    constexpr int cell = 150, cols = 10;
    // Rounded up, so a last row that is not full still gets its space.
    const int rows = (kCatCount + cols - 1) / cols;
    Canvas c(cols * cell, rows * (cell + 24));
    cairo_t* cr = c.cr();
    setColor(cr, pal::cream);
    cairo_paint(cr);
    for (int i = 0; i < kCatCount; ++i) {
        const CatInfo& k = kCats[i];
        const int cx = (i % cols) * cell, cy = (i / cols) * (cell + 24);
        cairo_surface_t* img = loadImage(root + "pzImage/char/" + std::to_string(i) + ".png");
        if (img) {
            // One factor for both directions keeps the shape. A frame of 300 by 200 is drawn at
            // 0.5 as 150 by 100, centred across the cell and standing on its bottom edge, 50 below
            // the top.
            const double s = std::min(double(cell) / k.frameW, double(cell) / k.frameH);
            cairo_save(cr);
            cairo_rectangle(cr, cx, cy, cell, cell);
            cairo_clip(cr);
            cairo_translate(cr, cx + (cell - k.frameW * s) / 2, cy + (cell - k.frameH * s));
            cairo_scale(cr, s, s);
            // The idle frames start one frame height down the sheet, below the walk row. Shifting
            // the source up by that much brings the first of them to the origin, and the rectangle
            // keeps its neighbours out.
            cairo_set_source_surface(cr, img, 0, -k.frameH);
            cairo_rectangle(cr, 0, 0, k.frameW, k.frameH);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
        }
        char label[64];
        std::snprintf(label, sizeof label, "%d %s", i, k.name);
        TextStyle st;
        st.sizePx = 14;
        drawText(cr, label, cx + cell / 2.0, cy + cell + 11, st);
    }
    return c.writePng(outDir + "/cats_idle.png");
}

}  // namespace

bool renderContactSheets(const std::string& outDir, const std::string& packageRoot) {
    std::string root = packageRoot;
    if (!root.empty() && root.back() != '/') root += '/';
    // makeParentDirs makes the folders above a file, so a made-up file name is added to have
    // outDir itself created.
    if (!makeParentDirs(outDir + "/x")) return false;
    bool ok = true;
    // The call stands before "&& ok" so that it still runs after an earlier failure.
    for (const auto& e : menuManifest()) ok = sheetFor(e, outDir, root) && ok;
    catsSheet(outDir, root);
#if __has_include("tools/assetgen/cats/CatSheets.h")
    // Every cat's thumbnail, walk and silhouette side by side, and every quest's frames.
    ok = writeCatContactSheets(outDir, root) && ok;
#endif
    return ok;
}

}  // namespace assetgen
