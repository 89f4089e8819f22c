#pragma once
// The 80 cat sheets "pzImage/char/%d.png" and the 20 quest sheets "pzImage/char/%d_q.png".
//
// A cat sheet (frame w x h from the cat table): row 0 holds the two walking frames at x 0
// and w, the standing frame at 2w and the silhouette at 3w; the idle frames follow from
// y = h, `columns` to a row. A quest sheet holds its frames from (0, 0) the same way. Sheets
// are as small as that layout allows: max(4, columns) * w wide for a cat.

#include <string>

namespace assetgen {

// Writes every cat and quest sheet under packageRoot (which ends in '/'); false when a
// sheet could not be written or a frame's art would not fit its cell.
bool writeCatSheets(const std::string& packageRoot);

// Looking at the art: one picture of every cat's first idle frame with its name, and one
// per quest with all its frames in order, read back from a written package.
bool writeCatContactSheets(const std::string& outDir, const std::string& packageRoot);

}  // namespace assetgen
