/*
 * Keeps a file tree in a map from full path to entry, and carries out the file operations on that
 * map with no disk involved. Paths are compared as plain strings, and a file can exist without
 * entries for its parent directories. Entries can also stand for symlinks, FIFOs or unreadable
 * files, while failWrites and failRenames make operations fail with system-like messages, so a
 * caller's error handling can be exercised.
 */
#include "engine/files/memory/MemoryFileSystem.h"

#include <algorithm>

namespace engine::files::memory {

void MemoryFileSystem::putFile(const std::string& path, std::vector<uint8_t> bytes) {
    Entry entry;
    entry.size = bytes.size();
    entry.bytes = std::move(bytes);
    entries_[path] = std::move(entry);
}

void MemoryFileSystem::put(const std::string& path, Entry entry) {
    // size may exceed the stored bytes, which describes a large file without holding it, but it is
    // never less than them.
    entry.size = std::max<uint64_t>(entry.size, entry.bytes.size());
    entries_[path] = std::move(entry);
}

const MemoryFileSystem::Entry* MemoryFileSystem::find(const std::string& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
}

void MemoryFileSystem::clear() {
    entries_.clear();
    failWrites = false;
    failRenames = false;
    bytesRead = 0;
}

ReadResult MemoryFileSystem::readPrefix(const std::string& path, size_t limit, Links links) {
    ReadResult result;
    const Entry* entry = find(path);
    for (int hops = 0; entry != nullptr && entry->kind == Kind::Symlink && links == Links::Follow; ++hops) {
        // Forty links are followed; a forty-first, or a cycle such as a to b to a, ends here
        // instead of looping forever.
        if (hops == 40) {
            result.status = ReadResult::Status::Unusable;
            result.reason = "Too many levels of symbolic links";
            return result;
        }
        entry = find(entry->target);
    }
    if (entry == nullptr) return result;
    // Holds until the switch finds a regular file, the one kind that goes on to the read below.
    result.status = ReadResult::Status::Unusable;
    switch (entry->kind) {
        case Kind::Symlink: result.reason = "a symbolic link"; return result;
        case Kind::Directory: result.reason = "a directory"; return result;
        case Kind::Fifo: result.reason = "a FIFO"; return result;
        case Kind::Unreadable: result.reason = "Permission denied"; return result;
        case Kind::Failing: result.reason = "Input/output error"; return result;
        case Kind::Regular: break;
    }
    const size_t n = static_cast<size_t>(std::min<uint64_t>(entry->size, limit));
    result.status = ReadResult::Status::Read;
    result.size = entry->size;
    // Bytes beyond the stored ones read as zeros: size 10 with 4 stored and a limit of 6 gives 4
    // real bytes and 2 zeros, reports size 10 and adds 6 to bytesRead.
    result.bytes.assign(n, 0);
    std::copy_n(entry->bytes.begin(), std::min(n, entry->bytes.size()), result.bytes.begin());
    bytesRead += n;
    return result;
}

bool MemoryFileSystem::writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) {
    if (failWrites) {
        error = "No space left on device";
        return false;
    }
    // Only a directory stands in the way; a symlink at this path is itself replaced by the new
    // file, not followed.
    const Entry* old = find(path);
    if (old != nullptr && old->kind == Kind::Directory) {
        error = "Is a directory";
        return false;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    putFile(path, std::vector<uint8_t>(p, p + size));
    return true;
}

bool MemoryFileSystem::renameNoReplace(const std::string& from, const std::string& to, bool& taken,
                                       std::string& error) {
    // Tested before failRenames, so an existing target is reported as taken even while renames are
    // set to fail.
    taken = find(to) != nullptr;
    if (taken) {
        error = "File exists";
        return false;
    }
    if (failRenames) {
        error = "Read-only file system";
        return false;
    }
    auto it = entries_.find(from);
    if (it == entries_.end()) {
        error = "No such file or directory";
        return false;
    }
    // A directory moves with everything in it.
    std::map<std::string, Entry> moved;
    // The slash keeps siblings out: moving "/s/a" to "/s/b" turns "/s/a/x" into "/s/b/x" but
    // leaves "/s/ab" alone.
    const std::string inside = from + "/";
    for (auto e = entries_.begin(); e != entries_.end();) {
        if (e->first == from || e->first.compare(0, inside.size(), inside) == 0) {
            // Set aside in a second map so the loop cannot meet an entry again under its new name.
            moved[to + e->first.substr(from.size())] = std::move(e->second);
            e = entries_.erase(e);
        } else {
            ++e;
        }
    }
    entries_.merge(moved);
    return true;
}

bool MemoryFileSystem::copyNoReplace(const std::string& from, const std::string& to, bool& taken,
                                    std::string& error) {
    taken = find(to) != nullptr;
    if (taken) {
        error = "File exists";
        return false;
    }
    if (failWrites) {
        error = "No space left on device";
        return false;
    }
    const Entry* source = find(from);
    if (source == nullptr || source->kind != Kind::Regular) {
        error = source == nullptr ? "No such file or directory" : "not a regular file";
        return false;
    }
    // The bytes are duplicated, so a later write to the source leaves the copy unchanged.
    Entry copy = *source;
    entries_[to] = std::move(copy);
    return true;
}

bool MemoryFileSystem::createDirectories(const std::string& dir, std::string& error) {
    for (size_t end = 0; end < dir.size();) {
        // Searching from end + 1 steps past the last slash: "/a/b" yields "/a", then "/a/b". An
        // empty dir makes nothing and succeeds.
        end = std::min(dir.find('/', end + 1), dir.size());
        const std::string path = dir.substr(0, end);
        if (path.back() == '/') continue;
        const Entry* there = find(path);
        if (there == nullptr) {
            Entry made;
            made.kind = Kind::Directory;
            entries_[path] = std::move(made);
        } else if (there->kind != Kind::Directory) {
            error = "cannot make " + path + ": File exists";
            return false;
        }
    }
    return true;
}

int MemoryFileSystem::removeLeftoverTemporaries(const std::string& dir, const std::string& name) {
    const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    int removed = 0;
    for (auto e = entries_.begin(); e != entries_.end();) {
        // Only direct children of dir count: the path must start with base and hold no further
        // slash after it.
        const bool here = e->first.compare(0, base.size(), base) == 0 &&
                          e->first.find('/', base.size()) == std::string::npos;
        if (here && e->second.kind != Kind::Directory && isTemporaryNameOf(e->first.substr(base.size()), name)) {
            e = entries_.erase(e);
            ++removed;
        } else {
            ++e;
        }
    }
    return removed;
}

}  // namespace engine::files::memory
