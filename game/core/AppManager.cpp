#include "game/core/AppManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileUtils.h"
#include "engine/files/WriteBehind.h"
#include "game/core/Random.h"
#include "game/platform/ZuUtil.h"

namespace {

constexpr const char* kTag = "AppManager";
constexpr const char* kSaveFileName = SAVE_FILE_NAME;
constexpr int kNewGameCoins = 10;
// The number of owned cats at which chkReview first says yes.
constexpr int kFirstReviewAt = 3;
constexpr int kKeptAsideNamesPerSecond = 100;

using engine::files::ReadResult;

// Saved numbers may be anything; a rule never overflows on them.
int32_t addSaturated(int32_t a, int64_t b) {
    // Added in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of turning
    // negative, which would make an owned cat look unowned.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

int64_t nowSeconds() { return engine::CalendarClock::get().nowSeconds(); }

}  // namespace

// The record is what gets saved as "the first 5444 bytes" of the singleton.
// AppManager is not standard-layout (it holds strings), so offsetof on it is only
// conditionally supported; GCC and Clang give the plain answer for a class with
// no bases and no virtual functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(AppManager, record) == 0);
#pragma GCC diagnostic pop

AppManager* AppManager::GetInstance() {
    static AppManager instance;
    return &instance;
}

AppManager::AppManager() {
    std::memset(&record, 0, sizeof(record));
    resetRuntime();
}

void AppManager::resetRuntime() {
    app_info = S_APP_INFO{};
    app_info_value1 = 0;
    app_info_value2 = 0;
    answer_text.clear();
    popup_type = 0;
    popup_value = 0;
    popup_cat = 0;
    draw_count = 0;
    title_shown = false;
    prev_cloud_save_time = 0;
    cross_id = 0;
    main_quest_cat = -1;
    main_new_cat = -1;
    main_return_place = -1;
    coin_balloon.fill(false);
    welcome_check_pending = true;
    coin_check_pending = true;
    search_bg_duration = 0.0f;
    cloud_requests.reset();
}

void AppManager::ResetForTest() {
    std::memset(&record, 0, sizeof(record));
    resetRuntime();
    save_pending_ = false;
    // With the gate back at NotLoaded, a Save before the next Load writes nothing.
    save_gate_ = SaveGate::NotLoaded;
    save_gate_reason_.clear();
    save_gate_logged_ = false;
}

// --- Named slots ---------------------------------------------------------------

int32_t& AppManager::placeValue(int base, int place, int32_t none) {
    // A bad index yields a scratch slot, so callers may read and write through the reference
    // without touching the record. The slot is shared and refilled on each bad access, so such a
    // reference must not be kept.
    if (!isPlaceIndex(place)) {
        scratch_value_ = none;
        return scratch_value_;
    }
    return record.values[base + place];
}

int32_t& AppManager::cat_level(int cat) {
    if (!isCatIndex(cat)) {
        // Level 0 makes a cat outside the world count as not owned.
        scratch_value_ = 0;
        return scratch_value_;
    }
    return record.values[VALUE_CAT_LEVEL + cat];
}

uint8_t& AppManager::place_open(int place) {
    if (!isPlaceIndex(place)) {
        scratch_flag_ = 0;
        return scratch_flag_;
    }
    return record.flags[FLAG_PLACE_OPEN + place];
}

// A saved place out of range falls back to place 0, which every new record has open.
int AppManager::curPlaceIndex() const {
    const int32_t place = record.values[VALUE_CUR_PLACE];
    return isPlaceIndex(place) ? place : 0;
}

// --- Save file -----------------------------------------------------------------

int AppManager::Load() {
    std::memset(&record, 0, sizeof(record));
    const std::string path = engine::FileUtils::get().getWritablePath() + kSaveFileName;
    // One byte more than a record tells a longer file from a whole one; nothing
    // past that is ever read, however large the file claims to be.
    const ReadResult file = engine::files::fileSystem().readPrefix(path, RECORD_SIZE + 1);
    if (file.status == ReadResult::Status::Read && file.bytes.size() >= static_cast<size_t>(RECORD_SIZE)) {
        char bytes[RECORD_SIZE];
        std::memcpy(bytes, file.bytes.data(), RECORD_SIZE);
        ZuUtil::SimpleEncrypt(bytes, RECORD_SIZE);
        std::memcpy(&record, bytes, RECORD_SIZE);
        check_save_file();
        // Whatever follows the record is not ours to drop: the next save writes one
        // record over the file, so the whole of it is kept as a copy first.
        if (file.size > static_cast<uint64_t>(RECORD_SIZE) &&
            !keepSaveAside(path, "it holds " + std::to_string(file.size) + " bytes, more than one record", true))
            return 1;
        if (save_gate_ == SaveGate::NotLoaded) save_gate_ = SaveGate::Open;
        return 1;
    }

    createNewRecord();
    if (file.status != ReadResult::Status::Missing) {
        // Something is there that is not a whole record: a short file's tail cannot
        // be guessed (an all-zero one would not even open the first place), but the
        // file may still be the player's, so it is kept, never overwritten.
        const std::string why = file.status == ReadResult::Status::Unusable
                                    ? file.reason
                                    : "it holds " + std::to_string(file.bytes.size()) + " bytes, not " +
                                          std::to_string(RECORD_SIZE);
        if (!keepSaveAside(path, why, false)) return 1;
    }
    if (save_gate_ == SaveGate::NotLoaded) save_gate_ = SaveGate::Open;
    Save();
    return 1;
}

bool AppManager::keepSaveAside(const std::string& path, const std::string& why, bool copy) {
    const time_t now = static_cast<time_t>(nowSeconds());
    struct tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + (copy ? ".long-" : ".damaged-") + stamp;
    std::string error = "every name is taken";
    for (int n = 1; n <= kKeptAsideNamesPerSecond; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        engine::files::FileSystem& files = engine::files::fileSystem();
        if (copy ? files.copyNoReplace(path, target, taken, error) : files.renameNoReplace(path, target, taken, error)) {
            if (copy)
                engine::logLine(engine::LogLevel::Warn, kTag, "%s %s; its first record is loaded and a copy kept as %s",
                                path.c_str(), why.c_str(), target.c_str());
            else
                engine::logLine(engine::LogLevel::Warn, kTag,
                                "%s cannot be loaded (%s); kept aside as %s; starting a new game", path.c_str(),
                                why.c_str(), target.c_str());
            return true;
        }
        if (!taken) break;
    }
    if (copy) {
        engine::logLine(engine::LogLevel::Error, kTag,
                        "%s %s and no copy can be kept (%s); the game is played but not saved", path.c_str(),
                        why.c_str(), error.c_str());
        shutSaveGate("the save file holds more than a record and no copy of it could be kept");
        return false;
    }
    engine::logLine(engine::LogLevel::Error, kTag,
                    "%s cannot be loaded (%s) nor kept aside (%s); playing a new game that is not saved", path.c_str(),
                    why.c_str(), error.c_str());
    shutSaveGate("the save file could not be kept aside, so nothing may replace it");
    return false;
}

void AppManager::shutSaveGate(const char* why) {
    // The first reason is the one kept. Clearing the logged flag lets the next Save report it,
    // even if an earlier Save already reported that nothing was loaded.
    if (save_gate_ == SaveGate::Shut) return;
    save_gate_ = SaveGate::Shut;
    save_gate_reason_ = why != nullptr ? why : "";
    save_gate_logged_ = false;
}

void AppManager::createNewRecord() {
    std::memset(&record, 0, sizeof(record));
    opt_effect() = 1;
    opt_bgm() = 1;
    opt_notify() = 1;
    opt_vibrate() = 0;
    coin() = kNewGameCoins;
    cat_level(kHomeCat) = 1;
    last_cat() = kHomeCat;
    for (int place = 0; place < PLACE_COUNT; ++place) search_cat(place) = -1;
    quest_clear() = -1;
    place_open(0) = 1;
    start_time() = static_cast<uint64_t>(nowSeconds());
}

int AppManager::Save() {
    if (save_gate_ != SaveGate::Open) {
        if (!save_gate_logged_) {
            engine::logLine(engine::LogLevel::Warn, kTag, "the game is not saved: %s",
                            save_gate_ == SaveGate::NotLoaded ? "no record has been loaded yet"
                                                              : save_gate_reason_.c_str());
            save_gate_logged_ = true;
        }
        return 1;
    }
    char buffer[RECORD_SIZE] = {};
    std::memcpy(buffer, &record, RECORD_SIZE);
    ZuUtil::SimpleEncrypt(buffer, RECORD_SIZE);
    if (engine::files::WriteBehind* writer = engine::files::writeBehind()) {
        // The snapshot is taken now, in this frame; its writer thread flushes it to
        // the disk behind the game (and says so there if that fails).
        const auto* bytes = reinterpret_cast<const uint8_t*>(buffer);
        writer->write(engine::files::fileSystem(), engine::FileUtils::get().getWritablePath() + kSaveFileName,
                      std::vector<uint8_t>(bytes, bytes + RECORD_SIZE));
        return 1;
    }
    const bool written = ZuUtil::SaveFile(kSaveFileName, buffer, RECORD_SIZE);
    if (!written) {
        // The record in memory stays current; every later save writes it whole again.
        engine::logLine(engine::LogLevel::Error, kTag, "the game could not be saved; retrying at the next save");
    } else if (save_pending_) {
        engine::logLine(engine::LogLevel::Info, kTag, "the game is saved again");
    }
    save_pending_ = !written;
    return 1;
}

// The record carries no checksum or version to test, and every value is made safe
// where it is used as an index, so any record read whole is playable.
bool AppManager::check_save_file() const { return true; }

void AppManager::set_google_save_time() {
    // The old time must be taken before it is overwritten, as reset_google_save_time puts it back
    // if the cloud save is undone. It is not in the record, so undoing works only within the same
    // run.
    prev_cloud_save_time = cloud_save_time();
    cloud_save_time() = static_cast<uint64_t>(nowSeconds());
    Save();
}

void AppManager::reset_google_save_time() {
    cloud_save_time() = prev_cloud_save_time;
    Save();
}

// --- Collection rules ------------------------------------------------------------

int AppManager::get_cat_count(int place) const {
    // A negative place counts the whole collection, while one past the end counts 0. Cats are
    // counted once each, whatever their level.
    int first = 0;
    int count = CAT_COUNT;
    if (place >= 0) {
        if (!isPlaceIndex(place)) return 0;
        first = place_table[place].first_cat;
        count = place_table[place].cat_count;
    }
    int owned = 0;
    for (int cat = first; cat < first + count; ++cat) {
        if (cat_level(cat) > 0) ++owned;
    }
    return owned;
}

bool AppManager::is_cat_list(int cat) const { return cat_level(cat) > 0; }

int AppManager::get_cat_list_lv(int cat) const { return cat_level(cat); }

// Level 0 counts as new as well as level 1, so the answer is the same just before and just after
// the first find.
bool AppManager::is_cat_list_new(int cat) const { return isCatIndex(cat) && cat_level(cat) <= 1; }

void AppManager::set_cat_list_lv_up(int cat) {
    if (!isCatIndex(cat)) return;
    cat_level(cat) = addSaturated(cat_level(cat), 1);
}

int AppManager::get_quest_index_by_cat(int cat) const {
    for (int quest = 0; quest < QUEST_COUNT; ++quest) {
        if (quest_table[quest].cat == cat) return quest;
    }
    return -1;
}

bool AppManager::is_quest_new(int quest) const {
    if (!isQuestIndex(quest)) return false;
    // quest_seen is a threshold and not a flag per quest: with a value of 4, quest 3 is old and
    // quest 4 is new.
    return quest >= quest_seen(quest_table[quest].place);
}

void AppManager::set_quest_new_off(int quest) {
    if (!isQuestIndex(quest)) return;
    int32_t& seen = quest_seen(quest_table[quest].place);
    // The threshold only moves up, and the file is written only when it does. Marking quest 6 also
    // marks the lower quests of that place.
    if (quest < seen) return;
    seen = quest + 1;
    Save();
}

int AppManager::get_quest_index(int place) const {
    const int count = get_cat_count(place);
    for (int quest = 0; quest < QUEST_COUNT; ++quest) {
        const S_QUEST_INFO& q = quest_table[quest];
        // A quest runs from from_count up to but not including goal: from 3 to 6 it is current
        // with 3, 4 or 5 cats.
        if (q.place == place && q.from_count <= count && q.goal > count) return quest;
    }
    return -1;
}

bool AppManager::isCatQuestClear(int cat) const {
    for (const S_QUEST_INFO& q : quest_table) {
        // Worked out from the cats owned now, not from quest_clear, which holds only the latest
        // quest.
        if (q.cat == cat && get_cat_count(q.place) >= q.goal) return true;
    }
    return false;
}

int AppManager::get_search_quest(int place) const {
    const int count = get_cat_count(place);
    for (const S_QUEST_INFO& q : quest_table) {
        // The count must match exactly, and a cat already owned is passed over, so a quest cat is
        // offered only until it is found.
        if (q.place == place && q.search_at == count && !is_cat_list(q.cat)) return q.cat;
    }
    return -1;
}

int AppManager::get_search_cat(int place) {
    if (!isPlaceIndex(place)) return -1;
    // A saved search cat outside the world counts as none drawn yet.
    const int32_t saved = search_cat(place);
    // A drawn cat stays until setGameClear puts back -1, so asking again or restarting does not
    // change it.
    if (isCatIndex(saved)) return saved;

    int cat = get_search_quest(place);
    if (cat < 0) {
        // Not steered away from owned cats: finding one again levels it up.
        Random::setSeed(static_cast<unsigned long long>(nowSeconds()) +
                        static_cast<unsigned long long>(static_cast<int64_t>(draw_count)));
        // Counting draws gives two draws within one second different seeds.
        draw_count = addSaturated(draw_count, 1);
        const S_PLACE_INFO& p = place_table[place];
        // With first_cat 10, cat_count 8 and a random 29, this gives 10 + 5 = 15. It needs a
        // cat_count above 0.
        cat = p.first_cat + Random::next() % p.cat_count;
    }
    search_cat(place) = cat;
    Save();
    return cat;
}

int AppManager::get_coin_value(int kind) const {
    if (kind < 0 || kind >= COIN_KIND_COUNT) return 0;
    // One step per ten owned cats in the whole collection: 27 cats give step 2, and COIN_STEP_MAX
    // caps it at the table's last column.
    const int step = std::min(get_cat_count(-1) / 10, COIN_STEP_MAX);
    return coin_value_table[kind][step];
}

void AppManager::setGameClear() {
    const int place = curPlaceIndex();
    const int cat = search_cat(place);
    const int quest = get_quest_index(place);  // before the cat joins
    set_cat_list_lv_up(cat);
    last_cat() = cat;
    search_cat(place) = -1;
    add_coin(get_coin_value(0));  // the step counts the new cat
    if (quest >= 0 && get_cat_count(place) == quest_table[quest].goal) quest_clear() = quest;
    Save();
}

void AppManager::add_coin(int64_t amount) { coin() = addSaturated(coin(), amount); }

int AppManager::set_buy_place(int place) {
    if (!isPlaceIndex(place)) return 1;
    // Whether the player can afford the place is for the caller to check: 30 coins against a price
    // of 50 end at 0 and the place opens. The 64-bit difference cannot overflow on odd saved
    // values.
    const int64_t left = static_cast<int64_t>(coin()) - place_table[place].price;
    coin() = static_cast<int32_t>(std::max<int64_t>(0, left));
    place_open(place) = 1;
    Save();
    return 1;
}

int AppManager::get_max_place() const {
    // Counts the open places plus one more, the next to buy: 2 with only place 0 open, 3 with one
    // more, and at most PLACE_COUNT.
    int shown = isOpenPlace(0) ? 2 : 1;
    for (int place = 1; place < PLACE_COUNT; ++place) {
        if (isOpenPlace(place)) ++shown;
    }
    return std::min(shown, PLACE_COUNT);
}

bool AppManager::isOpenPlace(int place) const { return place_open(place) != 0; }

bool AppManager::chkReview(bool advance) {
    int step = review_step();
    if (step < 0) return false;  // answered once: never ask again
    // Only the local copy changes, so a call without advance leaves the record as it was.
    if (step == 0) step = kFirstReviewAt;
    if (step != get_cat_count(-1)) return false;
    if (advance) {
        // Moves on to the next multiple of five: 3 leads to 5, 5 to 10 and 10 to 15.
        review_step() = (step / 5 + 1) * 5;
        Save();
    }
    return true;
}
