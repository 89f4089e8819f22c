// The state record as bytes: where each named field lives, what a new game holds,
// and how the save file carries the record across a restart.
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <functional>

#include "tests/unit/core_fixture.h"

namespace coretest {
namespace {

// Picks byte i of the repeating four-byte key, lowest byte first: i = 5 gives 5 % 4 = 1, a shift
// by 8 and so the second-lowest byte. i must not be negative, or the shift count would be negative
// too.
uint8_t keyByte(int i) { return static_cast<uint8_t>(static_cast<uint32_t>(PONDREL_SAVE_KEY) >> (8 * (i % 4))); }

// Reads from the address of the AppManager itself, not of its record member, so comparing this
// with imageOf() also proves that the record lies at the very start of the object.
std::vector<uint8_t> singletonImage(const AppManager* app) {
    const auto* p = reinterpret_cast<const uint8_t*>(app);
    return std::vector<uint8_t>(p, p + RECORD_SIZE);
}

// One accessor under test: write stores a value through it, and bytes is what must then stand at
// offset while the rest of the record stays zero.
struct SlotCase {
    const char* name;
    std::function<void(AppManager&)> write;  // writes a distinctive value
    size_t offset;
    std::vector<uint8_t> bytes;  // as they must appear at `offset`
};

using RecordTest = CoreTest;

// The multi-byte values have bytes that all differ, so a wrong width or byte order shows as well
// as a wrong offset. Value slots are 4 bytes wide from byte 64: cat_level[79] is slot 335 and
// starts at 64 + 4 * 335 = 1404.
TEST_F(RecordTest, NamedSlotsLandAtTheirBytesOfTheSingleton) {
    const std::vector<uint8_t> le32 = {0x44, 0x33, 0x22, 0x11};
    const std::vector<SlotCase> cases = {
        {"start_time", [](AppManager& a) { a.start_time() = 0x0102030405060708ull; }, 0,
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"cloud_save_time", [](AppManager& a) { a.cloud_save_time() = 0x0A0B0C0D0E0F1011ull; }, 8,
         {0x11, 0x10, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A}},
        {"coin", [](AppManager& a) { a.coin() = 0x11223344; }, 64, le32},
        {"cur_place", [](AppManager& a) { a.cur_place() = 0x11223344; }, 68, le32},
        {"last_cat", [](AppManager& a) { a.last_cat() = 0x11223344; }, 72, le32},
        {"review_step", [](AppManager& a) { a.review_step() = 0x11223344; }, 76, le32},
        {"quest_seen[0]", [](AppManager& a) { a.quest_seen(0) = 0x11223344; }, 64 + 4 * 50, le32},
        {"quest_seen[3]", [](AppManager& a) { a.quest_seen(3) = 0x11223344; }, 64 + 4 * 53, le32},
        {"search_cat[0]", [](AppManager& a) { a.search_cat(0) = 0x11223344; }, 64 + 4 * 150, le32},
        {"search_cat[3]", [](AppManager& a) { a.search_cat(3) = 0x11223344; }, 64 + 4 * 153, le32},
        {"quest_clear", [](AppManager& a) { a.quest_clear() = 0x11223344; }, 64 + 4 * 155, le32},
        {"cat_level[0]", [](AppManager& a) { a.cat_level(0) = 0x11223344; }, 64 + 4 * 256, le32},
        {"cat_level[79]", [](AppManager& a) { a.cat_level(79) = 0x11223344; }, 64 + 4 * 335, le32},
        {"opt_bgm", [](AppManager& a) { a.opt_bgm() = 0xA1; }, 5184, {0xA1}},
        {"opt_effect", [](AppManager& a) { a.opt_effect() = 0xA2; }, 5185, {0xA2}},
        {"opt_vibrate", [](AppManager& a) { a.opt_vibrate() = 0xA3; }, 5186, {0xA3}},
        {"opt_notify", [](AppManager& a) { a.opt_notify() = 0xA4; }, 5187, {0xA4}},
        {"first_run_done", [](AppManager& a) { a.first_run_done() = 0xB1; }, 5188 + 1, {0xB1}},
        {"welcome_shown", [](AppManager& a) { a.welcome_shown() = 0xB2; }, 5188 + 2, {0xB2}},
        {"place_open[0]", [](AppManager& a) { a.place_open(0) = 0xB3; }, 5188 + 150, {0xB3}},
        {"place_open[3]", [](AppManager& a) { a.place_open(3) = 0xB4; }, 5188 + 153, {0xB4}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote; expected starts from all zeros, so a leftover value
        // would fail the next case.
        app->ResetForTest();
        c.write(*app);
        std::vector<uint8_t> expected(RECORD_SIZE, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.offset));
        EXPECT_EQ(singletonImage(app), expected);
    }
}

TEST_F(RecordTest, IndicesOutsideTheWorldNeitherReadNorWriteTheRecord) {
    // Neighbouring bytes of this pattern differ by 7, so no four-byte slot can read as 0 or -1. An
    // int accessor that reached into the record would not return its none value by chance.
    for (size_t i = 0; i < RECORD_SIZE; ++i) reinterpret_cast<uint8_t*>(&app->record)[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> before = singletonImage(app);

    // 4 is the first index past the four places, and the extreme values would overflow a plain
    // offset calculation. Reads give the none value, -1 for search_cat and 0 for the other two,
    // and the writes must land outside the record.
    for (int bad : {-1, 4, 5, INT_MIN, INT_MAX}) {
        EXPECT_EQ(app->search_cat(bad), -1) << bad;
        EXPECT_EQ(app->quest_seen(bad), 0) << bad;
        EXPECT_EQ(app->place_open(bad), 0) << bad;
        app->search_cat(bad) = 77;
        app->quest_seen(bad) = 77;
        app->place_open(bad) = 1;
    }
    for (int bad : {-1, 80, 81, INT_MIN, INT_MAX}) {
        EXPECT_EQ(app->cat_level(bad), 0) << bad;
        app->cat_level(bad) = 99;
    }
    EXPECT_EQ(singletonImage(app), before);
    // The none values are handed out afresh: an earlier write through a bad index does not stick.
    EXPECT_EQ(app->search_cat(7), -1);
    EXPECT_EQ(app->cat_level(-3), 0);
}

// With no file, Load() builds the new game, saves it and returns 1. Whole images are compared, so
// any byte set beyond those listed here would fail as well.
TEST_F(RecordTest, FirstStartCreatesAndSavesTheNewRecord) {
    ASSERT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_EQ(app->Load(), 1);
    ASSERT_EQ(std::filesystem::file_size(savePath()), static_cast<uintmax_t>(RECORD_SIZE));

    S_GAME_RECORD expected{};
    expected.start_time = kEpoch;
    expected.values[VALUE_COIN] = 10;
    expected.values[VALUE_LAST_CAT] = 13;
    // -1 stands for no cat drawn yet. Zero could not, because cat 0 exists; quest_clear uses -1
    // for the same reason, as quest 0 exists.
    for (int p = 0; p < 4; ++p) expected.values[VALUE_SEARCH_CAT + p] = -1;
    expected.values[VALUE_QUEST_CLEAR] = -1;
    expected.values[VALUE_CAT_LEVEL + 13] = 1;
    expected.opt_bgm = 1;
    expected.opt_effect = 1;
    expected.opt_vibrate = 0;
    expected.opt_notify = 1;
    expected.flags[FLAG_PLACE_OPEN] = 1;
    EXPECT_EQ(savedImage(), imageOf(expected));
    EXPECT_EQ(singletonImage(app), imageOf(expected));
}

// XORing the file with the memory image leaves the key itself. This pins the format on disk
// without going through SimpleEncrypt(), so a change that still round-trips but no longer reads
// existing saves is caught here.
TEST_F(RecordTest, TheFileIsTheRecordXoredWithTheRepeatingKey) {
    app->Load();
    app->coin() = 1234;
    app->Save();
    const std::vector<uint8_t> file = readBytes(savePath());
    const std::vector<uint8_t> image = singletonImage(app);
    ASSERT_EQ(file.size(), image.size());
    for (size_t i = 0; i < file.size(); ++i) {
        ASSERT_EQ(static_cast<uint8_t>(file[i] ^ image[i]), keyByte(static_cast<int>(i))) << "byte " << i;
    }
}

TEST_F(RecordTest, EveryByteSurvivesSaveAndLoad) {
    // Reserved block and unnamed slots included: nothing is rebuilt from names.
    std::vector<uint8_t> pattern(RECORD_SIZE);
    // The low byte of i * 131 + 17 repeats every 256 bytes; the XOR with i >> 8 makes the blocks
    // differ. Byte 0 is 17 and byte 256 is 16, so data shifted by a whole block would show.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>((i * 131 + 17) ^ (i >> 8));
    app->Load();
    std::memcpy(&app->record, pattern.data(), RECORD_SIZE);
    app->Save();

    // Zeroes the memory, so that the pattern can come back only from the file.
    app->ResetForTest();
    ASSERT_EQ(singletonImage(app), std::vector<uint8_t>(RECORD_SIZE, 0));
    EXPECT_EQ(app->Load(), 1);
    EXPECT_EQ(singletonImage(app), pattern);
    // Loading an accepted file does not rewrite it.
    EXPECT_EQ(savedImage(), pattern);
}

// A file even one byte short counts as no save: Load() starts a new game and writes it over the
// short file.
TEST_F(RecordTest, FilesShorterThanTheRecordStartANewGame) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{4}, size_t{RECORD_SIZE - 1}}) {
        SCOPED_TRACE(size);
        app->ResetForTest();
        // The bytes a full file would hold: 999 coins, so a partial copy would show.
        S_GAME_RECORD rich{};
        // Coins lie at byte 64, so of the four sizes only RECORD_SIZE - 1 still contains the 999.
        // The sizes 1 and 4 end inside start_time.
        rich.values[VALUE_COIN] = 999;
        std::vector<uint8_t> bytes = scrambled(imageOf(rich));
        bytes.resize(size);
        writeBytes(savePath(), bytes);

        EXPECT_EQ(app->Load(), 1);
        EXPECT_EQ(app->coin(), 10);
        EXPECT_EQ(app->cat_level(13), 1);
        EXPECT_EQ(app->place_open(0), 1);
        EXPECT_EQ(savedImage(), singletonImage(app));
    }
}

