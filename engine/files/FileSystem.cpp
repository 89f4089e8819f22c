#include "engine/files/FileSystem.h"

#include <cstdio>
#include <cstdlib>

#include "engine/files/disk/DiskFileSystem.h"

namespace engine::files {

namespace {

disk::DiskFileSystem& theDisk() {
    static disk::DiskFileSystem disk;
    return disk;
}

FileSystem*& installed() {
    static FileSystem* layer = nullptr;
    return layer;
}

bool isPatternChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

FileSystem& fileSystem() {
    if (installed() == nullptr) {
        // A host that forgot would otherwise write somewhere nobody chose (a test's
        // save over the player's): every host installs a layer before it starts.
        std::fputs("pondrel: no file layer is installed; the host must install one before the first file access\n",
                   stderr);
        std::abort();
    }
    return *installed();
}

void installFileSystem(FileSystem* layer) { installed() = layer; }

FileSystem& diskFileSystem() { return theDisk(); }

bool isTemporaryNameOf(const std::string& entry, const std::string& name) {
    if (entry == name + ".tmp") return true;
    const std::string prefix = "." + name + ".";
    // For the name "save" the prefix is ".save.", so ".save.a1B2c3" with its 12 characters passes
    // and ".save.a1B2c" is too short.
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        if (!isPatternChar(entry[i])) return false;
    }
    return true;
}

}  // namespace engine::files
