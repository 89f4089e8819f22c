/*
 * Copies the game's AppManager into two JSON objects, one for the record's fields and one for the
 * values kept beside them. Both functions fetch the instance on each call and take every value at
 * that moment, so a result doesn't follow later changes in the game. Slots indexed by place or cat
 * become arrays whose position is the index.
 */
#include "host/RecordDump.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/core/AppManager.h"

namespace {

using nlohmann::json;

// Typed text may hold a broken UTF-8 sequence; a dump must still print.
json text(const std::string& s) {
    // The json value keeps the bytes unchecked, and a plain dump() of it would throw on invalid
    // UTF-8. Dumping with `replace` puts U+FFFD in place of the bad bytes, and parsing that back
    // gives a string any later dump accepts: "a" followed by byte FF becomes "a" and U+FFFD.
    return json::parse(json(s).dump(-1, ' ', false, json::error_handler_t::replace));
}

// `slot` is an accessor that takes a place and returns a reference into the record. It is only
// read here, for places 0 to PLACE_COUNT - 1, so one loop serves each per-place field.
json placeArray(AppManager& app, int32_t& (AppManager::*slot)(int)) {
    json out = json::array();
    for (int place = 0; place < PLACE_COUNT; ++place) out.push_back((app.*slot)(place));
    return out;
}

}  // namespace

json recordToJson() {
    AppManager& app = *AppManager::GetInstance();
    json cats = json::array();
    for (int cat = 0; cat < CAT_COUNT; ++cat) cats.push_back(app.cat_level(cat));
    json open = json::array();
    for (int place = 0; place < PLACE_COUNT; ++place) open.push_back(app.place_open(place));

    return json{
        {"start_time", app.start_time()},
        {"cloud_save_time", app.cloud_save_time()},
        {"coin", app.coin()},
        // As the game reads it: a saved place outside 0-3 is place 0.
        {"cur_place", app.curPlaceIndex()},
        {"last_cat", app.last_cat()},
        {"review_step", app.review_step()},
        {"quest_seen", placeArray(app, &AppManager::quest_seen)},
        {"search_cat", placeArray(app, &AppManager::search_cat)},
        {"quest_clear", app.quest_clear()},
        {"cat_level", cats},
        {"opt_bgm", app.opt_bgm()},
        {"opt_effect", app.opt_effect()},
        {"opt_vibrate", app.opt_vibrate()},
        {"opt_notify", app.opt_notify()},
        {"first_run_done", app.first_run_done()},
        {"welcome_shown", app.welcome_shown()},
        {"place_open", open},
    };
}

// The strings pass through text() here; one added without it could make the whole dump throw when
// printed.
json runtimeToJson() {
    AppManager& app = *AppManager::GetInstance();
    json info = json::array();
    for (const std::string& s : app.app_info.text) info.push_back(text(s));
    json balloons = json::array();
    for (bool out : app.coin_balloon) balloons.push_back(out);

    return json{
        {"app_info", info},
        {"app_info_value1", app.app_info_value1},
        {"app_info_value2", app.app_info_value2},
        {"answer_text", text(app.answer_text)},
        {"popup_type", app.popup_type},
        {"popup_value", app.popup_value},
        {"popup_cat", app.popup_cat},
        {"draw_count", app.draw_count},
        {"title_shown", app.title_shown},
        {"prev_cloud_save_time", app.prev_cloud_save_time},
        {"cross_id", app.cross_id},
        {"main_quest_cat", app.main_quest_cat},
        {"main_new_cat", app.main_new_cat},
        {"main_return_place", app.main_return_place},
        {"coin_balloon", balloons},
        {"welcome_check_pending", app.welcome_check_pending},
        {"coin_check_pending", app.coin_check_pending},
        {"search_bg_duration", app.search_bg_duration},
    };
}
