/*
 * Turns package names and the writable directory into paths and reads whole files, through one
 * process-wide object. Both roots are stored either empty or with a trailing slash, so a name can
 * be joined by plain concatenation.
 */
#include "engine/files/FileUtils.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {

namespace {
// An empty name stays empty: turned into "/", it would make every package name absolute and
// getWritablePath() could not fall back to "./".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}
}  // namespace

FileUtils& FileUtils::get() {
    static FileUtils files;
    return files;
}

void FileUtils::setPackageRoot(std::string dir) { packageRoot_ = withSlash(std::move(dir)); }

void FileUtils::setWritablePath(std::string dir) {
    writable_ = withSlash(std::move(dir));
    writableMade_ = false;
}

std::string FileUtils::getWritablePath() const {
    const std::string dir = writable_.empty() ? std::string("./") : writable_;
    if (!writableMade_) {
        // Through the file layer, so the new directory survives a power cut; until
        // it exists every call tries again (a save there then fails and says why).
        std::string error;
        writableMade_ = files::fileSystem().createDirectories(dir, error);
        if (!writableMade_) logLine(LogLevel::Warn, "files", "%s", error.c_str());
    }
    return dir;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string full = !name.empty() && name.front() == '/' ? name : packageRoot_ + name;
    // The root's trailing slash limits the match to whole directory names: "/pkg/" matches
    // "/pkg/a.png" but not "/pkgs/a.png". An empty root would match every path, hence the check.
    if (fetch_ && !packageRoot_.empty() && full.compare(0, packageRoot_.size(), packageRoot_) == 0) fetch_(full);
    return full;
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(fullPath, ec);
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& fullPath) const {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace engine
