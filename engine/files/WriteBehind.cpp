/*
 * Runs one background thread that takes queued file contents and writes each through the
 * FileSystem handed in with it. Callers and the thread share the queue, flags and counters under
 * one mutex; wake_ tells the thread of work or of the end, idle_ tells flush() that nothing is
 * left. The functions at the end keep one process-wide pointer to a writer they do not own.
 */
#include "engine/files/WriteBehind.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"

namespace engine::files {

namespace {

constexpr const char* kTag = "files";

std::atomic<WriteBehind*>& installed() {
    static std::atomic<WriteBehind*> writer{nullptr};
    return writer;
}

}  // namespace

// thread_ is the last member declared, so the mutex, the queue and the flags exist before run()
// starts using them.
WriteBehind::WriteBehind() : thread_([this] { run(); }) {}

WriteBehind::~WriteBehind() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WriteBehind::write(FileSystem& files, const std::string& path, std::vector<uint8_t> bytes) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Item& i) { return i.path == path; });
        if (waiting != queue_.end()) {
            // The newer snapshot goes to the back: with A, B waiting, a new A leaves B, A. A write
            // that run() has already taken out of the queue is not found here.
            queue_.erase(waiting);
            ++counts_.replaced;
        }
        queue_.push_back(Item{&files, path, std::move(bytes)});
    }
    wake_.notify_one();
}

void WriteBehind::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // run() takes an item out before writing it, so an empty queue alone does not mean the last
    // write is done.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

WriteBehind::Counts WriteBehind::counts() const {
    std::unique_lock<std::mutex> lock(mutex_);
    return counts_;
}

void WriteBehind::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and everything is written
        Item item = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        // The disk write runs unlocked, so write() and counts() need not wait for it.
        lock.unlock();
        std::string error;
        const bool ok = item.files->writeAtomically(item.path, item.bytes.data(), item.bytes.size(), error);
        lock.lock();
        writing_ = false;
        if (ok) {
            ++counts_.written;
            if (lastFailed_) logLine(LogLevel::Info, kTag, "%s is written again", item.path.c_str());
        } else {
            ++counts_.failed;
            // The caller's next snapshot is whole again: nothing is retried here.
            logLine(LogLevel::Error, kTag, "cannot write %s: %s; the next save tries again", item.path.c_str(),
                    error.c_str());
        }
        lastFailed_ = !ok;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

WriteBehind* writeBehind() { return installed().load(); }

void installWriteBehind(WriteBehind* writer) { installed().store(writer); }

void flushWrites() {
    if (WriteBehind* writer = writeBehind()) writer->flush();
}

}  // namespace engine::files
