#pragma once
// The file layer in memory, for tests and fuzzers: no system calls, and every kind
// of file a hostile machine can put at a path, by name. Paths are plain keys; a
// directory's entries are the keys that start with its path and a '/'.
#include <map>

#include "engine/files/FileSystem.h"

namespace engine::files::memory {

class MemoryFileSystem : public FileSystem {
public:
    enum class Kind {
        Regular,
        Directory,
        Fifo,
        Unreadable,  // no read permission
        Failing,     // opens, then an I/O error on read
        Symlink,     // reads as `target` when links are followed
    };
    struct Entry {
        Kind kind = Kind::Regular;
        std::vector<uint8_t> bytes;
        // The length the file claims; past `bytes` it reads as zeros, so a file of
        // gigabytes costs nothing here.
        uint64_t size = 0;
        std::string target;  // a Symlink's
    };

    void putFile(const std::string& path, std::vector<uint8_t> bytes);
    void put(const std::string& path, Entry entry);
    const Entry* find(const std::string& path) const;
    const std::map<std::string, Entry>& entries() const { return entries_; }
    void clear();

    // Failures to play: every write fails (a full disk); every rename fails (a
    // read-only directory).
    bool failWrites = false;
    bool failRenames = false;
    // Bytes handed out by reads since the last clear(), to see what a caller asked for.
    uint64_t bytesRead = 0;

    // Implements FileSystem.
    ReadResult readPrefix(const std::string& path, size_t limit, Links links = Links::Follow) override;
    bool writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) override;
    bool renameNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) override;
    bool copyNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) override;
    bool createDirectories(const std::string& dir, std::string& error) override;
    int removeLeftoverTemporaries(const std::string& dir, const std::string& name) override;

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace engine::files::memory
