#pragma once
// The file layer that the save file and the cloud folder go through. Both hold one
// small record, and either may find anything at their paths: a FIFO, a directory,
// a file without read permission, a file of gigabytes, a symlink. So reads never
// block, never take more than asked for and say why a file is unusable; writes
// replace a file atomically through a temporary file of their own.
//
// Hosts install the disk (disk/DiskFileSystem); tests and fuzzers may install an
// in-memory one (memory/MemoryFileSystem) that can play every one of those files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::files {

struct ReadResult {
    enum class Status {
        Missing,   // nothing at the path
        Unusable,  // something is there but cannot be read as a file; `reason` says why
        Read,      // a regular file: `size` is its length, `bytes` its first bytes
    };
    Status status = Status::Missing;
    std::string reason;
    uint64_t size = 0;
    std::vector<uint8_t> bytes;  // min(size, limit) bytes, fewer only if the file shrank
};

// Whether a read goes through a symbolic link at the path's own last name.
enum class Links {
    Follow,
    Refuse,  // a link there is unusable (a link in a directory above is followed)
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Reads at most `limit` bytes of the file at `path`. The file's size is known
    // before anything is read, and a special file is never opened for waiting.
    virtual ReadResult readPrefix(const std::string& path, size_t limit, Links links = Links::Follow) = 0;

    // Replaces `path` with exactly `size` bytes: they go to a temporary file of this
    // write's own beside it (created exclusively, so never through a symlink), are
    // flushed to the disk, and are renamed over `path` (a symlink there is replaced,
    // never followed); the directory is flushed last. A crash at any moment leaves
    // the old file or the new one. On failure `error` says why; when only the
    // directory's flush failed the new file may be in place but is not durable.
    virtual bool writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) = 0;

    // Renames `from` (any kind of entry) to `to`, never over something already there.
    // `taken` is set when that is why it failed.
    virtual bool renameNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) = 0;

    // Makes `to` a copy of the file `from` (which stays), never over something
    // already there; `taken` as above.
    virtual bool copyNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) = 0;

    // Makes `dir` and every missing directory above it, each one durable (its
    // parent flushed) before anything is made inside it. True when `dir` is then
    // a directory (or a symlink to one).
    virtual bool createDirectories(const std::string& dir, std::string& error) = 0;

    // Deletes the temporary files that writes to `dir` + `name` left behind when
    // their process was killed; returns how many. Only safe while no other process
    // writes there (the data directory's lock is held).
    virtual int removeLeftoverTemporaries(const std::string& dir, const std::string& name) = 0;
};

// The installed layer. Every host installs one as it installs audio and rendering
// (the disk, or a test's); with none installed the first access ends the process
// with one line, never a quiet default.
FileSystem& fileSystem();
// Installs `layer` (not owned); nullptr leaves none installed.
void installFileSystem(FileSystem* layer);
// The real disk's layer, for hosts to install.
FileSystem& diskFileSystem();

// Is `entry` (a file name, no directory) a temporary file of a write to `name`?
// The writer's pattern is "." + name + "." + six characters; "name.tmp" is the
// single temporary of older builds, which truncated it in place.
bool isTemporaryNameOf(const std::string& entry, const std::string& name);

}  // namespace engine::files