// Load() takes the first RECORD_SIZE bytes and ignores the 100 that follow. The file must keep its
// tail, so a plain load may not trigger a save.
TEST_F(RecordTest, LongerFilesGiveTheirFirstRecordAndStayAsTheyAre) {
    S_GAME_RECORD rec{};
    rec.values[VALUE_COIN] = 4321;
    rec.values[VALUE_CAT_LEVEL + 70] = 3;
    rec.flags[FLAG_PLACE_OPEN + 3] = 1;
    std::vector<uint8_t> bytes = scrambled(imageOf(rec));
    for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<uint8_t>(0xEE));
    writeBytes(savePath(), bytes);

    app->Load();
    EXPECT_EQ(singletonImage(app), imageOf(rec));
    EXPECT_EQ(readBytes(savePath()), bytes);
}

TEST_F(RecordTest, AnyRecordIsAcceptedAndKeptByteForByte) {
    // A file written with another key, or edited: it decodes to noise, which is kept.
    std::vector<uint8_t> noise(RECORD_SIZE);
    // A xorshift generator with a fixed start gives the same noise on every run. The start must
    // not be zero, or x would stay zero for good.
    uint32_t x = 2463534242u;
    for (uint8_t& b : noise) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    writeBytes(savePath(), noise);
    app->Load();
    EXPECT_TRUE(app->check_save_file());
    // The scramble is an XOR, so applying it to the raw file bytes gives exactly what Load() must
    // hold in memory.
    EXPECT_EQ(singletonImage(app), scrambled(noise));
}

