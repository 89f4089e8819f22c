/*
 * Wraps a Cairo ARGB surface that can be saved as PNG or JPEG, and supplies the shapes, icons and
 * text drawn on it. The path helpers only add an outline to the context's current path; the paint
 * helpers then fill or stroke it, and a plain fill or a stroke also clears it. Leftover path
 * segments would therefore be painted with the next shape, so a path should be consumed before
 * another begins. Text passes through one layout builder for both measuring and drawing, so the
 * two agree on size, and both report failure by returning false.
 */
#include "tools/assetgen/common/Canvas.h"

#include "tools/assetgen/common/Fonts.h"

#include <jpeglib.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <vector>

namespace assetgen {

// The context is created from surface_, and members are initialised in the order the class
// declares them, so surface_ must stay declared before cr_.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // These settings last until a drawing function changes them. Round joins keep thick outlines
    // from growing spikes at sharp corners such as star points and cat ears.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The canvas owns both handles. The context holds its own reference to the surface, so the pixels
// are freed only once both references are gone.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Creates the directory before each slash and leaves the last component alone: "out/cats/a.png"
// makes "out", then "out/cats". A path without a slash needs nothing and succeeds.
bool makeParentDirs(const std::string& path) {
    // Starting at 1 skips the leading slash of an absolute path, which would otherwise ask for a
    // directory with an empty name.
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        const std::string dir = path.substr(0, i);
        // EEXIST counts as success, so repeated runs into the same tree work.
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "assetgen: cannot create %s\n", dir.c_str());
            return false;
        }
    }
    return true;
}

bool Canvas::writePng(const std::string& path) const {
    if (!makeParentDirs(path)) return false;
    cairo_surface_flush(surface_);
    const cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: writing %s: %s\n", path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

// JPEG has no alpha channel, so the picture is flattened onto white row by row while it is
// encoded. The surface itself is not changed.
bool Canvas::writeJpeg(const std::string& path, int quality) const {
    if (!makeParentDirs(path)) return false;
    // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface_);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot open %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(width_);
    cinfo.image_height = static_cast<JDIMENSION>(height_);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality and
    // coding options, so those follow after this call.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);

    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // Rows are stepped by the stride in bytes, which Cairo chooses and which need not be taken as
    // width times four.
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what moves this loop on to the next
    // row.
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
        for (int x = 0; x < width_; ++x) {
            // Premultiplied ARGB over white.
            const uint32_t p = px[x];
            // Pixels are read as whole native-endian 32-bit values, so these shifts find the
            // channels on any byte order.
            const unsigned a = p >> 24;
            const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // The colour is already multiplied by alpha, so white only adds its uncovered share,
            // 255 - a. Half-transparent red with a = 128, r = 128, g = b = 0 becomes 255, 127,
            // 127. A premultiplied channel never exceeds a, so the sum fits in a byte.
            row[x * 3 + 0] = static_cast<unsigned char>(r + (255 - a));
            row[x * 3 + 1] = static_cast<unsigned char>(g + (255 - a));
            row[x * 3 + 2] = static_cast<unsigned char>(b + (255 - a));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing can still reveal a failed write, so its result decides what the caller is told.
    const bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "assetgen: writing %s failed\n", path.c_str());
    return ok;
}

// ---- paths -------------------------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so that opposite corners cannot overlap: 100 x
    // 20 with r = 30 uses 10 and gives a pill. Cairo joins the four arcs with the straight edges.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    // A new sub-path prevents a line from the previous point to the circle. This lets catFaceIcon
    // put two circles in one path and fill them together.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before anyone strokes the
// path, so the outline keeps an even width. Both radii must be non-zero, because Cairo rejects a
// matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    cairo_new_sub_path(cr);
    // Angle 0 points right in Cairo, so a quarter turn is taken off to make the first outer point
    // face up.
    const double rot = rotationDeg * M_PI / 180 - M_PI / 2;
    // Outer and inner corners alternate, half a point's angle apart: five points give ten corners
    // at steps of 36 degrees.
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = rot + i * M_PI / points;
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    // s is the overall height; the point is at the bottom.
    const double top = cy - s * 0.42, bottom = cy + s * 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, bottom);
    // The first two curves climb the left side from the tip to the notch, and the next two mirror
    // them back down. Change a control point together with its mirror, or the heart turns
    // lopsided. With s = 100 the tip is at cy + 50 and the notch at cy - 30.
    cairo_curve_to(cr, cx - s * 0.15, bottom - s * 0.2, cx - s * 0.55, cy + s * 0.05, cx - s * 0.52, top + s * 0.18);
    cairo_curve_to(cr, cx - s * 0.5, top - s * 0.1, cx - s * 0.08, top - s * 0.12, cx, top + s * 0.12);
    cairo_curve_to(cr, cx + s * 0.08, top - s * 0.12, cx + s * 0.5, top - s * 0.1, cx + s * 0.52, top + s * 0.18);
    cairo_curve_to(cr, cx + s * 0.55, cy + s * 0.05, cx + s * 0.15, bottom - s * 0.2, cx, bottom);
    cairo_close_path(cr);
}

