#pragma once
// The file layer on the real disk (POSIX calls; see FileSystem.h for the rules).
#include "engine/files/FileSystem.h"

namespace engine::files::disk {

class DiskFileSystem : public FileSystem {
public:
    // Implements FileSystem.
    ReadResult readPrefix(const std::string& path, size_t limit) override;
    bool writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) override;
    bool renameNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) override;
    int removeLeftoverTemporaries(const std::string& dir, const std::string& name) override;
};

}  // namespace engine::files::disk
