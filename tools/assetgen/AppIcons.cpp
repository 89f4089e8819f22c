#include "tools/assetgen/AppIcons.h"

#include "tools/assetgen/cats/CatLook.h"
#include "tools/assetgen/cats/CatPainter.h"
#include "tools/assetgen/cats/CatPoses.h"
#include "tools/assetgen/common/Canvas.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

// The cat the title screen shows.
constexpr int kTitleCat = 13;
// The sizes a phone's home screen and install prompt ask for.
constexpr int kSizes[] = {192, 512};

bool writeIcon(const std::string& dir, int size) {
    const cats::CatLook& look = cats::catLook(kTitleCat);
    const cats::Pose pose = cats::idlePose(look, 0, 4);

    // Measure the cat once in its own space, so it fills the tile at any size.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    cats::paintCat(rc, look, pose);
    cairo_destroy(rc);
    double x0 = 0, y0 = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &w, &h);
    if (w <= 0 || h <= 0) {
        cairo_surface_destroy(rec);
        std::fprintf(stderr, "assetgen: the icon's cat drew nothing\n");
        return false;
    }

    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double s = size;
    // A full-bleed tile: launchers that mask icons to a circle keep the cat inside the
    // middle 80 %, which is the manifest's "maskable" safe zone.
    cairo_rectangle(cr, 0, 0, s, s);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    circle(cr, s / 2, s * 0.54, s * 0.36);
    setColor(cr, pal::sky);
    cairo_fill(cr);
    const double fit = std::min(s * 0.62 / w, s * 0.62 / h);
    cairo_save(cr);
    cairo_translate(cr, s / 2 - (x0 + w / 2) * fit, s * 0.52 - (y0 + h / 2) * fit);
    cairo_scale(cr, fit, fit);
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(rec);
    return c.writePng(dir + "icon-" + std::to_string(size) + ".png");
}

}  // namespace

bool writeAppIcons(const std::string& dir) {
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    bool ok = true;
    for (int size : kSizes) ok = writeIcon(out, size) && ok;
    return ok;
}

}  // namespace assetgen