// A rounded rectangle with a tail spliced into its bottom edge. tailX is the middle of the tail's
// root and tailTipY an absolute y. The root, tailX plus or minus tailW / 2, should fit between the
// bottom corner arcs, or the edge doubles back on itself.
void speechBubble(cairo_t* cr, double x, double y, double w, double h, double r, double tailX, double tailW,
                  double tailTipY) {
    r = std::min(r, std::min(w, h) / 2);
    const double b = y + h;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, b - r, r, 0, M_PI / 2);
    cairo_line_to(cr, tailX + tailW / 2, b);
    // The tip lies left of the root's middle by 0.15 of tailW, 6 px for a width of 40, which gives
    // the tail its lean.
    cairo_curve_to(cr, tailX + tailW * 0.3, b + (tailTipY - b) * 0.5, tailX + tailW * 0.1, tailTipY - 4, tailX - tailW * 0.15,
                   tailTipY);
    cairo_curve_to(cr, tailX - tailW * 0.05, b + (tailTipY - b) * 0.55, tailX - tailW * 0.2, b + 2, tailX - tailW / 2, b);
    cairo_arc(cr, x + r, b - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// ---- paint -------------------------------------------------------------------------------

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Keeps the path, so the caller can stroke or clip the same shape afterwards.
void fillPreserve(cairo_t* cr, const Rgba& c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

// The stroke goes on last and is centred on the edge, so half its width covers the rim of the fill
// and half lies outside.
void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double width) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    stroke(cr, line, width);
}

// Consumes the current path, and leaves its colour and line width set on the context.
void stroke(cairo_t* cr, const Rgba& line, double width) {
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& fill, const Rgba& line,
           double lineWidth) {
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    // A lighter band over the upper part, clipped to the shape: the flat "glossy" look.
    cairo_save(cr);
    // The clip keeps the band inside the rounded corners. The preserved path must then be dropped,
    // or the whole panel would be filled again with the band's colour.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // With w = 200, h = 100 and a line of 4, the band is inset 7 px at each side and 6 px at the
    // top, and measures 186 x 42.
    roundedRect(cr, x + lineWidth + 3, y + lineWidth + 2, w - 2 * lineWidth - 6, h * 0.42, std::max(0.0, r - 4));
    setColor(cr, pal::white.withAlpha(0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // The band replaced the path, so the outline is built again. It is stroked after the restore,
    // since the clip would cut off its outer half.
    roundedRect(cr, x, y, w, h, r);
    stroke(cr, line, lineWidth);
}

// Paints a hard-edged copy of the shape moved down by dy. Call it before drawing the shape itself,
// which then covers all but the offset part.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double dy) {
    roundedRect(cr, x, y + dy, w, h, r);
    setColor(cr, pal::shadow);
    cairo_fill(cr);
}

void gradientRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& bottom) {
    // The gradient axis is vertical, so its x values have no effect and only y to y + h matters.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so releasing ours here is correct even
    // though it is still the current source.
    cairo_pattern_destroy(p);
}

// ---- icons -------------------------------------------------------------------------------

void coinIcon(cairo_t* cr, double cx, double cy, double size) {
    const double r = size / 2;
    // The line grows with the coin up to kLine but never drops below 2 px: a size of 15 would give
    // 1.5 and gets 2. Pulling the radius in by half the line keeps the outer edge at exactly size
    // / 2.
    const double lw = std::max(2.0, std::min(kLine, size / 10));
    circle(cr, cx, cy, r - lw / 2);
    fillStroke(cr, pal::gold, pal::ink, lw);
    circle(cr, cx, cy, r * 0.68);
    stroke(cr, pal::goldDeep, lw * 0.8);
    // A paw stamped on the coin: it is the game's own money.
    pawIcon(cr, cx, cy + r * 0.04, r * 0.9, pal::goldDeep);
}

