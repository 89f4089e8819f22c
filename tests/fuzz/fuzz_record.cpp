// Fuzzes the save file and the rules that run on whatever it holds.
//
// An input is a record image (plain, before scrambling) optionally followed by an
// operation script. The image is scrambled and written as the save file, loaded,
// and the rules are then run over every argument and along the script, checking
// after each step that nothing left the world: any crash, sanitizer report or
// broken invariant is a finding.
//
// The save file lives in the in-memory file layer: a save costs no system call,
// and every check reads the file the game wrote.
//
// With PONDREL_FUZZ_SEEDS=DIR set, start-up first writes a few realistic records
// into DIR to start the corpus from.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/files/memory/MemoryFileSystem.h"
#include "game/core/AppManager.h"
#include "game/core/GameRecord.h"
#include "game/core/Random.h"
#include "game/platform/ZuUtil.h"
#include "tests/fuzz/FuzzCommon.h"

namespace {

constexpr const char* kSaveName = SAVE_FILE_NAME;
const std::string g_dir = "/fuzz/";
engine::files::memory::MemoryFileSystem g_files;

// The seeds go to the real disk, for libFuzzer to read.
void writeSeedFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) __builtin_trap();
    std::fclose(f);
}

std::vector<uint8_t> readRaw(const std::string& path) {
    const engine::files::memory::MemoryFileSystem::Entry* entry = g_files.find(path);
    return entry == nullptr ? std::vector<uint8_t>() : entry->bytes;
}

// The file must always hold the record in memory after a save.
void requireSavedMatchesMemory(AppManager& app) {
    std::vector<uint8_t> file = readRaw(g_dir + kSaveName);
    REQUIRE(file.size() == static_cast<size_t>(RECORD_SIZE));
    ZuUtil::SimpleEncrypt(reinterpret_cast<char*>(file.data()), RECORD_SIZE);
    REQUIRE(std::memcmp(file.data(), &app.record, RECORD_SIZE) == 0);
}

bool isQuestCat(int cat) {
    for (const S_QUEST_INFO& q : quest_table) {
        if (q.cat == cat) return true;
    }
    return false;
}

// Every query, over every argument a caller could pass and a few it could not.
void sweep(AppManager& app) {
    for (int place = -2; place <= PLACE_COUNT + 1; ++place) {
        const int count = app.get_cat_count(place);
        if (place < 0) REQUIRE(count >= 0 && count <= CAT_COUNT);
        else if (place < PLACE_COUNT) REQUIRE(count >= 0 && count <= CATS_PER_PLACE);
        else REQUIRE(count == 0);

        const int quest = app.get_quest_index(place);
        REQUIRE(quest == -1 || (isQuestIndex(quest) && quest_table[quest].place == place));
        const int pushed = app.get_search_quest(place);
        REQUIRE(pushed == -1 || (isQuestCat(pushed) && !app.is_cat_list(pushed)));
        (void)app.isOpenPlace(place);
    }
    for (int cat = -2; cat <= CAT_COUNT + 1; ++cat) {
        (void)app.is_cat_list(cat);
        (void)app.get_cat_list_lv(cat);
        (void)app.is_cat_list_new(cat);
        (void)app.isCatQuestClear(cat);
        const int quest = app.get_quest_index_by_cat(cat);
        REQUIRE(quest == -1 || quest_table[quest].cat == cat);
    }
    for (int quest = -2; quest <= QUEST_COUNT + 1; ++quest) (void)app.is_quest_new(quest);
    for (int kind = -1; kind <= COIN_KIND_COUNT; ++kind) REQUIRE(app.get_coin_value(kind) >= 0);
    const int shown = app.get_max_place();
    REQUIRE(shown >= 1 && shown <= PLACE_COUNT);
    REQUIRE(isPlaceIndex(app.curPlaceIndex()));
    (void)app.chkReview(false);
}

void searchEverywhere(AppManager& app) {
    for (int place = -1; place <= PLACE_COUNT; ++place) {
        const int cat = app.get_search_cat(place);
        if (isPlaceIndex(place)) REQUIRE(isCatIndex(cat) && app.search_cat(place) == cat);
        else REQUIRE(cat == -1);
        REQUIRE(Random::seed <= 0x7FFFFFFFull);
    }
}

