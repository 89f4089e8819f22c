#include "desktop/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "game/core/GameRecord.h"

namespace {

constexpr const char* kTag = "data";
constexpr const char* kLockName = "pondrel.lock";

// flock belongs to an open file description: a second open in this process would
// conflict with the first, so each locked file is opened once and counted.
struct HeldLock {
    pid_t owner = 0;  // a forked child inherits the table, not the right to share
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    // Zero marks the entry as free for reuse.
    int users = 0;
};

// Entries are reused but never erased, because live locks refer to them by index.
std::vector<HeldLock>& held() {
    static std::vector<HeldLock> locks;
    return locks;
}

// Nothing can be written in `dir` at all, so no save can be either and a lock
// guards nothing: a read-only file system, or no right to make a file there.
bool cannotWriteIn(const std::string& dir, int openError) {
    if (openError == EROFS) return true;
    if (openError == ENOENT) return ::access(dir.c_str(), F_OK) != 0;  // it could not even be made
    if (openError != EACCES) return false;
    return ::access(dir.c_str(), W_OK) != 0 && errno == EACCES;
}

}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::string& dir, std::string& error) {
    const std::string path = (dir.empty() || dir.back() == '/' ? dir : dir + "/") + kLockName;
    // O_NONBLOCK: a FIFO planted as the lock must not hold the start.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        const bool exists = ::lstat(path.c_str(), &st) == 0;
        if (!exists && cannotWriteIn(dir, err)) {
            engine::logLine(engine::LogLevel::Warn, kTag, "cannot make the lock file %s: %s", path.c_str(),
                            std::strerror(err));
            return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
        }
        if (exists && S_ISLNK(st.st_mode))
            error = "not usable: its lock file " + path + " is a symbolic link";
        else if (exists && S_ISDIR(st.st_mode))
            error = "not usable: its lock file " + path + " is a directory";
        else if (err == EROFS)
            return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
        else
            error = "not usable: its lock file " + path + " cannot be opened (" + std::strerror(err) + ")";
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "not usable: its lock file " + path + " cannot be read (" + std::strerror(errno) + ")";
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        error = "not usable: its lock file " + path +
                (S_ISREG(st.st_mode) ? " belongs to another user" : " is not a regular file");
        ::close(fd);
        return nullptr;
    }
    std::vector<HeldLock>& locks = held();
    for (size_t i = 0; i < locks.size(); ++i) {
        if (locks[i].users > 0 && locks[i].owner == ::getpid() && locks[i].device == st.st_dev &&
            locks[i].inode == st.st_ino) {
            ::close(fd);
            ++locks[i].users;
            return std::unique_ptr<DataDirLock>(new DataDirLock(static_cast<int>(i)));
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "in use by another Pondrel process"
                                   : "not usable: its lock file " + path + " cannot be locked (" + std::strerror(err) + ")";
        return nullptr;
    }
    HeldLock lock{::getpid(), st.st_dev, st.st_ino, fd, 1};
    for (size_t i = 0; i < locks.size(); ++i) {
        if (locks[i].users == 0 || locks[i].owner != ::getpid()) {
            locks[i] = lock;
            return std::unique_ptr<DataDirLock>(new DataDirLock(static_cast<int>(i)));
        }
    }
    locks.push_back(lock);
    return std::unique_ptr<DataDirLock>(new DataDirLock(static_cast<int>(locks.size() - 1)));
}

DataDirLock::~DataDirLock() {
    if (slot_ < 0) return;
    HeldLock& lock = held()[static_cast<size_t>(slot_)];
    if (--lock.users == 0) {
        ::close(lock.fd);  // releases the flock
        lock.fd = -1;
    }
}

DataDirAccess TakeDataDirectory(std::unique_ptr<DataDirLock>& lock) {
    const std::string dir = engine::FileUtils::get().getWritablePath();
    std::string error;
    lock = DataDirLock::acquire(dir, error);
    if (!lock) {
        std::fprintf(stderr, "pondrel: the data directory %s is %s\n", dir.c_str(), error.c_str());
        return DataDirAccess::Refused;
    }
    if (lock->holdsNothing()) {
        std::fprintf(stderr, "pondrel: nothing can be written in the data directory %s: the game will not be saved\n",
                     dir.c_str());
        return DataDirAccess::ReadOnly;
    }
    // Only now: a temporary file in a directory another process holds may be that
    // process's save on its way in.
    const int removed = engine::files::fileSystem().removeLeftoverTemporaries(dir, SAVE_FILE_NAME);
    if (removed > 0)
        engine::logLine(engine::LogLevel::Info, kTag, "removed %d temporary file(s) of an interrupted save in %s",
                        removed, dir.c_str());
    return DataDirAccess::Locked;
}