void pawIcon(cairo_t* cr, double cx, double cy, double size, const Rgba& fill) {
    const double s = size;
    ellipse(cr, cx, cy + s * 0.16, s * 0.25, s * 0.2);
    setColor(cr, fill);
    cairo_fill(cr);
    // Toe centres as fractions of the size, mirrored left and right; at size 100 the first is 30
    // px left of the centre and 8 px above it.
    const double toes[4][2] = {{-0.3, -0.08}, {-0.11, -0.27}, {0.11, -0.27}, {0.3, -0.08}};
    for (const auto& t : toes) {
        ellipse(cr, cx + t[0] * s, cy + t[1] * s, s * 0.1, s * 0.12);
        setColor(cr, fill);
        cairo_fill(cr);
    }
}

void catFaceIcon(cairo_t* cr, double cx, double cy, double size, const Rgba& fur, const Rgba& line) {
    const double s = size;
    const double lw = std::max(2.0, std::min(kLine, s / 14));
    // Clears any path left by the caller, which fillStroke would otherwise paint along with the
    // head.
    cairo_new_path(cr);
    // Head with two ears in one outline.
    cairo_move_to(cr, cx - s * 0.42, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.40, cy - s * 0.42);
    cairo_line_to(cr, cx - s * 0.16, cy - s * 0.26);
    cairo_curve_to(cr, cx - s * 0.06, cy - s * 0.29, cx + s * 0.06, cy - s * 0.29, cx + s * 0.16, cy - s * 0.26);
    cairo_line_to(cr, cx + s * 0.40, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.05);
    cairo_curve_to(cr, cx + s * 0.44, cy + s * 0.38, cx + s * 0.2, cy + s * 0.44, cx, cy + s * 0.44);
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.44, cx - s * 0.44, cy + s * 0.38, cx - s * 0.42, cy + s * 0.05);
    cairo_close_path(cr);
    fillStroke(cr, fur, line, lw);
    // Eyes, nose, cheeks.
    circle(cr, cx - s * 0.16, cy + s * 0.03, s * 0.055);
    circle(cr, cx + s * 0.16, cy + s * 0.03, s * 0.055);
    setColor(cr, line);
    cairo_fill(cr);
    circle(cr, cx - s * 0.27, cy + s * 0.17, s * 0.06);
    circle(cr, cx + s * 0.27, cy + s * 0.17, s * 0.06);
    setColor(cr, pal::pinkDeep.withAlpha(0.6));
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.04, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.04, cy + s * 0.12);
    cairo_line_to(cr, cx, cy + s * 0.17);
    cairo_close_path(cr);
    setColor(cr, pal::pinkDeep);
    cairo_fill(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c) {
    const double r = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points of each curve coincide close to the centre, at 0.12 of the radius on
    // each axis, which pulls the sides inward and leaves four thin tips.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// ---- text --------------------------------------------------------------------------------

namespace {

// Builds an unwrapped layout at exactly sizePx. The caller owns the result and must unref it; null
// means there was no font map.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double sizePx) {
    PangoFontMap* map = threadFontMap();
    if (!map) return nullptr;
    PangoContext* ctx = pango_font_map_create_context(map);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    // With hinting off, glyph shapes and advances are not snapped to the pixel grid, so text
    // scales evenly as fittedLayout tries smaller sizes.
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_cairo_update_context(cr, ctx);
    PangoLayout* layout = pango_layout_new(ctx);
    // The layout holds its own reference to the context, so ours can go now.
    g_object_unref(ctx);

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, gameFontFamily());
    pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    // An absolute size is in pixels rather than points, so the font resolution does not alter it.
    pango_font_description_set_absolute_size(desc, sizePx * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, style.align == HAlign::Left    ? PANGO_ALIGN_LEFT
                                       : style.align == HAlign::Right ? PANGO_ALIGN_RIGHT
                                                                      : PANGO_ALIGN_CENTER);
    // A factor of 1.0 leaves Pango's default spacing in place.
    if (style.lineSpacing != 1.0) pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// Rebuilds the layout 1 px smaller until its logical width fits maxWidth; zero or less turns
// fitting off. At 6 px or below it gives up and returns the layout even if too wide, so a start of
// 6.5 can end at 5.5.
PangoLayout* fittedLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double* outSize) {
    double size = style.sizePx;
    for (;;) {
        PangoLayout* layout = makeLayout(cr, text, style, size);
        if (!layout) return nullptr;
        if (style.maxWidth <= 0 || size <= 6) {
            *outSize = size;
            return layout;
        }
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        if (logical.width <= style.maxWidth) {
            *outSize = size;
            return layout;
        }
        g_object_unref(layout);
        size -= 1;
    }
}

}  // namespace

