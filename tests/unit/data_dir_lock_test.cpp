// The data directory's lock: shared by the runtimes of one process, refused to
// any other process until the last holder lets go.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
