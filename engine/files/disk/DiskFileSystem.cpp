#include "engine/files/disk/DiskFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace engine::files::disk {

namespace {

constexpr const char* kTag = "files";
// A copy kept aside is read whole; a file larger than this is not a save.
constexpr size_t kMaxCopyBytes = size_t{64} << 20;

// A bare name gives "." and "/save" gives "/", because an empty string cannot be opened as a
// directory.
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
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

// The file system says it cannot flush a directory (some FUSE and network ones):
// its renames are as durable as it makes them, and that is said once.
void noteDirectoriesCannotSync(const std::string& dir, int err) {
    static std::atomic<bool> said{false};
    if (said.exchange(true)) return;
    logLine(LogLevel::Warn, kTag, "the file system of %s cannot flush a directory (%s); saves are as durable as it allows",
            dir.c_str(), describe(err).c_str());
}

}  // namespace

ReadResult DiskFileSystem::readPrefix(const std::string& path, size_t limit, Links links) {
    ReadResult result;
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait forever.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = calls_.open(path.c_str(), flags, 0);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if ((err == ENOENT || err == ENOTDIR) && calls_.lstat(path.c_str(), &st) != 0) return result;  // missing
        result.status = ReadResult::Status::Unusable;
        result.reason = err == ELOOP && links == Links::Refuse ? "a symbolic link" : describe(err);
        return result;
    }
    struct stat st {};
    if (calls_.fstat(fd, &st) != 0) {
        result.status = ReadResult::Status::Unusable;
        result.reason = describe(errno);
        calls_.close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadResult::Status::Unusable;
        result.reason = kindOf(st.st_mode);
        calls_.close(fd);
        return result;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(size, limit)));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = calls_.read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadResult::Status::Unusable;
            result.reason = describe(errno);
            calls_.close(fd);
            return result;
        }
        if (n == 0) break;  // it shrank while being read
        got += static_cast<size_t>(n);
    }
    calls_.close(fd);
    bytes.resize(got);
    result.status = ReadResult::Status::Read;
    result.size = size;
    result.bytes = std::move(bytes);
    return result;
}

bool DiskFileSystem::syncDirectory(const std::string& dir, std::string& error) {
    const int fd = calls_.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        // A directory that can be written but not read: nothing to flush it through.
        noteDirectoriesCannotSync(dir, errno);
        return true;
    }
    const int result = calls_.fsync(fd);
    const int err = errno;
    calls_.close(fd);
    if (result == 0) return true;
    if (err == EINVAL || err == ENOTSUP || err == EOPNOTSUPP) {
        noteDirectoriesCannotSync(dir, err);
        return true;
    }
    // An I/O error: what was renamed there may not survive a power cut.
    error = "cannot flush the directory " + dir + ": " + describe(err);
    return false;
}

bool DiskFileSystem::writeTemporary(const std::string& path, const void* data, size_t size, std::string& temp,
                                    std::string& error) {
    const std::string dir = directoryOf(path);
    temp = dir + "/." + fileNameOf(path) + ".XXXXXX";
    // Created with O_CREAT | O_EXCL under a fresh name: no other writer's file and
    // no symlink planted there can be opened through it.
    const int fd = calls_.createUnique(temp, O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file in " + dir + ": " + describe(errno);
        return false;
    }
    bool ok = calls_.fchmod(fd, 0644) == 0;
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t left = size; ok && left > 0;) {
        const ssize_t n = calls_.write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && calls_.fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (calls_.close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        calls_.unlink(temp.c_str());
        error = describe(err);
    }
    return ok;
}

bool DiskFileSystem::writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) {
    std::string temp;
    if (!writeTemporary(path, data, size, temp, error)) return false;
    if (calls_.rename(temp.c_str(), path.c_str()) != 0) {
        error = describe(errno);
        calls_.unlink(temp.c_str());
        return false;
    }
    // The new contents are in place; this makes the rename survive a power cut.
    return syncDirectory(directoryOf(path), error);
}

bool DiskFileSystem::renameNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) {
    taken = false;
    if (calls_.renameNoReplace(from.c_str(), to.c_str()) == 0) return syncDirectory(directoryOf(to), error);
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the flag: look first. Only this process writes in a
        // locked data directory, so nothing can appear in between.
        struct stat st {};
        if (calls_.lstat(to.c_str(), &st) == 0) {
            err = EEXIST;
        } else if (calls_.rename(from.c_str(), to.c_str()) == 0) {
            return syncDirectory(directoryOf(to), error);
        } else {
            err = errno;
        }
    }
    taken = err == EEXIST;
    error = describe(err);
    return false;
}

bool DiskFileSystem::copyNoReplace(const std::string& from, const std::string& to, bool& taken, std::string& error) {
    taken = false;
    // A second name for the same file costs nothing however large it is; the next
    // save renames a new file over `from` and leaves this one alone.
    if (calls_.link(from.c_str(), to.c_str()) == 0) return syncDirectory(directoryOf(to), error);
    const int err = errno;
    if (err == EEXIST) {
        taken = true;
        error = describe(err);
        return false;
    }
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != EXDEV && err != EMLINK) {
        error = describe(err);
        return false;
    }
    // No hard links here (FAT, some FUSE file systems): the bytes are copied.
    const ReadResult file = readPrefix(from, kMaxCopyBytes + 1, Links::Follow);
    if (file.status != ReadResult::Status::Read) {
        error = file.status == ReadResult::Status::Missing ? "there is none" : file.reason;
        return false;
    }
    if (file.size > kMaxCopyBytes) {
        error = "too large to copy";
        return false;
    }
    std::string temp;
    if (!writeTemporary(to, file.bytes.data(), file.bytes.size(), temp, error)) return false;
    if (renameNoReplace(temp, to, taken, error)) return true;
    calls_.unlink(temp.c_str());
    return false;
}

bool DiskFileSystem::createDirectories(const std::string& dir, std::string& error) {
    for (size_t end = 0; end < dir.size();) {
        end = std::min(dir.find('/', end + 1), dir.size());
        const std::string path = dir.substr(0, end);
        if (path.back() == '/') continue;  // the root, or "//"
        if (calls_.mkdir(path.c_str(), 0755) == 0) {
            // A new directory is an entry of its parent like any file: without this
            // a power cut can take the directory away with every save made in it.
            if (!syncDirectory(directoryOf(path), error)) return false;
        } else if (errno != EEXIST) {
            error = "cannot make " + path + ": " + describe(errno);
            return false;
        }
    }
    // Whatever is there must be a directory (a symlink to one will do).
    const int fd = calls_.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        error = dir + " is not a directory: " + describe(errno);
        return false;
    }
    calls_.close(fd);
    return true;
}

int DiskFileSystem::removeLeftoverTemporaries(const std::string& dir, const std::string& name) {
    std::vector<std::string> entries;
    if (calls_.listDirectory(dir.c_str(), entries) != 0) return 0;
    const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    int removed = 0;
    for (const std::string& entry : entries) {
        // unlink removes a symlink itself, never what it points at.
        if (isTemporaryNameOf(entry, name) && calls_.unlink((base + entry).c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace engine::files::disk
