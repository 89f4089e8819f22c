// A save never holds a frame: on a disk whose every flush takes 50 ms, a save
// written where it is made stops the game for two flushes; handed to the writer
// thread it costs the frame only its snapshot. What the writer writes is still
// the atomic write, in order, the newest snapshot winning, and everything is on
// the disk whenever a host reads the file back: the cloud copy, the background,
// the exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "desktop/platform/PlatformDesktop.h"
#include "engine/files/FileSystem.h"
#include "engine/files/WriteBehind.h"
#include "engine/files/disk/DiskFileSystem.h"
#include "engine/files/memory/MemoryFileSystem.h"
#include "game/core/AppDelegate.h"
#include "game/core/GameRecord.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/ZuUtil.h"
#include "tests/unit/delayed_calls.h"
#include "tests/unit/platform_fixture.h"

namespace {

using namespace std::chrono_literals;
using platformtest::readBytes;

double secondsOf(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int32_t coinsInFile(const std::vector<uint8_t>& file) {
    if (file.size() != sizeof(S_GAME_RECORD)) return -1;
    std::vector<uint8_t> bytes = file;
    ZuUtil::SimpleEncrypt(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    S_GAME_RECORD record;
    std::memcpy(&record, bytes.data(), sizeof(record));
    return record.values[VALUE_COIN];
}

class SaveBehindTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        slow.fsyncDelay = 50ms;
        slow.writeDelay = 2ms;
        slow.renameDelay = 2ms;
        engine::files::installFileSystem(&disk);
        app->Load();
        runValueScreen();
    }
    void TearDown() override {
        engine::files::installFileSystem(&engine::files::diskFileSystem());
        PlatformTest::TearDown();
    }
    delayed::Calls slow;
    engine::files::disk::DiskFileSystem disk{slow};
};

TEST_F(SaveBehindTest, ASaveOnADiskOfFiftyMillisecondFlushesHoldsNoFrame) {
    app->coin() = 101;
    const double inFrame = secondsOf([&] { app->Save(); });
    EXPECT_EQ(coinsInFile(readBytes(savePath())), 101);
    EXPECT_GE(inFrame, 0.1);  // the file's flush and the directory's, and a little

    double behind = 0, slowest = 0;
    {
        engine::files::InstalledWriteBehind saves;
        // A balloon a frame: every one of them saves.
        for (int i = 1; i <= 30; ++i) {
            app->coin() = 101 + i;
            const double t = secondsOf([&] {
                app->Save();
                frames(1);
            });
            behind += t;
            slowest = std::max(slowest, t);
        }
        const auto counts = saves.writer().counts();
        EXPECT_GT(counts.replaced, 0u) << "snapshots waiting behind one another";
        EXPECT_LE(counts.written, 30u);
    }
    // Below one flush of the slow disk: a frame that waited for the file would take two of them
    // (the file's and the directory's); anything tighter measures the machine's load, not the save.
    EXPECT_LT(slowest, 0.050);
    EXPECT_EQ(coinsInFile(readBytes(savePath())), 131) << "the newest snapshot, written before the writer went";
    std::printf("a save in the frame: %.1f ms; behind it: %.3f ms a frame on average, %.3f ms at worst\n",
                inFrame * 1000, behind / 30 * 1000, slowest * 1000);
    for (const auto& name : platformtest::listDir(dir)) EXPECT_EQ(name.find(".uCPondrel.101."), std::string::npos) << name;
}

// The cloud copy, the background and the exit read the file or may be the last
// moment: each one sees every save made before it.
TEST_F(SaveBehindTest, TheCloudTheBackgroundAndTheExitSeeEverySaveMadeBefore) {
    DesktopPlatformSettings settings;
    settings.cloudDir = dir + "cloud/";
    settings.cacheDir = dir + "cache/";
    settings.picturesDir = dir + "pictures/";
    settings.instant = true;
    PlatformDesktop side(settings);
    side.install();
    engine::files::InstalledWriteBehind saves;

    app->coin() = 777;
    app->Save();
    EXPECT_EQ(side.saveToCloud(), 100);
    EXPECT_EQ(coinsInFile(readBytes(dir + "cloud/uCPondrel.101")), 777);

    // A save still on its way must not land over the cloud's copy once loaded.
    app->coin() = 888;
    app->Save();
    EXPECT_EQ(side.loadFromCloud(), 200);
    EXPECT_EQ(coinsInFile(readBytes(savePath())), 777);

    app->coin() = 999;
    app->Save();
    AppDelegate delegate;
    delegate.applicationDidEnterBackground();
    EXPECT_EQ(coinsInFile(readBytes(savePath())), 999);
    delegate.applicationWillEnterForeground();
    SetPlatformResolver(nullptr);
}

// Ordered, newest wins, failures said on the writer's thread and healed by the
// next snapshot: on the in-memory layer, so only the writer's logic is timed.
TEST(WriteBehind, WritesInOrderTheNewestSnapshotWinsAndAFailureIsSaidOnce) {
    engine::files::memory::MemoryFileSystem files;
    testing::internal::CaptureStderr();
    {
        engine::files::WriteBehind writer;
        for (uint8_t i = 1; i <= 50; ++i) {
            writer.write(files, "/a", {i});
            writer.write(files, "/b", {static_cast<uint8_t>(100 + i)});
        }
        writer.flush();
        EXPECT_EQ(files.find("/a")->bytes, std::vector<uint8_t>{50});
        EXPECT_EQ(files.find("/b")->bytes, std::vector<uint8_t>{150});
        const auto counts = writer.counts();
        EXPECT_EQ(counts.written + counts.replaced, 100u);

        files.failWrites = true;
        writer.write(files, "/a", {51});
        writer.flush();
        EXPECT_EQ(files.find("/a")->bytes, std::vector<uint8_t>{50});
        files.failWrites = false;
        writer.write(files, "/a", {52});
        // The destructor flushes: nothing handed in is lost at exit.
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(files.find("/a")->bytes, std::vector<uint8_t>{52});
    EXPECT_NE(log.find("cannot write /a: No space left on device"), std::string::npos) << log;
    EXPECT_NE(log.find("/a is written again"), std::string::npos) << log;
}

}  // namespace
