#pragma once
// The system calls the disk backend makes, one virtual each, with POSIX's own
// contract (−1 and errno on failure). The real ones go to the kernel; a test can
// put a disk of its own underneath (one that forgets what was never flushed when
// the power goes, or one that takes its time), so the backend that ships is the
// one that is tested.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace engine::files::disk {

class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode) = 0;
    // mkostemp: `pattern` ends in "XXXXXX", replaced by the name it created
    // exclusively (O_CREAT | O_EXCL, mode 0600).
    virtual int createUnique(std::string& pattern, int flags) = 0;
    virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
    virtual ssize_t write(int fd, const void* data, size_t size) = 0;
    virtual int fstat(int fd, struct stat* st) = 0;
    virtual int lstat(const char* path, struct stat* st) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    // renameat2 with RENAME_NOREPLACE.
    virtual int renameNoReplace(const char* from, const char* to) = 0;
    virtual int link(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    virtual int mkdir(const char* path, mode_t mode) = 0;
    // The names in `dir`, "." and ".." left out.
    virtual int listDirectory(const char* dir, std::vector<std::string>& names) = 0;
};

// The kernel's.
SystemCalls& realSystemCalls();

}  // namespace engine::files::disk
