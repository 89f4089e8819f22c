#pragma once
// The game state singleton: the saved record first, then the runtime fields that
// scenes hand to one another, then the collection rules over the world tables.
//
// The record must stay the first member: "the first 5444 bytes of AppManager" are
// what gets saved. AppManager has no base class and no virtual functions, so
// nothing can come before it.
//
// Only the core (record, save file, rules) is defined in AppManager.cpp, which the
// fuzz build links on its own; methods that need the engine's scenes, audio or
// drawing are defined in their own .cpp files beside their subsystem.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/GameRecord.h"
#include "core/Tables.h"

namespace engine {
class Node;
}

// Application information from the platform side, in the order it passes them.
// The fourth string is the version text shown on the title screen.
struct S_APP_INFO {
    std::array<std::string, 6> text;
};

class AppManager {
public:
    static AppManager* GetInstance();

    // --- The saved record -------------------------------------------------
    S_GAME_RECORD record;

    // Named slots of the record. Indexed slots take a place (0-3) or a cat (0-79);
    // an index outside the world reads the slot's "none" value and a write through
    // it goes nowhere, so a bad saved value can never reach past the record.
    uint64_t& start_time() { return record.start_time; }
    uint64_t& cloud_save_time() { return record.cloud_save_time; }
    int32_t& coin() { return record.values[VALUE_COIN]; }
    int32_t& cur_place() { return record.values[VALUE_CUR_PLACE]; }
    int32_t& last_cat() { return record.values[VALUE_LAST_CAT]; }
    int32_t& review_step() { return record.values[VALUE_REVIEW_STEP]; }
    int32_t& quest_seen(int place) { return placeValue(VALUE_QUEST_SEEN, place, 0); }
    int32_t& search_cat(int place) { return placeValue(VALUE_SEARCH_CAT, place, -1); }
    int32_t& quest_clear() { return record.values[VALUE_QUEST_CLEAR]; }
    int32_t& cat_level(int cat);
    uint8_t& opt_bgm() { return record.opt_bgm; }
    uint8_t& opt_effect() { return record.opt_effect; }
    uint8_t& opt_vibrate() { return record.opt_vibrate; }
    uint8_t& opt_notify() { return record.opt_notify; }
    uint8_t& first_run_done() { return record.flags[FLAG_FIRST_RUN_DONE]; }
    uint8_t& welcome_shown() { return record.flags[FLAG_WELCOME_SHOWN]; }
    uint8_t& place_open(int place);

    // `cur_place` as a usable place: a saved value outside 0-3 means place 0. Game
    // code reads the place only through this; the accessor above is for storing it.
    int curPlaceIndex() const;

    // --- Runtime fields (never saved; values at construction in resetRuntime) ---
    S_APP_INFO app_info;
    int32_t app_info_value1;
    int32_t app_info_value2;
    std::string answer_text;
    int32_t popup_type;
    int32_t popup_value;
    int32_t popup_cat;
    int32_t draw_count;
    bool title_shown;
    uint64_t prev_cloud_save_time;
    int32_t cross_id;
    int32_t main_quest_cat;
    int32_t main_new_cat;
    int32_t main_return_place;
    std::array<bool, CAT_COUNT> coin_balloon;
    bool welcome_check_pending;
    bool coin_check_pending;
    float search_bg_duration;

    // --- Save file -----------------------------------------------------------
    int Load();
    int Save();
    bool check_save_file() const;
    void set_google_save_time();
    void reset_google_save_time();
    // The last save could not be written; the next Save() tries again.
    bool isSavePending() const { return save_pending_; }

    // The save gate: while it is shut, Save() writes nothing, so the player's file
    // is never overwritten by a record that does not stand for it. It is shut from
    // construction until Load() has read or created a record (a save asked for
    // before that would write zeros over the file), and for the rest of the process
    // once shutSaveGate() is called: when an unusable save file could not be kept
    // aside, or when the file was replaced by a cloud load that must survive until
    // the restart. `why` is logged once, at the first save it refuses.
    void shutSaveGate(const char* why);
    bool isSaveGateOpen() const { return save_gate_ == SaveGate::Open; }

    // --- Collection rules ----------------------------------------------------
    int get_cat_count(int place);
    bool is_cat_list(int cat);
    int get_cat_list_lv(int cat);
    bool is_cat_list_new(int cat);
    void set_cat_list_lv_up(int cat);
    int get_quest_index_by_cat(int cat);
    bool is_quest_new(int quest);
    void set_quest_new_off(int quest);
    int get_quest_index(int place);
    bool isCatQuestClear(int cat);
    int get_search_quest(int place);
    int get_search_cat(int place);
    int get_coin_value(int kind);
    void setGameClear();
    int set_buy_place(int place);
    int get_max_place();
    bool isOpenPlace(int place);
    bool chkReview(bool advance);

    // --- Platform bridge (platform/Natives.cpp, platform/PPlatformAddon.cpp) ---
    // Values the platform side asks for by key: 1000 the notification switch,
    // 1001 whole days since the record was made (int) or the time now (int64).
    int getIntValue(int key);
    int64_t getInt64Value(int key);
    std::string getStringValue(int key);  // 1000: the quiz teaser (quiz/QuizTeaser.cpp); "" otherwise
    void googleLoginSuccess();
    void setAchivementServer(int a, int b);
    // The interstitial is loaded ahead of the advertisement scene; the banner
    // shows under the quiz and search screens.
    void setRequestAD();
    void setBannerAD();
    void hideBannerAD();

    // --- Sound (platform/AppManagerSound.cpp) -----------------------------------
    // `index` is a row of the sound table (platform/SoundTable.h); the option
    // bytes gate music and effects, read when the sound would start.
    void playBGM(int index);
    void stopBGM();
    int PlayEff(int index, bool loop);
    // An action callback's shape: the node it runs on and a file name under "sounds/".
    int PlayEffByData(engine::Node* node, void* name);
    void makeEffAfterDelay(float delay, void* name, engine::Node* node, bool use_speed, float speed);
    void PlayEffAfterDelay(float delay, int index, engine::Node* node, bool use_speed, float speed);
    void PlayDefaultButton();
    void PlayCatEff(int cat);

    // --- Capture (platform/ZuUtilCapture.cpp) ------------------------------------
    // The callback runs once with the outcome and the file's path, in a later frame,
    // and only while `node` (the screen that asked) is still in the scene graph:
    // for a node that has left it never runs. A null node binds it to nothing.
    void makeCaptureScreen(engine::Node* node, std::function<void(bool, const std::string&)> callback);

    // --- Tests ---------------------------------------------------------------
    // Back to the state of a fresh process: zero record, runtime fields as constructed.
    void ResetForTest();

private:
    AppManager();
    AppManager(const AppManager&) = delete;
    AppManager& operator=(const AppManager&) = delete;

    void resetRuntime();
    void createNewRecord();
    int32_t& placeValue(int base, int place, int32_t none);

    // Keeps a save file that cannot be loaded under a new name before a new game
    // takes its place; false (and the gate shut) when it cannot be moved.
    bool keepDamagedSaveAside(const std::string& path, const std::string& why);

    enum class SaveGate { NotLoaded, Open, Shut };
    SaveGate save_gate_ = SaveGate::NotLoaded;
    std::string save_gate_reason_;
    bool save_gate_logged_ = false;
    bool save_pending_ = false;
    // Target of reads and writes through an index outside the world.
    int32_t scratch_value_ = 0;
    uint8_t scratch_flag_ = 0;
};
