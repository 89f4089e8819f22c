#pragma once
// The application package's pictures as the game cuts them: every file under
// "pzImage/menu/", "pzImage/char/" and "pzImage/ads/", the smallest size it may have, and
// every rectangle or frame grid the screens take from it. The writers draw into these
// rectangles and the package test checks the generated files against this one table.
//
// Cross-promotion: the desktop platform side reports ids 0 to 3 (or -1 for none, which
// shows no banner), so the package holds "cross_0.png" to "cross_3.png", one made-up
// sister game each.

#include <string>
#include <vector>

namespace assetgen {

struct PicRect {
    int x, y, w, h;
    const char* what;
    // The art runs to the rectangle's edge on purpose (full-width bars, backgrounds);
    // every other rectangle keeps a transparent 2-pixel rim against its neighbours.
    bool bleeds = false;
};

// `count` frames of frameW x frameH, `columns` per row (0: all in one row), from the origin.
struct PicGrid {
    int originX, originY, frameW, frameH, count, columns;
    const char* what;
};

struct PicEntry {
    std::string path;  // relative to the package root, e.g. "pzImage/menu/mark.png"
    int minW, minH;
    std::vector<PicRect> rects;
    std::vector<PicGrid> grids;
};

// Every picture of the package, menu sheets first, then cat and quest sheets, then ads.
const std::vector<PicEntry>& packageManifest();
// Only those under "pzImage/menu/" and "pzImage/ads/" (the sheets this tool draws itself).
std::vector<PicEntry> menuManifest();
// Looks up one entry by its path; null when the manifest does not know the file.
const PicEntry* findPicture(const std::string& path);

// Rectangle of frame i of a grid, by the sheet rule the game uses.
PicRect gridFrame(const PicGrid& g, int i);
// The smallest size holding every rectangle and frame of the entry.
void entryExtent(const PicEntry& e, int* w, int* h);

// Cross-promotion ids the package has a sheet for.
constexpr int kCrossIds = 4;

}  // namespace assetgen
