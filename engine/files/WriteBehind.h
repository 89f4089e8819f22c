#pragma once
// Writes behind the game: a save that waits on the disk's flushes (tens of
// milliseconds each on a slow card) must not hold a frame. The caller hands in
// the whole new contents at once, the snapshot taken on its own thread; one
// writer thread writes them in the order they came, each through the file
// layer's atomic write. A snapshot of a path still waiting is replaced by a
// newer one of the same path (only the newest matters; every one is whole), a
// write already started finishes first. flush() waits until everything handed
// in is on the disk; hosts flush before reading the file back (a cloud copy),
// on going to the background and before exit.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileSystem.h"

namespace engine::files {

class WriteBehind {
public:
    WriteBehind();
    ~WriteBehind();  // flushes, then ends the thread
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Queues `bytes` as the new contents of `path`, written through `files`.
    void write(FileSystem& files, const std::string& path, std::vector<uint8_t> bytes);
    // Returns once every write handed in before the call has been done (or failed).
    void flush();

    struct Counts {
        uint64_t written = 0;   // replaced atomically
        uint64_t replaced = 0;  // dropped for a newer snapshot before they started
        uint64_t failed = 0;
    };
    Counts counts() const;

private:
    struct Item {
        FileSystem* files;
        std::string path;
        std::vector<uint8_t> bytes;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Item> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    bool lastFailed_ = false;
    Counts counts_;
    std::thread thread_;
};

// The host's writer, or null: without one, saves are written on the caller's
// thread as they are made.
WriteBehind* writeBehind();
void installWriteBehind(WriteBehind* writer);
// Flushes the installed writer, if any.
void flushWrites();

// A host's writer, installed for as long as it lives; at its end everything
// handed in is written before it goes.
class InstalledWriteBehind {
public:
    InstalledWriteBehind() { installWriteBehind(&writer_); }
    ~InstalledWriteBehind() {
        writer_.flush();
        installWriteBehind(nullptr);
    }
    InstalledWriteBehind(const InstalledWriteBehind&) = delete;
    InstalledWriteBehind& operator=(const InstalledWriteBehind&) = delete;
    WriteBehind& writer() { return writer_; }

private:
    WriteBehind writer_;
};

}  // namespace engine::files
