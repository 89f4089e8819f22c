#include "tools/assetgen/AppIcons.h"

#include "tools/assetgen/cats/CatLook.h"
#include "tools/assetgen/cats/CatPainter.h"
#include "tools/assetgen/cats/CatPoses.h"
#include "tools/assetgen/common/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {

// The cat the title screen shows.
constexpr int kTitleCat = 13;
// The sizes a phone's home screen and install prompt ask for.
constexpr int kSizes[] = {192, 512};
// The sizes of the desktop's hicolor icon theme.
constexpr int kDesktopSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The tile fills the square for the web manifest (launchers mask it); a desktop
// icon is a rounded tile on transparency, as desktop icon themes draw theirs.
bool writeIcon(const std::string& path, int size, bool rounded) {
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
    if (rounded)
        roundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2);
    else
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
    return c.writePng(path);
}

}  // namespace

bool writeAppIcons(const std::string& dir) {
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    bool ok = true;
    for (int size : kSizes) ok = writeIcon(out + "icon-" + std::to_string(size) + ".png", size, false) && ok;
    return ok;
}

bool writeDesktopIcons(const std::string& dir) {
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    bool ok = true;
    for (int size : kDesktopSizes) {
        const std::string folder = out + "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        ok = writeIcon(folder + "pondrel.png", size, true) && ok;
    }
    return ok;
}

}  // namespace assetgen
