#pragma once
// The writers of every picture under "pzImage/menu/" and "pzImage/ads/", one job per file
// or per small family of files, so the tool can spread them over threads.

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct PictureJob {
    std::string name;
    std::function<bool(const std::string& packageRoot)> run;
};

std::vector<PictureJob> menuPictureJobs();

// Helpers shared by the menu writers.
std::string menuPath(const std::string& root, const std::string& file);

}  // namespace assetgen
