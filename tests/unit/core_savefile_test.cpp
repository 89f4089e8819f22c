// The save file on a hostile machine: whatever sits at the save path, a start
// never destroys it, never hangs on it, and never reads more than a record.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>

#include "engine/files/FileSystem.h"
#include "engine/files/memory/MemoryFileSystem.h"
#include "game/platform/Natives.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/test_timeout.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;
using testfiles::ChildOutcome;
using testfiles::runInChildWithin;

// "uCPondrel.101.damaged-20231114-221320" for the pinned clock, in local time.
std::string keptAsideName(const std::string& suffix = "") {
    const time_t t = static_cast<time_t>(kEpoch);
    struct tm local {};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(kSaveName) + ".damaged-" + stamp + suffix;
}

std::vector<uint8_t> recordFileWithCoins(int32_t coins) {
    S_GAME_RECORD rec{};
    rec.values[VALUE_COIN] = coins;
    rec.flags[FLAG_PLACE_OPEN] = 1;
    return scrambled(imageOf(rec));
}

class SaveFileTest : public CoreTest {
protected:
    void expectNewGameSaved() {
        EXPECT_EQ(app->coin(), 10);
        EXPECT_EQ(app->cat_level(13), 1);
        EXPECT_EQ(app->start_time(), static_cast<uint64_t>(kEpoch));
        ASSERT_TRUE(fs::is_regular_file(savePath()));
        EXPECT_EQ(savedRecord().values[VALUE_COIN], 10);
    }
};

struct DamagedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    // What must be found at the kept-aside name afterwards.
    std::function<void(const std::string& kept)> check;
};

TEST_F(SaveFileTest, AnUnusableOrShortSaveIsKeptAsideBeforeANewGameIsSaved) {
    std::vector<uint8_t> shortFile = recordFileWithCoins(999);
    shortFile.resize(RECORD_SIZE - 1);
    const std::vector<DamagedCase> cases = {
        {"empty file", [](const std::string& p) { writeBytes(p, {}); },
         [](const std::string& k) { EXPECT_EQ(fs::file_size(k), 0u); }},
        {"one byte short", [&](const std::string& p) { writeBytes(p, shortFile); },
         [&](const std::string& k) { EXPECT_EQ(readBytes(k), shortFile); }},
        {"a directory", [](const std::string& p) {
             fs::create_directory(p);
             writeBytes(p + "/inside", {7});
         },
         [](const std::string& k) { EXPECT_EQ(readBytes(k + "/inside"), std::vector<uint8_t>{7}); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const std::string& k) { EXPECT_TRUE(fs::is_fifo(k)); }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        app->ResetForTest();
        c.make(savePath());
        // Start-up must neither hang nor lose the file.
        const ChildOutcome outcome = runInChildWithin(10, [&] {
            testing::internal::CaptureStderr();
            EXPECT_EQ(app->Load(), 1);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(keptAsideName()), std::string::npos) << log;
            expectNewGameSaved();
            c.check(dir + keptAsideName());
        });
        EXPECT_EQ(outcome, ChildOutcome::Passed);
    }
}

TEST_F(SaveFileTest, ATakenKeptAsideNameGetsANumber) {
    writeBytes(dir + keptAsideName(), {1});
    writeBytes(dir + keptAsideName("-2"), {2});
    writeBytes(savePath(), {3, 3, 3});
    app->Load();
    EXPECT_EQ(readBytes(dir + keptAsideName()), std::vector<uint8_t>{1});
    EXPECT_EQ(readBytes(dir + keptAsideName("-2")), std::vector<uint8_t>{2});
    EXPECT_EQ(readBytes(dir + keptAsideName("-3")), (std::vector<uint8_t>{3, 3, 3}));
    expectNewGameSaved();
}

TEST_F(SaveFileTest, AFileOfMoreThanTwoGibibytesGivesItsFirstRecordAndIsReadOnlyThatFar) {
    const std::vector<uint8_t> record = recordFileWithCoins(4242);
    writeBytes(savePath(), record);
    const uint64_t huge = (uint64_t{3} << 30) + 17;
    fs::resize_file(savePath(), huge);  // sparse: costs no disk
    const auto start = std::chrono::steady_clock::now();
    app->Load();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(app->coin(), 4242);
    EXPECT_EQ(fs::file_size(savePath()), huge);  // neither replaced nor shortened
    // Reading 3 GiB of zeros takes seconds; a record's worth takes nothing.
    EXPECT_LT(seconds, 0.5);
}

