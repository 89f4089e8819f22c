#include "engine/files/disk/DiskFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine::files::disk {

namespace {

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string describe(int err) { return std::strerror(err); }

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReadResult DiskFileSystem::readPrefix(const std::string& path, size_t limit) {
    ReadResult result;
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if ((err == ENOENT || err == ENOTDIR) && ::lstat(path.c_str(), &st) != 0) return result;  // missing
        result.status = ReadResult::Status::Unusable;
        result.reason = describe(err);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.status = ReadResult::Status::Unusable;
        result.reason = describe(errno);
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadResult::Status::Unusable;
        result.reason = kindOf(st.st_mode);
        ::close(fd);
        return result;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(size, limit)));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadResult::Status::Unusable;
            result.reason = describe(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;  // it shrank while being read
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    result.status = ReadResult::Status::Read;
    result.size = size;
    result.bytes = std::move(bytes);
    return result;
}

bool DiskFileSystem::writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) {
    const std::string dir = directoryOf(path);
    std::string temp = dir + "/." + fileNameOf(path) + ".XXXXXX";
    // mkostemp creates with O_CREAT | O_EXCL under a fresh name: no other writer's
    // file and no symlink planted there can be opened through it.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file in " + dir + ": " + describe(errno);
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = describe(err);
        return false;
    }
    // The new contents are in place; this makes the rename survive a power cut.
    syncDirectory(dir);
    return true;
}

bool DiskFileSystem::renameNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) {
    taken = false;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        syncDirectory(directoryOf(to));
        return true;
    }
    int err = errno;
#else
    // A C library without the call (the browser's): the look-first way below.
    int err = ENOSYS;
#endif
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the flag: look first. Only this process writes in a
        // locked data directory, so nothing can appear in between.
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) {
            err = EEXIST;
        } else if (::rename(from.c_str(), to.c_str()) == 0) {
            syncDirectory(directoryOf(to));
            return true;
        } else {
            err = errno;
        }
    }
    taken = err == EEXIST;
    error = describe(err);
    return false;
}

int DiskFileSystem::removeLeftoverTemporaries(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(d)) {
        if (isTemporaryNameOf(entry->d_name, name)) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(d);
    const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    int removed = 0;
    for (const std::string& leftover : leftovers) {
        // unlink removes a symlink itself, never what it points at.
        if (::unlink((base + leftover).c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace engine::files::disk
