#pragma once
// Where the game reads its package and writes its save.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& get();

    // The application package (pictures, sounds, font); names are relative to it.
    void setPackageRoot(std::string dir);
    const std::string& packageRoot() const { return packageRoot_; }
    // Writable directory, always ending in '/'. Created on first use if missing.
    void setWritablePath(std::string dir);
    std::string getWritablePath() const;

    // A package name ("pzImage/menu/title.png") to a full path; full paths pass through.
    std::string fullPathForFilename(const std::string& name) const;
    // Called with every full path inside the package that fullPathForFilename
    // hands out, before it does: a host whose package arrives over the network
    // makes sure the file is there by the time it is read. None by default.
    void setPackageFetch(std::function<void(const std::string& fullPath)> fetch) { fetch_ = std::move(fetch); }
    bool isFileExist(const std::string& fullPath) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& fullPath) const;

private:
    std::string packageRoot_;
    std::string writable_;
    std::function<void(const std::string&)> fetch_;
    mutable bool writableMade_ = false;
};

}  // namespace engine