// Either output pointer may be null. Without a layout the outputs stay untouched, but when the
// font check fails they are still filled in although the result is false.
bool measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double* w, double* h) {
    double size = 0;
    PangoLayout* layout = fittedLayout(cr, text, style, &size);
    if (!layout) return false;
    const bool ok = layoutUsesOnlyGameFont(layout, text);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (w) *w = logical.width;
    if (h) *h = logical.height;
    g_object_unref(layout);
    return ok;
}

// x is the left edge, middle or right edge of the text according to style.align, and y is the
// vertical middle of its ink.
bool drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
    double size = 0;
    PangoLayout* layout = fittedLayout(cr, text, style, &size);
    if (!layout) return false;
    // Checked before any painting, so a false result means nothing was drawn.
    if (!layoutUsesOnlyGameFont(layout, text)) {
        g_object_unref(layout);
        return false;
    }
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double lw = logical.width / double(PANGO_SCALE);
    // Centre the block on the glyphs actually drawn vertically, so Hangul sits visually
    // centred in plates rather than on the font's generous line box.
    const double inkTop = ink.y / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
    double left = x;
    if (style.align == HAlign::Center) left = x - lw / 2 - logical.x / double(PANGO_SCALE);
    else if (style.align == HAlign::Right) left = x - lw - logical.x / double(PANGO_SCALE);
    // If the ink starts 10 px down the layout and is 20 px high, y = 100 gives top = 80, and the
    // ink covers 90 to 110.
    const double top = y - (inkTop + inkH / 2);

    cairo_save(cr);
    cairo_move_to(cr, left, top);
    if (style.outlineWidth > 0) {
        pango_cairo_layout_path(cr, layout);
        setColor(cr, style.outline);
        // The stroke straddles the glyph edge and the fill then hides its inner half, so doubling
        // the width leaves outlineWidth visible outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking cleared the path and with it the current point, which pango_cairo_show_layout
        // uses as its origin.
        cairo_move_to(cr, left, top);
    }
    setColor(cr, style.color);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
    return true;
}

void hintBulbIcon(cairo_t* cr, double cx, double cy, double s) {
    circle(cr, cx, cy - s * 0.1, s * 0.32);
    fillStroke(cr, pal::lemon, pal::ink, 3);
    // The base starts at 0.2 of s below the centre while the bulb reaches 0.22, so drawing it
    // second hides the bulb's lower rim.
    roundedRect(cr, cx - s * 0.15, cy + s * 0.2, s * 0.3, s * 0.18, 3);
    fillStroke(cr, pal::grey, pal::ink, 3);
}

// Points right; with s = 100 it runs from 40 px left of cx to 45 px right, the shaft 24 px high
// and the head 68.
void passArrowIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.34);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.12);
    cairo_close_path(cr);
    fillStroke(cr, pal::white, pal::ink, 3);
}

// A slanted band from y = 0 down to height, with x as its lower left corner. With x = 10, slant =
// 20 and width = 8 it spans 10 to 18 at the bottom and 30 to 38 at the top. It sets no clip, so
// confining it to a shape is up to the caller.
void glintStripe(cairo_t* cr, double x, double height, double slant, double width, double alpha) {
    cairo_move_to(cr, x, height);
    cairo_line_to(cr, x + slant, 0);
    cairo_line_to(cr, x + slant + width, 0);
    cairo_line_to(cr, x + width, height);
    cairo_close_path(cr);
    setColor(cr, pal::white.withAlpha(alpha));
    cairo_fill(cr);
}

}  // namespace assetgen
