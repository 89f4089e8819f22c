// The data directory's lock: shared by the runtimes of one process, refused to
// any other process until the last holder lets go.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "desktop/DataDirLock.h"
#include "tests/unit/test_files.h"
#include "tests/unit/test_timeout.h"

namespace {

using testfiles::ChildOutcome;

// Whether another process can take `dir` right now.
bool anotherProcessGets(const std::string& dir) {
    return testfiles::runInChildWithin(10, [&] {
               std::string error;
               EXPECT_TRUE(DataDirLock::acquire(dir, error)) << error;
           }) == ChildOutcome::Passed;
}

TEST(DataDirLock, OneProcessSharesItsLockAndOthersWaitForTheLastHolder) {
    const std::string dir = testfiles::makeTempDir("pondrel-lock");
    const std::string other = testfiles::makeTempDir("pondrel-lock");
    std::string error;
    auto first = DataDirLock::acquire(dir, error);
    ASSERT_TRUE(first) << error;
    auto second = DataDirLock::acquire(dir, error);  // a second runtime in this process
    ASSERT_TRUE(second) << error;
    EXPECT_FALSE(anotherProcessGets(dir));
    EXPECT_TRUE(anotherProcessGets(other));

    first.reset();
    EXPECT_FALSE(anotherProcessGets(dir));  // the second runtime still runs
    second.reset();
    EXPECT_TRUE(anotherProcessGets(dir));

    auto again = DataDirLock::acquire(dir, error);
    EXPECT_TRUE(again) << error;
    again.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(other);
}

// A lock that cannot be trusted refuses the start (a second process could run
// beside this one); only a directory where nothing can be written runs without
// one, since nothing can be saved there either. Run as an ordinary user: root may
// write anywhere.
TEST(DataDirLock, ALockFileThatCannotBeOpenedOrLockedRefusesAndOnlyAnUnwritableDirectoryRunsUnlocked) {
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> prepare;
        bool refused;
        const char* says;
        bool needsRoot;  // to make a file of another user
    };
    const std::vector<Case> cases = {
        {"a directory", [](const std::string& d) { std::filesystem::create_directory(d + "pondrel.lock"); }, true,
         "is a directory", false},
        {"a symlink",
         [](const std::string& d) {
             { std::ofstream(d + "target") << "x"; }
             std::filesystem::create_symlink(d + "target", d + "pondrel.lock");
         },
         true, "symbolic link", false},
        {"a FIFO",
         [](const std::string& d) {
             ASSERT_EQ(::mkfifo((d + "pondrel.lock").c_str(), 0666), 0);
             ASSERT_EQ(::chmod((d + "pondrel.lock").c_str(), 0666), 0);
         },
         true,
         "not a regular file", false},
        {"another user's file",
         [](const std::string& d) {
             { std::ofstream(d + "pondrel.lock") << ""; }
             ASSERT_EQ(::chmod((d + "pondrel.lock").c_str(), 0666), 0);
             ASSERT_EQ(::chown((d + "pondrel.lock").c_str(), 0, 0), 0);
         },
         true, "another user", true},
        {"a directory without the right to make a file",
         [](const std::string& d) { ASSERT_EQ(::chmod(d.c_str(), 0555), 0); }, false, "", false},
        {"a directory that holds the lock file already", [](const std::string&) {}, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) continue;  // no other user's file can be made
        const std::string dir = testfiles::makeTempDir("pondrel-lock");
        ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
        c.prepare(dir);
        const auto outcome = testfiles::runInChildWithin(10, [&] {
            if (root) {
                ASSERT_EQ(::setuid(kNobody), 0);
            }
            std::string error;
            auto lock = DataDirLock::acquire(dir, error);
            if (c.refused) {
                EXPECT_FALSE(lock);
                EXPECT_NE(error.find(c.says), std::string::npos) << error;
            } else {
                ASSERT_TRUE(lock) << error;
                // The directory itself is not writable: the lock holds nothing then.
                EXPECT_EQ(lock->holdsNothing(), ::access(dir.c_str(), W_OK) != 0);
            }
        });
        EXPECT_EQ(outcome, ChildOutcome::Passed);
        ::chmod(dir.c_str(), 0755);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
