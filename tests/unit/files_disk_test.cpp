// The disk backend's own system calls, watched and failed on purpose: what it
// makes durable and in which order, and what it does when the disk says no.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/files/disk/DiskFileSystem.h"
#include "engine/files/disk/SystemCalls.h"
#include "tests/unit/test_files.h"

namespace {

using engine::files::disk::DiskFileSystem;
using engine::files::disk::SystemCalls;

// The kernel's calls, with a log of what changes the disk and failures on demand.
class WatchedCalls : public SystemCalls {
public:
    std::vector<std::string> log;  // "mkdir P", "fsync P" (P a directory or file), "rename A B"
    int directoryFsyncError = 0;   // errno for every fsync of a directory

    int open(const char* path, int flags, mode_t mode) override {
        const int fd = real().open(path, flags, mode);
        if (fd >= 0) paths_[fd] = {path, (flags & O_DIRECTORY) != 0};
        return fd;
    }
    int createUnique(std::string& pattern, int flags) override {
        const int fd = real().createUnique(pattern, flags);
        if (fd >= 0) paths_[fd] = {pattern, false};
        return fd;
    }
    ssize_t read(int fd, void* b, size_t n) override { return real().read(fd, b, n); }
    ssize_t write(int fd, const void* d, size_t n) override { return real().write(fd, d, n); }
    int fstat(int fd, struct stat* st) override { return real().fstat(fd, st); }
    int lstat(const char* p, struct stat* st) override { return real().lstat(p, st); }
    int fchmod(int fd, mode_t m) override { return real().fchmod(fd, m); }
    int fsync(int fd) override {
        const auto& [path, directory] = paths_[fd];
        log.push_back("fsync " + path);
        if (directory && directoryFsyncError != 0) {
            errno = directoryFsyncError;
            return -1;
        }
        return real().fsync(fd);
    }
    int close(int fd) override {
        paths_.erase(fd);
        return real().close(fd);
    }
    int rename(const char* a, const char* b) override {
        log.push_back(std::string("rename ") + a + " " + b);
        return real().rename(a, b);
    }
    int renameNoReplace(const char* a, const char* b) override { return real().renameNoReplace(a, b); }
    int link(const char* a, const char* b) override { return real().link(a, b); }
    int unlink(const char* p) override { return real().unlink(p); }
    int mkdir(const char* p, mode_t m) override {
        const int result = real().mkdir(p, m);
        if (result == 0) log.push_back(std::string("mkdir ") + p);
        return result;
    }
    int listDirectory(const char* d, std::vector<std::string>& names) override {
        return real().listDirectory(d, names);
    }

private:
    static SystemCalls& real() { return engine::files::disk::realSystemCalls(); }
    struct Open {
        std::string path;
        bool directory = false;
    };
    std::map<int, Open> paths_;
};

// Each directory made is flushed into its parent before anything is made in it.
TEST(DiskFiles, EveryDirectoryMadeIsFlushedIntoItsParentFirst) {
    const std::string base = testfiles::makeTempDir("pondrel-disk");
    const std::string root = base.substr(0, base.size() - 1);
    WatchedCalls calls;
    DiskFileSystem disk(calls);
    std::string error;
    ASSERT_TRUE(disk.createDirectories(root + "/share/pondrel/", error)) << error;
    EXPECT_EQ(calls.log, (std::vector<std::string>{"mkdir " + root + "/share", "fsync " + root,
                                                   "mkdir " + root + "/share/pondrel", "fsync " + root + "/share"}));
    // Made already: nothing to do.
    calls.log.clear();
    ASSERT_TRUE(disk.createDirectories(root + "/share/pondrel", error)) << error;
    EXPECT_TRUE(calls.log.empty());
    // A file in the way.
    { std::ofstream(root + "/file") << "x"; }
    EXPECT_FALSE(disk.createDirectories(root + "/file/sub", error));
    std::filesystem::remove_all(base);
}

// An I/O error flushing the directory means the new name may not survive a power
// cut: the write is not reported durable. A file system that cannot flush a
// directory at all is said once and its writes stand.
TEST(DiskFiles, ADirectoryFlushFailingWithAnIoErrorFailsTheWrite) {
    const std::string base = testfiles::makeTempDir("pondrel-disk");
    WatchedCalls calls;
    DiskFileSystem disk(calls);
    struct Case {
        int err;
        bool ok;
    };
    testing::internal::CaptureStderr();
    for (const Case c : {Case{EIO, false}, Case{EINVAL, true}, Case{ENOTSUP, true}, Case{0, true}}) {
        SCOPED_TRACE(c.err);
        calls.directoryFsyncError = c.err;
        std::string error;
        EXPECT_EQ(disk.writeAtomically(base + "save", "abcd", 4, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
        }
        EXPECT_EQ(testfiles::readBytes(base + "save"), (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    size_t said = 0;
    for (size_t at = log.find("cannot flush a directory"); at != std::string::npos;
         at = log.find("cannot flush a directory", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << log;
    std::filesystem::remove_all(base);
}

}  // namespace
