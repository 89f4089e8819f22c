// The unit tests are a host like any other: they install the disk's file layer
// before the first test, as the window and the headless runs do at their start.
#include <gtest/gtest.h>

#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"

namespace {

class DiskFilesInstalled : public ::testing::Environment {
public:
    void SetUp() override { engine::files::installFileSystem(&engine::files::diskFileSystem()); }
};

[[maybe_unused]] ::testing::Environment* const kDiskFiles = ::testing::AddGlobalTestEnvironment(new DiskFilesInstalled);

// A host that installs nothing must not quietly write to the disk: the first
// file access ends the process and says why.
TEST(FilesHost, WithNoLayerInstalledTheFirstFileAccessFailsLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::files::installFileSystem(nullptr);
            engine::FileUtils::get().setWritablePath("/tmp/pondrel-no-layer");
            engine::FileUtils::get().getWritablePath();
        },
        "no file layer is installed");
    EXPECT_DEATH(
        {
            engine::files::installFileSystem(nullptr);
            engine::files::fileSystem().readPrefix("/etc/hostname", 10);
        },
        "no file layer is installed");
}

}  // namespace