void runOp(AppManager& app, uint8_t op, uint8_t arg) {
    const int small = static_cast<int8_t>(arg);  // -128..127, mostly outside the world
    switch (op % 12) {
    case 0: {
        const int place = arg % 6 - 1;
        const int cat = app.get_search_cat(place);
        REQUIRE(isPlaceIndex(place) ? isCatIndex(cat) : cat == -1);
        break;
    }
    case 1: {
        const int place = app.curPlaceIndex();
        const int cat = app.search_cat(place);
        const int32_t before = app.coin();
        const int32_t clearBefore = app.quest_clear();
        app.setGameClear();
        REQUIRE(app.search_cat(place) == -1);
        REQUIRE(app.last_cat() == cat);
        REQUIRE(app.coin() >= before);
        if (app.quest_clear() != clearBefore) {
            const int quest = app.quest_clear();
            REQUIRE(isQuestIndex(quest) && quest_table[quest].place == place);
            REQUIRE(app.get_cat_count(place) == quest_table[quest].goal);
        }
        requireSavedMatchesMemory(app);
        break;
    }
    case 2: app.cur_place() = small; break;
    case 3: {
        const int place = arg % 6 - 1;
        const int32_t before = app.coin();
        REQUIRE(app.set_buy_place(place) == 1);
        if (isPlaceIndex(place)) {
            REQUIRE(app.isOpenPlace(place));
            REQUIRE(app.coin() >= 0 && app.coin() <= (before > 0 ? before : 0));
        } else {
            REQUIRE(app.coin() == before);
        }
        break;
    }
    case 4: {
        const int32_t before = app.review_step();
        const bool due = app.chkReview(arg & 1);
        if (!due) REQUIRE(app.review_step() == before);
        break;
    }
    case 5: app.set_quest_new_off(arg % 24 - 2); break;
    case 6: app.set_cat_list_lv_up(arg % 84 - 2); break;
    case 7: app.search_cat(arg % 6 - 1) = small; break;
    case 8:
        if (arg & 1) app.set_google_save_time();
        else app.reset_google_save_time();
        break;
    case 9: {
        const int n = arg % 16 + 1;
        int src[16];
        int dst[16];
        for (int i = 0; i < n; ++i) src[i] = i;
        ZuUtil::mixArray(src, dst, n, small);
        unsigned seen = 0;
        for (int i = 0; i < n; ++i) {
            REQUIRE(dst[i] >= 0 && dst[i] < n && !(seen & (1u << dst[i])));
            seen |= 1u << dst[i];
        }
        break;
    }
    case 10: app.cat_level(arg % 84 - 2) = small; break;
    case 11: {
        // A restart: what was saved comes back byte for byte.
        app.Save();
        S_GAME_RECORD before;
        std::memcpy(&before, &app.record, sizeof(before));
        app.ResetForTest();
        app.Load();
        REQUIRE(std::memcmp(&before, &app.record, sizeof(before)) == 0);
        break;
    }
    }
}

void writeSeeds(const char* dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    AppManager& app = *AppManager::GetInstance();
    auto emit = [&](const char* name, const std::vector<uint8_t>& script) {
        std::vector<uint8_t> bytes(RECORD_SIZE);
        std::memcpy(bytes.data(), &app.record, RECORD_SIZE);
        bytes.insert(bytes.end(), script.begin(), script.end());
        writeSeedFile(std::string(dir) + "/" + name, bytes.data(), bytes.size());
    };
    app.ResetForTest();
    g_files.clear();
    app.Load();  // a new game
    emit("new-game", {0, 0, 1, 0, 0, 0, 1, 0, 4, 1, 11, 0});
    for (int i = 0; i < 30; ++i) {
        app.get_search_cat(0);
        app.setGameClear();
    }
    app.coin() = 1200;
    app.set_buy_place(1);
    emit("mid-game", {2, 1, 0, 2, 1, 0, 3, 2, 5, 9, 11, 0});
    for (int c = 0; c < CAT_COUNT; ++c) app.cat_level(c) = 1 + c % 3;
    for (int p = 0; p < PLACE_COUNT; ++p) app.place_open(p) = 1;
    emit("all-cats", {1, 0, 4, 1, 3, 3, 8, 1, 8, 0});
    app.ResetForTest();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::files::installFileSystem(&g_files);
    // Kept-aside saves and refused writes are expected thousands of times a second.
    engine::setMinimumLogLevel(engine::LogLevel::Error);
    engine::FileUtils::get().setWritablePath(g_dir);
    engine::CalendarClock::get().set(1700000000);
    if (const char* seeds = std::getenv("PONDREL_FUZZ_SEEDS")) writeSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AppManager& app = *AppManager::GetInstance();
    app.ResetForTest();
    engine::CalendarClock::get().set(1700000000);

    // The input is the record as the game sees it; the file holds it scrambled.
    std::vector<uint8_t> file(data, data + size);
    ZuUtil::SimpleEncrypt(reinterpret_cast<char*>(file.data()), static_cast<int>(file.size()));
    g_files.clear();
    g_files.putFile(g_dir + kSaveName, std::move(file));

    REQUIRE(app.Load() == 1);
    if (size >= static_cast<size_t>(RECORD_SIZE)) {
        REQUIRE(std::memcmp(&app.record, data, RECORD_SIZE) == 0);  // kept byte for byte
    } else {
        REQUIRE(app.coin() == 10 && app.cat_level(13) == 1 && app.place_open(0) == 1);  // a new game
        requireSavedMatchesMemory(app);
        // The short file is kept aside, byte for byte, never overwritten.
        bool kept = false;
        for (const auto& [path, entry] : g_files.entries())
            kept |= path.rfind(g_dir + kSaveName + ".damaged-", 0) == 0 && entry.bytes.size() == size;
        REQUIRE(kept);
    }

    sweep(app);
    const size_t scriptStart = size > static_cast<size_t>(RECORD_SIZE) ? RECORD_SIZE : size;
    const size_t scriptLength = size - scriptStart;
    if (scriptLength < 2) {
        // No script: one round of play in every place.
        searchEverywhere(app);
        for (int place = -1; place <= PLACE_COUNT; ++place) {
            app.cur_place() = place;
            app.setGameClear();
            app.set_buy_place(place);
            app.chkReview(true);
        }
        sweep(app);
    } else {
        // At most 256 steps, so one input cannot stall the fuzzer with saves.
        const size_t steps = std::min<size_t>(scriptLength / 2, 256);
        for (size_t i = 0; i < steps; ++i) {
            runOp(app, data[scriptStart + 2 * i], data[scriptStart + 2 * i + 1]);
            sweep(app);
        }
    }
    searchEverywhere(app);
    // Some steps write the record without saving, as scenes do before their save.
    app.Save();
    requireSavedMatchesMemory(app);
    return 0;
}
