#pragma once
// A disk in memory that loses what was never flushed when the power goes. It
// plays the system calls under the real disk backend and remembers every change
// in order: file writes, directory operations (a name made, renamed, linked or
// removed) and the flushes of either. `afterCut(k, rng)` is the disk as a
// machine would find it after a power cut once the first k of those changes had
// been made: for each file what was flushed plus a random prefix of the writes
// after (the last of them possibly torn, or none at all), for each directory
// the names it had at its last flush plus a random prefix of the later
// operations. That is all POSIX promises: fsync of a file says nothing of its
// name, fsync of a directory nothing of the files' data.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/files/disk/SystemCalls.h"

namespace powercut {

class Disk : public engine::files::disk::SystemCalls {
public:
    struct Node {
        bool directory = false;
        std::vector<uint8_t> data;
        std::map<std::string, int> entries;  // a directory's names → nodes
    };

    // A fresh disk holding only the root directory.
    Disk() { nodes_.push_back(Node{true, {}, {}}); }

    // Everything up to now counts as on the disk already (the machine as it was
    // before the session): the log starts empty.
    void settle() {
        log_.clear();
        base_ = nodes_;
    }
    size_t changes() const { return log_.size(); }

    // Marks the current point of the log (a save reported durable, say).
    size_t mark() const { return log_.size(); }

    // A fault to plant: every fsync of a file, or of a directory, returns 0
    // without flushing anything, as if the call were missing from the code.
    bool skipFileSyncs = false;
    bool skipDirectorySyncs = false;

    // The disk found after a cut once `k` changes were made, every one of its
    // files and names durable.
    Disk afterCut(size_t k, std::mt19937_64& rng) const;

