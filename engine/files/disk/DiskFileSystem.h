#pragma once
// The file layer on the real disk (POSIX calls; see FileSystem.h for the rules).
// Every call goes through `SystemCalls`, the kernel's unless a test gives its own.
#include "engine/files/FileSystem.h"
#include "engine/files/disk/SystemCalls.h"

namespace engine::files::disk {

class DiskFileSystem : public FileSystem {
public:
    explicit DiskFileSystem(SystemCalls& calls = realSystemCalls()) : calls_(calls) {}

    // Implements FileSystem.
    ReadResult readPrefix(const std::string& path, size_t limit, Links links = Links::Follow) override;
    bool writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) override;
    bool renameNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) override;
    bool copyNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) override;
    bool createDirectories(const std::string& dir, std::string& error) override;
    int removeLeftoverTemporaries(const std::string& dir, const std::string& name) override;

private:
    bool syncDirectory(const std::string& dir, std::string& error);
    bool writeTemporary(const std::string& path, const void* data, size_t size, std::string& temp, std::string& error);

    SystemCalls& calls_;
};

}  // namespace engine::files::disk