// What follows the record may be the player's (a tool's appendix, a future
// version's fields): the next save writes one record over the file, so the whole
// file is kept as a copy first; with no copy possible nothing replaces it.
TEST_F(SaveFileTest, ASaveFileLongerThanARecordIsKeptAsACopyBeforeTheNextSave) {
    std::vector<uint8_t> longer = recordFileWithCoins(4242);
    for (int i = 0; i < 100; ++i) longer.push_back(static_cast<uint8_t>(i));
    writeBytes(savePath(), longer);
    app->Load();
    EXPECT_EQ(app->coin(), 4242);
    app->coin() = 4243;
    app->Save();
    EXPECT_EQ(savedRecord().values[VALUE_COIN], 4243);
    EXPECT_EQ(fs::file_size(savePath()), 5444u);
    std::vector<std::string> copies;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("uCPondrel.101.long-", 0) == 0) copies.push_back(e.path().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0]), longer);

    // Where no copy can be made the long file stays as it is.
    using Files = engine::files::memory::MemoryFileSystem;
    Files files;
    files.putFile(savePath(), longer);
    files.failWrites = true;
    engine::files::installFileSystem(&files);
    app->ResetForTest();
    app->Load();
    app->coin() = 1;
    app->Save();
    engine::files::installFileSystem(&engine::files::diskFileSystem());
    EXPECT_EQ(app->coin(), 1);
    EXPECT_FALSE(app->isSaveGateOpen());
    EXPECT_EQ(files.find(savePath())->bytes, longer);
}

TEST_F(SaveFileTest, NothingIsSavedBeforeARecordIsLoaded) {
    const std::vector<uint8_t> record = recordFileWithCoins(555);
    writeBytes(savePath(), record);
    // The platform may ask for a save before start-up has loaded anything.
    testing::internal::CaptureStderr();
    natives::achieveSyncComplete(-1, 0);
    app->Save();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readBytes(savePath()), record);
    EXPECT_FALSE(app->isSaveGateOpen());

    app->Load();
    EXPECT_EQ(app->coin(), 555);
    EXPECT_TRUE(app->isSaveGateOpen());
    app->coin() = 556;
    app->Save();
    EXPECT_EQ(savedRecord().values[VALUE_COIN], 556);
}

TEST_F(SaveFileTest, AShutGateRefusesEverySaveAndSaysSoOnce) {
    app->Load();
    app->coin() = 20;
    app->Save();
    const std::vector<uint8_t> before = readBytes(savePath());

    app->shutSaveGate("the save file was replaced from the cloud");
    testing::internal::CaptureStderr();
    app->coin() = 30;
    app->Save();
    app->Save();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readBytes(savePath()), before);
    const size_t first = log.find("replaced from the cloud");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("replaced from the cloud", first + 1), std::string::npos) << log;
    // A load does not reopen a gate that was shut on purpose.
    app->Load();
    app->Save();
    EXPECT_EQ(readBytes(savePath()), before);
}

TEST_F(SaveFileTest, ASymlinkAtAnOldTemporaryNameIsNeverFollowed) {
    const std::string outside = makeTempDir();
    writeBytes(outside + "precious", {'k', 'e', 'e', 'p'});
    fs::create_symlink(outside + "precious", dir + kSaveName + std::string(".tmp"));
    app->Load();
    app->coin() = 31;
    app->Save();
    EXPECT_EQ(readBytes(outside + "precious"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(savedRecord().values[VALUE_COIN], 31);
    fs::remove_all(outside);
}

// A directory that lets nothing be renamed (read-only): the unusable file stays
// where it is and no save may ever replace it.
TEST_F(SaveFileTest, ASaveThatCannotBeKeptAsideIsNeverReplaced) {
    using Files = engine::files::memory::MemoryFileSystem;
    Files files;
    Files::Entry unreadable;
    unreadable.kind = Files::Kind::Unreadable;
    unreadable.bytes = recordFileWithCoins(777);
    files.put(savePath(), unreadable);
    files.failRenames = true;
    engine::files::installFileSystem(&files);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app->Load(), 1);
    app->coin() = 12;
    app->Save();
    app->Save();
    const std::string log = testing::internal::GetCapturedStderr();
    engine::files::installFileSystem(&engine::files::diskFileSystem());

    EXPECT_EQ(app->coin(), 12);  // a new game, played in memory
    EXPECT_EQ(app->cat_level(13), 1);
    EXPECT_FALSE(app->isSaveGateOpen());
    // Nothing but the save file (and the directories it lives in).
    const size_t notDirectories = std::count_if(files.entries().begin(), files.entries().end(),
                                                [](const auto& e) { return e.second.kind != Files::Kind::Directory; });
    ASSERT_EQ(notDirectories, 1u);
    EXPECT_EQ(files.find(savePath())->kind, Files::Kind::Unreadable);
    EXPECT_EQ(files.find(savePath())->bytes, unreadable.bytes);
    EXPECT_NE(log.find("nor kept aside"), std::string::npos) << log;
    EXPECT_NE(log.find("not saved"), std::string::npos) << log;
}

TEST_F(SaveFileTest, LoadFileNeverWaitsOnAFifo) {
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0644), 0);
    const ChildOutcome outcome = runInChildWithin(10, [] {
        void* data = reinterpret_cast<void*>(1);
        int size = -1;
        ZuUtil::LoadFile("pipe", &data, &size);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0);
    });
    EXPECT_EQ(outcome, ChildOutcome::Passed);
}

}  // namespace
}  // namespace coretest
