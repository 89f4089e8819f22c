#pragma once
#include <string>

namespace assetgen {
// Renders every menu and ads sheet of the package with each manifest rectangle outlined
// and labelled, over a checkerboard that shows transparency, into outDir; plus one sheet
// of every cat's first idle frame with its name when the cat sheets are there.
bool renderContactSheets(const std::string& outDir, const std::string& packageRoot);
}  // namespace assetgen
