#pragma once
// Reading pictures back (PNG through Cairo, JPEG through libjpeg), for the contact sheets
// and for writers that compose one picture from another.

#include <cairo.h>

#include <string>

namespace assetgen {
// A new ARGB32 image surface, or null when the file cannot be read. The caller destroys it.
cairo_surface_t* loadImage(const std::string& path);
}  // namespace assetgen
