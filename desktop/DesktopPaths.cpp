/*
 * Works out folder paths from the environment, the program's own location and build-time
 * constants, and names new picture files. Nothing is cached or created: each call reads its
 * sources again, and a source that is missing or unfit leads to the next fallback rather than an
 * error. The folder functions return text ending in '/', which callers and the functions here rely
 * on when they append a file name directly.
 */
#include "desktop/DesktopPaths.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "desktop/Options.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"

namespace {

// user-dirs.dirs holds a dozen short lines.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

// An empty HOME counts as unset. The "." fallback gives relative paths such as ./.config, so
// callers always have something to append to.
std::string homeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string(".");
}

}  // namespace

std::string DataDir(const Options& options) {
    return WithTrailingSlash(options.dataDir.empty() ? DefaultDataDir() : options.dataDir);
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask; otherwise the folder would depend
    // on where the program was started.
    if (xdg && *xdg == '/') return std::string(xdg) + "/pondrel/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/pondrel/";
    return "./pondrel-data/";
}

std::string DefaultPicturesDir() {
    // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Bilder".
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configDir = config && *config == '/' ? std::string(config) : homeDir() + "/.config";
    // Through the file layer: a FIFO or a device planted there must not hang the
    // start, and a huge file is read no further than any real one goes.
    const engine::files::ReadResult file =
        engine::files::fileSystem().readPrefix(configDir + "/user-dirs.dirs", kMaxUserDirsBytes);
    // Logging does not end the function: with no usable line in the bytes, the loop finds nothing
    // and ~/Pictures/ is returned.
    if (file.status == engine::files::ReadResult::Status::Unusable)
        engine::logLine(engine::LogLevel::Warn, "paths", "%s/user-dirs.dirs is not read: %s", configDir.c_str(),
                        file.reason.c_str());
    std::istringstream in(std::string(file.bytes.begin(), file.bytes.end()));
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With HOME=/home/u, "$HOME/Bilder" loses its quotes above, then its first 5 characters
        // here, and becomes /home/u/Bilder/.
        if (value.rfind("$HOME", 0) == 0) value = homeDir() + value.substr(5);
        // Only an absolute value is accepted. Any other lets the loop go on, so a later line can
        // still supply the folder.
        if (!value.empty() && value[0] == '/') return WithTrailingSlash(value);
    }
    return homeDir() + "/Pictures/";
}

std::string DefaultConfigDir() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string base = config && *config == '/' ? std::string(config) : homeDir() + "/.config";
    return base + "/pondrel/";
}

std::string DefaultCacheDir() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::string base = cache && *cache == '/' ? std::string(cache) : homeDir() + "/.cache";
    return base + "/pondrel/";
}

std::string DefaultPackageDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parent steps drop the program name and its directory: /usr/bin/pondrel gives
        // /usr/share/pondrel/. The font file is the proof that a package is really there.
        const std::string installed = (exe.parent_path().parent_path() / "share" / "pondrel").string() + "/";
        if (std::filesystem::is_regular_file(installed + "font/font.ttf", ec)) return installed;
    }
    return BuildPackageDir();
}

std::string BuildPackageDir() { return WithTrailingSlash(PONDREL_PACKAGE_DIR); }

std::string DefaultPagesDir() {
    std::error_code ec;
    const std::string installed = DefaultPackageDir() + "pages/";
    if (std::filesystem::is_regular_file(installed + "privacy.html", ec)) return installed;
    return WithTrailingSlash(PONDREL_PAGES_DIR);
}

namespace {

std::string timeStampedName(const std::string& extension) {
    const time_t now = static_cast<time_t>(engine::CalendarClock::get().nowSeconds());
    struct tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("pondrel-") + stamp + extension;
}

}  // namespace

// `dir` must already end in '/'. On an error exists() returns false through `ec`, which ends the
// loop instead of throwing.
std::string NewPicturePath(const std::string& dir, const std::string& extension) {
    std::error_code ec;
    std::string target = dir + timeStampedName(extension);
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = dir + timeStampedName("") + "-" + std::to_string(n) + extension;
    return target;
}

std::string PictureSavedNotice(const std::string& path) {
    return "사진 폴더에 저장했어요: " + std::filesystem::path(path).filename().string();
}
