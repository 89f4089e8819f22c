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
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "game/core/GameRecord.h"
#include "game/core/Tables.h"
#include "game/platform/CloudRequests.h"

namespace engine {
class Node;
class Sprite;
class Animate;
}
struct S_SELECT_MENU;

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

    // Named slots of the record, each a mutable accessor and a const reader. Indexed
    // slots take a place (0-3) or a cat (0-79); an index outside the world reads the
    // slot's "none" value and a write through it goes nowhere, so a bad saved value
    // can never reach past the record.
    uint64_t& start_time() { return record.start_time; }
    uint64_t start_time() const { return record.start_time; }
    uint64_t& cloud_save_time() { return record.cloud_save_time; }
    uint64_t cloud_save_time() const { return record.cloud_save_time; }
    int32_t& coin() { return record.values[VALUE_COIN]; }
    int32_t coin() const { return record.values[VALUE_COIN]; }
    int32_t& cur_place() { return record.values[VALUE_CUR_PLACE]; }
    int32_t& last_cat() { return record.values[VALUE_LAST_CAT]; }
    int32_t last_cat() const { return record.values[VALUE_LAST_CAT]; }
    int32_t& review_step() { return record.values[VALUE_REVIEW_STEP]; }
    int32_t review_step() const { return record.values[VALUE_REVIEW_STEP]; }
    int32_t& quest_seen(int place) { return placeValue(VALUE_QUEST_SEEN, place, 0); }
    int32_t quest_seen(int place) const { return placeValueOr(VALUE_QUEST_SEEN, place, 0); }
    int32_t& search_cat(int place) { return placeValue(VALUE_SEARCH_CAT, place, -1); }
    int32_t search_cat(int place) const { return placeValueOr(VALUE_SEARCH_CAT, place, -1); }
    int32_t& quest_clear() { return record.values[VALUE_QUEST_CLEAR]; }
    int32_t quest_clear() const { return record.values[VALUE_QUEST_CLEAR]; }
    // The quest whose goal was just reached, or -1: a saved value outside the quest
    // table counts as none wherever the game asks.
    int32_t pending_quest() const { return isQuestIndex(quest_clear()) ? quest_clear() : -1; }
    int32_t& cat_level(int cat);
    int32_t cat_level(int cat) const { return isCatIndex(cat) ? record.values[VALUE_CAT_LEVEL + cat] : 0; }
    uint8_t& opt_bgm() { return record.opt_bgm; }
    uint8_t opt_bgm() const { return record.opt_bgm; }
    uint8_t& opt_effect() { return record.opt_effect; }
    uint8_t opt_effect() const { return record.opt_effect; }
    uint8_t& opt_vibrate() { return record.opt_vibrate; }
    uint8_t opt_vibrate() const { return record.opt_vibrate; }
    uint8_t& opt_notify() { return record.opt_notify; }
    uint8_t opt_notify() const { return record.opt_notify; }
    uint8_t& first_run_done() { return record.flags[FLAG_FIRST_RUN_DONE]; }
    uint8_t first_run_done() const { return record.flags[FLAG_FIRST_RUN_DONE]; }
    uint8_t& welcome_shown() { return record.flags[FLAG_WELCOME_SHOWN]; }
    uint8_t welcome_shown() const { return record.flags[FLAG_WELCOME_SHOWN]; }
    uint8_t& place_open(int place);
    uint8_t place_open(int place) const { return isPlaceIndex(place) ? record.flags[FLAG_PLACE_OPEN + place] : 0; }

    // `cur_place` as a usable place: a saved value outside 0-3 means place 0. Game
    // code reads the place only through this (it is the slot's const reader); the
    // accessor above is for storing it.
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
    // The cloud saves and loads asked of the platform and not answered yet.
    CloudRequests cloud_requests;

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

    // --- Collection rules (queries are const) -------------------------------------
    int get_cat_count(int place) const;
    bool is_cat_list(int cat) const;
    int get_cat_list_lv(int cat) const;
    bool is_cat_list_new(int cat) const;
    void set_cat_list_lv_up(int cat);
    int get_quest_index_by_cat(int cat) const;
    bool is_quest_new(int quest) const;
    void set_quest_new_off(int quest);
    int get_quest_index(int place) const;
    bool isCatQuestClear(int cat) const;
    int get_search_quest(int place) const;
    // Draws and saves a search cat when none is drawn yet, so not const.
    int get_search_cat(int place);
    int get_coin_value(int kind) const;
    // Adds `amount` (negative spends) to `coin`, stopping at the ends of its range:
    // a saved balance near the top never wraps round to a debt. Does not save.
    void add_coin(int64_t amount);
    void setGameClear();
    int set_buy_place(int place);
    int get_max_place() const;
    bool isOpenPlace(int place) const;
    bool chkReview(bool advance);

    // --- Platform bridge (platform/AppManagerPlatform.cpp) ----------------------
    // Values the platform side asks for by key: 1000 the notification switch,
    // 1001 whole days since the record was made (int) or the time now (int64).
    int getIntValue(int key) const;
    int64_t getInt64Value(int key) const;
    std::string getStringValue(int key) const;  // 1000: the quiz teaser (quiz/AppManagerTeaser.cpp); "" otherwise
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

    // --- Capture (platform/AppManagerCapture.cpp) ----------------------------------
    // The callback runs once with the outcome and the file's path, in a later frame,
    // and only while `node` (the screen that asked) is still in the scene graph:
    // for a node that has left it never runs. A null node binds it to nothing.
    void makeCaptureScreen(engine::Node* node, std::function<void(bool, const std::string&)> callback);

    // --- Shared widgets (ui/AppManagerWidgets*.cpp) ------------------------------
    // Each builder adds its nodes to `parent` and returns the top one. Positions are
    // design points from the parent's bottom-left; pictures are in "pzImage/menu/".
    // A cat, quest, popup type or title outside its table builds nothing (null).

    // Popups (AppManagerWidgetsPopups.cpp). Type 0 the small frame, 1 the medium one.
    engine::Sprite* make_sprite_pop_default(engine::Node* parent, int type, int offset_x, int offset_y);
    // Grows the frame from nothing with an elastic bounce, then calls `callback`.
    void make_open_ani_pop(engine::Sprite* sprite, std::function<void()> callback);
    // Picture `kind` of the button sheet, centred at (x, y).
    engine::Sprite* make_default_button(engine::Node* parent, int kind, int x, int y);
    // One button (second < 0) or two on a frame of `type`, appended to `table` with
    // touch areas in screen points; a negative first kind makes none.
    void make_popup_button(engine::Node* parent, S_SELECT_MENU& table, int first, int second, int type);

    // Bars (AppManagerWidgetsBars.cpp).
    engine::Sprite* make_top_title(engine::Node* parent, int title, bool back);
    engine::Sprite* make_coin_box(engine::Node* parent, int x, int y, int coins);
    // Negative coins: the player's own.
    void update_coin_box(engine::Node* box, int coins);
    // Hidden until set_delay_and_move_widget brings it in.
    engine::Sprite* make_widget_button(engine::Node* parent, int x, int y);

    // Numbers (AppManagerWidgetsNumbers.cpp). Sign 1 the narrow sign picture, 2 the
    // wide one, anything else none; the value's own sign is never drawn.
    engine::Sprite* make_img_num(engine::Node* parent, int64_t value, int x, int y, int sign);

    // Toasts (AppManagerWidgetsToasts.cpp). Every toast shown is noted in the toast
    // queue (ui/ToastQueue.h) when it appears.
    engine::Sprite* showImgToast(engine::Node* parent, const char* text, int y, float hold, float delay);
    // The video result's toast, 0.15 s later on the scene running then.
    void setToast(int code, int kind);
    void onToast(int code, int kind);
    // The text onToast shows for a video result, or null for none.
    static const char* toastText(int code, int kind);

    // Backgrounds (AppManagerWidgetsBackgrounds.cpp). A negative place: `cur_place`.
    engine::Sprite* set_main_place(engine::Node* parent, int place);
    engine::Sprite* set_cover_place(engine::Node* parent, int place);
    // Two copies of the picture sliding right without end, one width per leg.
    engine::Sprite* make_search_bg(engine::Node* parent, int picture, float duration);
    void onBGMoveDone(engine::Node* half);
    void stopBGMove(engine::Node* container);

    // Effects (AppManagerWidgetsEffects.cpp).
    // The white flash that ends a screenshot share; its end hands `path` to the share.
    engine::Sprite* makeCameraAction(engine::Node* parent, const std::string& path);
    void onEndCameraAction(engine::Node* node, const std::string& path);
    void set_delay_and_move_widget(engine::Node* sprite, float delay, engine::Vec2 target);
    // For ever: to the first scale in the first time, then to the second.
    void make_action_updown(engine::Node* sprite, float time1, float scale1, float time2, float scale2);
    // Hidden; after `delay` shown and moved to `target`, then faded out and removed.
    void make_ani_img_num(engine::Node* node, float delay, float move_time, engine::Vec2 target, float fade_time);

    // Cats (AppManagerWidgetsCats.cpp). Sprites stand on (x, y), bottom centre.
    engine::Sprite* make_cat_thum(engine::Node* parent, int cat, int x, int y, bool flip);
    engine::Sprite* make_cat_shadow(engine::Node* parent, int cat, int x, int y, bool flip);
    engine::Sprite* make_cat_run(engine::Node* parent, int cat, int x, int y, bool flip);
    engine::Sprite* make_cat_ani(engine::Node* parent, int cat, int x, int y, bool flip);
    // One pass of the quest's animation, for a sprite to run.
    std::unique_ptr<engine::Animate> make_cat_quest_ani(int quest);
    engine::Sprite* make_cat_quest_ani(engine::Node* parent, int quest, int x, int y, bool flip);
    engine::Sprite* make_cat_quest(engine::Node* parent, int quest, int x, int y);
    // Kind 1 or less: the small mark of that kind; 2 or more: the wide one.
    engine::Sprite* make_cat_mark(engine::Node* parent, int x, int y, int kind, bool bounce);
    // The pictures the main room shows of a place, decoded ahead on the picture
    // worker: its background and cover, and (a bought place) the sheets of the
    // cats it holds, at the half size the room draws them.
    void prefetch_room(int place);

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
    int32_t placeValueOr(int base, int place, int32_t none) const {
        return isPlaceIndex(place) ? record.values[base + place] : none;
    }

    // Renames the save file aside (a damaged one) or keeps a copy of it (one longer
    // than a record); false, with the save gate shut, when neither can be done.
    bool keepSaveAside(const std::string& path, const std::string& why, bool copy);

    enum class SaveGate { NotLoaded, Open, Shut };
    SaveGate save_gate_ = SaveGate::NotLoaded;
    std::string save_gate_reason_;
    bool save_gate_logged_ = false;
    bool save_pending_ = false;
    // Target of reads and writes through an index outside the world.
    int32_t scratch_value_ = 0;
    uint8_t scratch_flag_ = 0;
};
