// Power cuts during play: the real disk backend and the game's own saves run on
// a disk that forgets whatever was not flushed (power_cut_disk.h). A session
// saves again and again, a first run also makes the data directory; then, at
// random points of it, the power goes and the game starts again on what the disk
// kept. At every cut a loadable save must be there, no older than the last one
// the game was told was saved. The same cuts on a backend with a flush left out
// must find the loss, or the test could not see one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/files/disk/DiskFileSystem.h"
#include "game/core/AppManager.h"
#include "game/core/GameRecord.h"
#include "game/platform/ZuUtil.h"
#include "tests/unit/power_cut_disk.h"

namespace {

using engine::files::disk::DiskFileSystem;

constexpr const char* kDataDir = "/home/player/.local/share/pondrel/";
constexpr const char* kSavePath = "/home/player/.local/share/pondrel/uCPondrel.101";
constexpr int kSavesPerSession = 40;
constexpr int32_t kEarlierGameCoins = 500;  // the record an earlier run left
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCuts = 10000;  // the sanitizer build runs it ten times slower
#else
constexpr int kCuts = 100000;
#endif

int32_t coinsOf(const void* data, size_t size) {
    if (size != sizeof(S_GAME_RECORD)) return -1;
    std::vector<char> bytes(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    ZuUtil::SimpleEncrypt(bytes.data(), static_cast<int>(size));
    S_GAME_RECORD record;
    std::memcpy(&record, bytes.data(), sizeof(record));
    return record.values[VALUE_COIN];
}

// The disk backend, noting each save the game was told had been written: where
// in the disk's changes it became durable and which record it holds.
class NotingCommits : public DiskFileSystem {
public:
    struct Commit {
        size_t at;
        int32_t coins;
    };
    NotingCommits(powercut::Disk& disk) : DiskFileSystem(disk), disk_(disk) {}
    bool writeAtomically(const std::string& path, const void* data, size_t size, std::string& error) override {
        const bool ok = DiskFileSystem::writeAtomically(path, data, size, error);
        if (ok && path == kSavePath) commits.push_back({disk_.mark(), coinsOf(data, size)});
        return ok;
    }
    std::vector<Commit> commits;

private:
    powercut::Disk& disk_;
};

struct Faults {
    bool skipFileSyncs = false;
    bool skipDirectorySyncs = false;
};

struct Session {
    powercut::Disk disk;
    std::vector<NotingCommits::Commit> commits;
    bool firstRun = false;
};

void makeDirectories(powercut::Disk& disk, const std::string& path) {
    DiskFileSystem files(disk);
    std::string error;
    ASSERT_TRUE(files.createDirectories(path, error)) << error;
}

// One run of the game: start-up loads (a first run makes the data directory and
// saves a new game), then every change is saved, as play does.
Session play(bool firstRun, Faults faults) {
    Session s;
    s.firstRun = firstRun;
    makeDirectories(s.disk, firstRun ? "/home/player/.local/share" : kDataDir);
    if (!firstRun) {
        // The record an earlier run saved, the way it saved it.
        DiskFileSystem earlier(s.disk);
        engine::files::installFileSystem(&earlier);
        engine::FileUtils::get().setWritablePath(kDataDir);
        AppManager* app = AppManager::GetInstance();
        app->ResetForTest();
        app->Load();
        app->coin() = kEarlierGameCoins;
        app->Save();
        engine::files::installFileSystem(&engine::files::diskFileSystem());
    }
    s.disk.settle();
    s.disk.skipFileSyncs = faults.skipFileSyncs;
    s.disk.skipDirectorySyncs = faults.skipDirectorySyncs;

    NotingCommits files(s.disk);
    engine::files::installFileSystem(&files);
    engine::FileUtils::get().setWritablePath(kDataDir);
    AppManager* app = AppManager::GetInstance();
    app->ResetForTest();
    app->Load();
    for (int i = 1; i <= kSavesPerSession; ++i) {
        app->coin() = 1000 + i;
        app->Save();
    }
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    s.disk.skipFileSyncs = s.disk.skipDirectorySyncs = false;
    s.commits = files.commits;
    return s;
}

struct Outcome {
    int cuts = 0;
    int lost = 0;
    std::string example;
};

// The game started again on what the disk kept after a cut at change `k`.
int32_t coinsAfterRestart(powercut::Disk disk) {
    DiskFileSystem files(disk);
    engine::files::installFileSystem(&files);
    engine::FileUtils::get().setWritablePath(kDataDir);
    AppManager* app = AppManager::GetInstance();
    app->ResetForTest();
    app->Load();
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    return app->isSaveGateOpen() ? app->coin() : -1;
}

Outcome cutAtRandom(const std::vector<Session>& sessions, int cuts, uint64_t seed) {
    std::mt19937_64 rng(seed);
    Outcome outcome;
    engine::setMinimumLogLevel(engine::LogLevel::Error);  // every cut's start-up says what it found
    for (int i = 0; i < cuts; ++i) {
        const Session& s = sessions[static_cast<size_t>(i) % sessions.size()];
        const size_t k = std::uniform_int_distribution<size_t>(0, s.disk.changes())(rng);
        // The newest save reported durable before the cut; the earlier run's record
        // counts as one, a first run has none until its new game is saved.
        int32_t committed = s.firstRun ? -1 : kEarlierGameCoins;
        for (const auto& c : s.commits)
            if (c.at <= k) committed = c.coins;
        const int32_t loaded = coinsAfterRestart(s.disk.afterCut(k, rng));
        ++outcome.cuts;
        if (loaded < committed) {
            if (outcome.lost++ == 0)
                outcome.example = std::string(s.firstRun ? "first run" : "later run") + ", cut after change " +
                                  std::to_string(k) + " of " + std::to_string(s.disk.changes()) + ": saved " +
                                  std::to_string(committed) + " coins, found " + std::to_string(loaded);
        }
    }
    engine::setMinimumLogLevel(engine::LogLevel::Info);
    return outcome;
}

class PowerCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CalendarClock::get().set(1700000000);
        AppManager::GetInstance()->ResetForTest();
    }
    void TearDown() override {
        engine::files::installFileSystem(&engine::files::diskFileSystem());
        AppManager::GetInstance()->ResetForTest();
        engine::FileUtils::get().setWritablePath("");
    }
};

