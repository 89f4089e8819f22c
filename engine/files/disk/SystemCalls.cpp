/*
 * Passes the calls of the SystemCalls interface on to the operating system, leaving errno for the
 * caller to read. Two do more than forward: renameNoReplace depends on what the C library offers,
 * and listDirectory gathers a directory's entries into a list. The single object behind
 * realSystemCalls() has no fields of its own.
 */
#include "engine/files/disk/SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::files::disk {

namespace {

class RealSystemCalls : public SystemCalls {
public:
    int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    // mkostemp writes the chosen name over the X's in place; the length stays the same, so the
    // caller finds the finished name in its own string.
    int createUnique(std::string& pattern, int flags) override { return ::mkostemp(pattern.data(), flags); }
    ssize_t read(int fd, void* buffer, size_t size) override { return ::read(fd, buffer, size); }
    ssize_t write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }
    int lstat(const char* path, struct stat* st) override { return ::lstat(path, st); }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int renameNoReplace(const char* from, const char* to) override {
#ifdef RENAME_NOREPLACE
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
        // A C library without the call (the browser's): the caller looks first instead.
        (void)from;
        (void)to;
        // DiskFileSystem::renameNoReplace takes ENOSYS as the sign to check the target with lstat
        // and then use a plain rename.
        errno = ENOSYS;
        return -1;
#endif
    }
    int link(const char* from, const char* to) override { return ::link(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
    int mkdir(const char* path, mode_t mode) override { return ::mkdir(path, mode); }
    int listDirectory(const char* dir, std::vector<std::string>& names) override {
        DIR* d = ::opendir(dir);
        if (d == nullptr) return -1;
        // Cleared only once the directory is open, so a failed open leaves the caller's list as it
        // was.
        names.clear();
        while (const dirent* entry = ::readdir(d)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        }
        ::closedir(d);
        return 0;
    }
};

}  // namespace

SystemCalls& realSystemCalls() {
    static RealSystemCalls calls;
    return calls;
}

}  // namespace engine::files::disk
