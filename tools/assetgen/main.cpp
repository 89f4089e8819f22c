// assetgen: writes the application package (pictures, sounds, font) into one directory.
//   assetgen PACKAGE_DIR
//   assetgen --contact-sheets OUT_DIR PACKAGE_DIR
//   assetgen --icons OUT_DIR
//   assetgen --desktop-icons OUT_DIR
// Every file is a pure function of this program, so two runs write the same bytes.

#include "tools/assetgen/AppIcons.h"
#include "tools/assetgen/ContactSheets.h"
#include "tools/assetgen/common/Fonts.h"
#include "tools/assetgen/menu/MenuPictures.h"

#if __has_include("tools/assetgen/cats/CatSheets.h")
#include "tools/assetgen/cats/CatSheets.h"
#define ASSETGEN_HAVE_CATS 1
#endif
#if __has_include("tools/assetgen/sound/Sounds.h")
#include "tools/assetgen/sound/Sounds.h"
#define ASSETGEN_HAVE_SOUNDS 1
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

bool runJobs(const std::vector<assetgen::PictureJob>& jobs, const std::string& root) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex logMutex;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i].run(root)) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: %s failed\n", jobs[i].name.c_str());
                ok = false;
            }
        }
    };
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const size_t n = std::min<size_t>(std::min(hw, 8u), jobs.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheets") == 0) {
        if (!assetgen::initGameFont()) return 1;
        return assetgen::renderContactSheets(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return assetgen::writeAppIcons(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--desktop-icons") == 0) return assetgen::writeDesktopIcons(argv[2]) ? 0 : 1;
    // An option mistaken for the package directory would fill a folder named after it.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: assetgen PACKAGE_DIR | assetgen --contact-sheets OUT_DIR PACKAGE_DIR | assetgen --icons OUT_DIR | assetgen --desktop-icons OUT_DIR\n");
        return 2;
    }
    if (!assetgen::initGameFont()) return 1;
    std::string root = argv[1];
    if (!root.empty() && root.back() != '/') root += '/';

    // The slow families first, so the pool finishes together.
    std::vector<assetgen::PictureJob> jobs;
#ifdef ASSETGEN_HAVE_CATS
    jobs.push_back({"cat sheets", [](const std::string& r) { return assetgen::writeCatSheets(r); }});
#endif
#ifdef ASSETGEN_HAVE_SOUNDS
    jobs.push_back({"sounds", [](const std::string& r) { return assetgen::writeSounds(r); }});
    jobs.push_back({"font", [](const std::string& r) { return assetgen::copyFont(r); }});
#endif
    // Pictures composed from the cat sheets (the quest thumbnails) run once those exist.
    std::vector<assetgen::PictureJob> later;
    for (auto& j : assetgen::menuPictureJobs()) (j.name == "thumb_quest" ? later : jobs).push_back(std::move(j));
    const bool first = runJobs(jobs, root);
    return first && runJobs(later, root) ? 0 : 1;
}