TEST_F(PowerCutTest, EveryCutLeavesALoadableSaveNoOlderThanTheLastOneSaved) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<Session> sessions = {play(true, {}), play(false, {})};
    for (const Session& s : sessions) ASSERT_EQ(s.commits.size(), size_t{kSavesPerSession} + (s.firstRun ? 1 : 0));
    const Outcome outcome = cutAtRandom(sessions, kCuts, 20270103);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(outcome.lost, 0) << outcome.example;
    EXPECT_EQ(outcome.cuts, kCuts);
    std::printf("%d power cuts in %.2f s, %d lost a save\n", outcome.cuts, seconds, outcome.lost);
}

// The cuts see a flush left out of the backend: of the file (its name survives,
// its data does not), of the directory (the rename does not survive, nor the new
// data directory in its parent).
TEST_F(PowerCutTest, AFlushLeftOutIsFound) {
    struct Case {
        const char* what;
        Faults faults;
    };
    for (const Case& c : {Case{"no file flush", {true, false}}, Case{"no directory flush", {false, true}}}) {
        SCOPED_TRACE(c.what);
        const std::vector<Session> sessions = {play(true, c.faults), play(false, c.faults)};
        const Outcome outcome = cutAtRandom(sessions, 2000, 7);
        EXPECT_GT(outcome.lost, 0);
        std::printf("%s: %d of %d cuts lost a save (%s)\n", c.what, outcome.lost, outcome.cuts,
                    outcome.example.c_str());
    }
}

}  // namespace
