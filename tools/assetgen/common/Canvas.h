#pragma once
// A picture being drawn: a Cairo ARGB surface with the shape and text helpers every writer
// shares, and the PNG and JPEG writers of the package. Coordinates are picture pixels from
// the top-left corner, exactly like the texture rectangles the game cuts.

#include "tools/assetgen/common/Palette.h"

#include <cairo.h>

#include <string>

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);  // fully transparent
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Errors are logged; false means the package is incomplete and the build must fail.
    bool writePng(const std::string& path) const;
    // The ".jpg" pictures are opaque: alpha is composed over white first.
    bool writeJpeg(const std::string& path, int quality = kJpegQuality) const;

    static constexpr int kJpegQuality = 92;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Creates every missing directory of path's parent; false on failure.
bool makeParentDirs(const std::string& path);

// ---- paths -------------------------------------------------------------------------------
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
          double rotationDeg = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
// A rounded speech bubble whose tail points down from (tailX, y + h) to tailTipY.
void speechBubble(cairo_t* cr, double x, double y, double w, double h, double r, double tailX,
                  double tailW, double tailTipY);

// ---- paint -------------------------------------------------------------------------------
void setColor(cairo_t* cr, const Rgba& c);
// Fills the current path and keeps it.
void fillPreserve(cairo_t* cr, const Rgba& c);
// Fills the current path, then outlines it in ink with the one line weight.
void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line = pal::ink, double width = kLine);
void stroke(cairo_t* cr, const Rgba& line = pal::ink, double width = kLine);
// A filled rounded panel with an outline and a soft lighter top band, the house style of
// every plate and button.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& fill,
           const Rgba& line = pal::ink, double lineWidth = kLine);
// A flat drop shadow under a rounded rectangle.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double dy = 5);
// Vertical linear gradient fill of a rectangle.
void gradientRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& top,
                  const Rgba& bottom);

// ---- small icons, centred on (cx, cy), size is the overall height ------------------------
void coinIcon(cairo_t* cr, double cx, double cy, double size);
void pawIcon(cairo_t* cr, double cx, double cy, double size, const Rgba& fill);
void catFaceIcon(cairo_t* cr, double cx, double cy, double size, const Rgba& fur,
                 const Rgba& line = pal::ink);
void sparkle(cairo_t* cr, double cx, double cy, double size, const Rgba& c);
// The hint and pass symbols, shared by the quiz buttons and the popup buttons.
void hintBulbIcon(cairo_t* cr, double cx, double cy, double s);
void passArrowIcon(cairo_t* cr, double cx, double cy, double s);
// One slanted white stripe of a shine frame, from the bottom edge (y = height) at x
// to the top edge `slant` further right, `width` wide.
void glintStripe(cairo_t* cr, double x, double height, double slant, double width, double alpha);

// ---- text --------------------------------------------------------------------------------
enum class HAlign { Left, Center, Right };

struct TextStyle {
    double sizePx = 24;                 // absolute pixel size of the em
    Rgba color = pal::ink;
    HAlign align = HAlign::Center;      // of the block's lines and of the block on x
    double outlineWidth = 0;            // 0: no outline
    Rgba outline = pal::ink;
    double lineSpacing = 1.0;           // factor on the font's line height
    double maxWidth = 0;                // > 0: shrink the size until the widest line fits
};

// Draws text (UTF-8, "\n" breaks lines) with the block's anchor point at (x, y): x by
// align, y the vertical centre of the block. False when the game font cannot set it.
bool drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
// Size of the text block without drawing; false as drawText.
bool measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double* w, double* h);

}  // namespace assetgen