    // Implements SystemCalls.
    int open(const char* path, int flags, mode_t mode) override;
    int createUnique(std::string& pattern, int flags) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int fstat(int fd, struct stat* st) override;
    int lstat(const char* path, struct stat* st) override;
    int fchmod(int, mode_t) override { return 0; }
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override { return move(from, to, true); }
    int renameNoReplace(const char* from, const char* to) override { return move(from, to, false); }
    int link(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int mkdir(const char* path, mode_t mode) override;
    int listDirectory(const char* dir, std::vector<std::string>& names) override;

private:
    struct Change {
        enum Kind { Write, SyncFile, SetName, DropName, SyncDirectory } kind;
        int node;  // the file written or flushed, the directory changed or flushed
        std::string name;
        int target = -1;  // SetName: the node the name now means
        size_t offset = 0;
        std::vector<uint8_t> bytes;
    };
    struct Open {
        int node;
        size_t offset = 0;
    };

    static int fail(int err) {
        errno = err;
        return -1;
    }
    // The node at `path` (absolute), or −1; `parent` and `leaf` name where it is.
    int resolve(const std::string& path, int* parent = nullptr, std::string* leaf = nullptr) const;
    int move(const char* from, const char* to, bool replace);
    void setName(int dir, const std::string& name, int node);
    void dropName(int dir, const std::string& name);

    std::vector<Node> nodes_;
    std::vector<Node> base_;  // as settled
    std::vector<Change> log_;
    std::map<int, Open> fds_;
    int nextFd_ = 3;
    uint64_t unique_ = 0;
};

inline int Disk::resolve(const std::string& path, int* parent, std::string* leaf) const {
    if (path.empty() || path[0] != '/') return -1;
    int node = 0, up = 0;
    std::string last;
    size_t at = 1;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (node < 0 || !nodes_[static_cast<size_t>(node)].directory) {
            node = -2;  // a file in the middle of the path
            break;
        }
        up = node;
        last = part;
        const auto& entries = nodes_[static_cast<size_t>(node)].entries;
        const auto it = entries.find(part);
        node = it == entries.end() ? -1 : it->second;
    }
    if (parent) *parent = node == -2 ? -2 : up;
    if (leaf) *leaf = last;
    return node < 0 ? -1 : node;
}

inline void Disk::setName(int dir, const std::string& name, int node) {
    nodes_[static_cast<size_t>(dir)].entries[name] = node;
    log_.push_back({Change::SetName, dir, name, node, 0, {}});
}

inline void Disk::dropName(int dir, const std::string& name) {
    nodes_[static_cast<size_t>(dir)].entries.erase(name);
    log_.push_back({Change::DropName, dir, name, -1, 0, {}});
}

inline int Disk::open(const char* path, int flags, mode_t) {
    int parent = -1;
    std::string leaf;
    int node = resolve(path, &parent, &leaf);
    if (node < 0) {
        if (parent < 0 || leaf.empty()) return fail(parent == -2 ? ENOTDIR : ENOENT);
        if ((flags & O_CREAT) == 0) return fail(ENOENT);
        nodes_.push_back(Node{});
        node = static_cast<int>(nodes_.size() - 1);
        setName(parent, leaf, node);
    } else if ((flags & O_CREAT) && (flags & O_EXCL)) {
        return fail(EEXIST);
    }
    const bool directory = nodes_[static_cast<size_t>(node)].directory;
    if ((flags & O_DIRECTORY) && !directory) return fail(ENOTDIR);
    if (directory && (flags & O_ACCMODE) != O_RDONLY) return fail(EISDIR);
    fds_[nextFd_] = Open{node, 0};
    return nextFd_++;
}

inline int Disk::createUnique(std::string& pattern, int flags) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (pattern.size() < 6) return fail(EINVAL);
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t n = ++unique_;
        for (size_t i = pattern.size() - 6; i < pattern.size(); ++i, n /= 62) pattern[i] = kChars[n % 62];
        const int fd = open(pattern.c_str(), flags | O_CREAT | O_EXCL | O_RDWR, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return fail(EEXIST);
}

inline ssize_t Disk::read(int fd, void* buffer, size_t size) {
    auto it = fds_.find(fd);
    if (it == fds_.end()) return fail(EBADF);
    const std::vector<uint8_t>& data = nodes_[static_cast<size_t>(it->second.node)].data;
    const size_t at = std::min(it->second.offset, data.size());
    const size_t n = std::min(size, data.size() - at);
    std::memcpy(buffer, data.data() + at, n);
    it->second.offset += n;
    return static_cast<ssize_t>(n);
}

inline ssize_t Disk::write(int fd, const void* data, size_t size) {
    auto it = fds_.find(fd);
    if (it == fds_.end()) return fail(EBADF);
    Node& node = nodes_[static_cast<size_t>(it->second.node)];
    const auto* p = static_cast<const uint8_t*>(data);
    const size_t at = it->second.offset;
    if (node.data.size() < at + size) node.data.resize(at + size);
    std::memcpy(node.data.data() + at, p, size);
    log_.push_back({Change::Write, it->second.node, {}, -1, at, std::vector<uint8_t>(p, p + size)});
    it->second.offset += size;
    return static_cast<ssize_t>(size);
}

inline int Disk::fstat(int fd, struct stat* st) {
    auto it = fds_.find(fd);
    if (it == fds_.end()) return fail(EBADF);
    const Node& node = nodes_[static_cast<size_t>(it->second.node)];
    *st = {};
    st->st_mode = node.directory ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    st->st_size = static_cast<off_t>(node.data.size());
    st->st_ino = static_cast<ino_t>(it->second.node);
    st->st_uid = ::geteuid();
    return 0;
}

inline int Disk::lstat(const char* path, struct stat* st) {
    const int node = resolve(path);
    if (node < 0) return fail(ENOENT);
    *st = {};
    st->st_mode = nodes_[static_cast<size_t>(node)].directory ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    st->st_size = static_cast<off_t>(nodes_[static_cast<size_t>(node)].data.size());
    return 0;
}

inline int Disk::fsync(int fd) {
    auto it = fds_.find(fd);
    if (it == fds_.end()) return fail(EBADF);
    const bool directory = nodes_[static_cast<size_t>(it->second.node)].directory;
    if (directory ? skipDirectorySyncs : skipFileSyncs) return 0;
    log_.push_back({directory ? Change::SyncDirectory : Change::SyncFile, it->second.node, {}, -1, 0, {}});
    return 0;
}

inline int Disk::close(int fd) { return fds_.erase(fd) == 1 ? 0 : fail(EBADF); }

inline int Disk::move(const char* from, const char* to, bool replace) {
    int fromDir = -1, toDir = -1;
    std::string fromName, toName;
    const int node = resolve(from, &fromDir, &fromName);
    if (node < 0) return fail(ENOENT);
    const int there = resolve(to, &toDir, &toName);
    if (toDir < 0) return fail(ENOENT);
    if (fromDir != toDir) return fail(EXDEV);  // the backend renames within a directory only
    if (there >= 0 && !replace) return fail(EEXIST);
    if (there >= 0 && nodes_[static_cast<size_t>(there)].directory) return fail(EISDIR);
    // One directory operation: after a cut the rename happened or it did not.
    Node& dir = nodes_[static_cast<size_t>(fromDir)];
    dir.entries.erase(fromName);
    dir.entries[toName] = node;
    log_.push_back({Change::SetName, fromDir, toName, node, 0, {}});
    log_.back().bytes.assign(fromName.begin(), fromName.end());  // the name it leaves
    return 0;
}

inline int Disk::link(const char* from, const char* to) {
    const int node = resolve(from);
    if (node < 0) return fail(ENOENT);
    if (nodes_[static_cast<size_t>(node)].directory) return fail(EPERM);
    int dir = -1;
    std::string name;
    if (resolve(to, &dir, &name) >= 0) return fail(EEXIST);
    if (dir < 0) return fail(ENOENT);
    setName(dir, name, node);
    return 0;
}

inline int Disk::unlink(const char* path) {
    int dir = -1;
    std::string name;
    const int node = resolve(path, &dir, &name);
    if (node < 0) return fail(ENOENT);
    if (nodes_[static_cast<size_t>(node)].directory) return fail(EISDIR);
    dropName(dir, name);
    return 0;
}

inline int Disk::mkdir(const char* path, mode_t) {
    int dir = -1;
    std::string name;
    if (resolve(path, &dir, &name) >= 0) return fail(EEXIST);
    if (dir < 0 || name.empty()) return fail(ENOENT);
    nodes_.push_back(Node{true, {}, {}});
    setName(dir, name, static_cast<int>(nodes_.size() - 1));
    return 0;
}

inline int Disk::listDirectory(const char* dir, std::vector<std::string>& names) {
    const int node = resolve(dir);
    if (node < 0) return fail(ENOENT);
    if (!nodes_[static_cast<size_t>(node)].directory) return fail(ENOTDIR);
    names.clear();
    for (const auto& [name, child] : nodes_[static_cast<size_t>(node)].entries) names.push_back(name);
    return 0;
}

inline Disk Disk::afterCut(size_t k, std::mt19937_64& rng) const {
    k = std::min(k, log_.size());
    // Per node: the changes of it before the cut, and how many of them survive.
    const size_t count = nodes_.size();
    std::vector<size_t> total(count, 0), durable(count, 0);
    for (size_t i = 0; i < k; ++i) {
        const Change& c = log_[i];
        const size_t n = static_cast<size_t>(c.node);
        if (c.kind == Change::SyncFile || c.kind == Change::SyncDirectory)
            durable[n] = total[n];
        else
            ++total[n];
    }
    std::vector<size_t> kept(count, 0);
    std::vector<size_t> tornAt(count, SIZE_MAX);  // bytes kept of the last kept write, SIZE_MAX for all
    for (size_t n = 0; n < count; ++n) {
        const size_t later = total[n] - durable[n];
        kept[n] = durable[n] + (later == 0 ? 0 : std::uniform_int_distribution<size_t>(0, later)(rng));
        // A write in flight may land in part.
        if (kept[n] > durable[n] && !nodes_[n].directory && std::bernoulli_distribution(0.3)(rng)) tornAt[n] = 0;
    }
    Disk after;
    after.nodes_ = base_;
    after.nodes_.resize(count);
    for (size_t n = base_.size(); n < count; ++n) after.nodes_[n].directory = nodes_[n].directory;
    // Names first; then the data of the files still reachable (a temporary file
    // whose name was lost costs nothing).
    std::vector<size_t> seen(count, 0);
    for (size_t i = 0; i < k; ++i) {
        const Change& c = log_[i];
        const size_t n = static_cast<size_t>(c.node);
        if (c.kind == Change::SyncFile || c.kind == Change::SyncDirectory) continue;
        if (seen[n]++ >= kept[n] || c.kind == Change::Write) continue;
        Node& node = after.nodes_[n];
        if (c.kind == Change::SetName) {
            if (!c.bytes.empty()) node.entries.erase(std::string(c.bytes.begin(), c.bytes.end()));
            node.entries[c.name] = c.target;
        } else {
            node.entries.erase(c.name);
        }
    }
    std::vector<bool> reachable(count, false);
    std::vector<size_t> walk{0};
    reachable[0] = true;
    while (!walk.empty()) {
        const size_t n = walk.back();
        walk.pop_back();
        for (const auto& [name, child] : after.nodes_[n].entries) {
            if (!reachable[static_cast<size_t>(child)]) {
                reachable[static_cast<size_t>(child)] = true;
                walk.push_back(static_cast<size_t>(child));
            }
        }
    }
    std::fill(seen.begin(), seen.end(), 0);
    for (size_t i = 0; i < k; ++i) {
        const Change& c = log_[i];
        const size_t n = static_cast<size_t>(c.node);
        if (c.kind == Change::SyncFile || c.kind == Change::SyncDirectory) continue;
        if (seen[n]++ >= kept[n] || c.kind != Change::Write || !reachable[n]) continue;
        Node& node = after.nodes_[n];
        size_t size = c.bytes.size();
        if (seen[n] == kept[n] && tornAt[n] != SIZE_MAX) size = std::uniform_int_distribution<size_t>(0, size)(rng);
        if (node.data.size() < c.offset + size) node.data.resize(c.offset + size);
        std::memcpy(node.data.data() + c.offset, c.bytes.data(), size);
    }
    return after;
}

}  // namespace powercut
