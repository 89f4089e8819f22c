#pragma once
// The application's icons (the starter cat of the title on a rounded pastel tile), for the
// browser build's web app manifest and the home screen it is installed to.

#include <string>

namespace assetgen {

// Writes icon-<size>.png for every size the manifest names into dir; false on failure.
bool writeAppIcons(const std::string& dir);
// Writes hicolor/<size>x<size>/apps/pondrel.png for the desktop's icon theme into dir.
bool writeDesktopIcons(const std::string& dir);

}  // namespace assetgen