// Setting moves the old time to prev_cloud_save_time before storing the clock's time; resetting
// puts it back. savedRecord() reads the disk after each call, so both must save by themselves.
TEST_F(RecordTest, CloudSaveTimeIsSetAndRestoredAndBothAreSaved) {
    app->Load();
    app->cloud_save_time() = 1600000000;
    app->Save();

    engine::CalendarClock::get().set(kEpoch + 500);
    app->set_google_save_time();
    EXPECT_EQ(app->cloud_save_time(), static_cast<uint64_t>(kEpoch + 500));
    EXPECT_EQ(app->prev_cloud_save_time, 1600000000u);
    EXPECT_EQ(savedRecord().cloud_save_time, static_cast<uint64_t>(kEpoch + 500));

    app->reset_google_save_time();
    EXPECT_EQ(app->cloud_save_time(), 1600000000u);
    EXPECT_EQ(savedRecord().cloud_save_time, 1600000000u);
}

TEST_F(RecordTest, AFailedSaveIsLoggedAndRetriedByTheNextSave) {
    // A regular file where the directory should be: even root cannot write there.
    const std::string blocked = dir + "blocked";
    writeBytes(blocked, {1, 2, 3});
    // The parent of data is a regular file, so the directory can be neither created nor opened.
    // Load() still returns 1 with the new game in memory, and the save stays pending.
    engine::FileUtils::get().setWritablePath(blocked + "/data");
    const std::string target = blocked + "/data/" + kSaveName;

    testing::internal::CaptureStderr();
    EXPECT_EQ(app->Load(), 1);  // a new game, even though it cannot be kept
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("could not be saved"), std::string::npos) << log;
    EXPECT_TRUE(app->isSavePending());
    EXPECT_EQ(app->coin(), 10);

    app->coin() = 77;
    testing::internal::CaptureStderr();
    app->Save();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
    EXPECT_TRUE(app->isSavePending());

    // Once a real directory stands in place of the file, one more Save() must succeed and clear
    // the pending mark. Nothing was reloaded, so the file must hold the 77 coins set while saving
    // failed.
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked + "/data");
    app->Save();
    EXPECT_FALSE(app->isSavePending());
    const std::vector<uint8_t> file = scrambled(readBytes(target));
    EXPECT_EQ(file, singletonImage(app));
}

