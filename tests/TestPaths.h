#pragma once
// Where this build's source tree and outputs are. CMake writes them into one
// source file of their own (pondrel_test_paths in the top CMakeLists.txt), so no
// other compile carries the clone's path and a clone elsewhere reuses the
// compiler cache for everything else.
#include <string>

namespace testpaths {

// The source tree and the build directory, without a trailing slash.
std::string sourceDir();
std::string binaryDir();
// The package generator of this build ("" where the build has none).
std::string assetgenBin();

}  // namespace testpaths