TEST_F(RecordTest, AWriteCutShortLeavesTheOldFileWhole) {
    app->Load();
    app->coin() = 111;
    app->Save();
    const std::vector<uint8_t> before = readBytes(savePath());

    // Files may grow to 1000 bytes only: the write of the next record fails halfway.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // Lowers just the soft limit; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 1000;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that Save() can handle.
    auto* previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    app->coin() = 222;
    testing::internal::CaptureStderr();
    app->Save();
    const std::string log = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);

    EXPECT_TRUE(app->isSavePending());
    EXPECT_NE(log.find("could not be saved"), std::string::npos) << log;
    EXPECT_EQ(readBytes(savePath()), before);
    // The save file must be the sole entry, so a failed save may not leave a partly written file
    // under another name.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string(), kSaveName) << "left behind: " << entry.path();
    }

    // The 222 coins are still in memory, so an ordinary Save() after the limit is lifted is enough
    // to store them.
    app->Save();
    EXPECT_EQ(savedRecord().values[VALUE_COIN], 222);
}

// Fields are first moved off their defaults, so a reset that did nothing would fail. The record
// ends as all zeros, not as a new game: the 10 starting coins come from Load().
TEST_F(RecordTest, ResetForTestRestoresTheRuntimeFieldsOfAFreshProcess) {
    app->popup_type = 5;
    app->main_new_cat = 7;
    app->coin_balloon[3] = true;
    app->welcome_check_pending = false;
    app->app_info.text[3] = "v9";
    app->draw_count = 12;
    app->coin() = 5;
    app->ResetForTest();
    EXPECT_EQ(app->popup_type, 0);
    EXPECT_EQ(app->main_new_cat, -1);
    EXPECT_EQ(app->main_quest_cat, -1);
    EXPECT_EQ(app->main_return_place, -1);
    EXPECT_FALSE(app->coin_balloon[3]);
    EXPECT_TRUE(app->welcome_check_pending);
    EXPECT_TRUE(app->coin_check_pending);
    EXPECT_EQ(app->app_info.text[3], "");
    EXPECT_EQ(app->draw_count, 0);
    EXPECT_EQ(singletonImage(app), std::vector<uint8_t>(RECORD_SIZE, 0));
}

}  // namespace
}  // namespace coretest
