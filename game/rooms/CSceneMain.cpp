// The main room's rules: what it takes over on entry, the entry sequence, the
// cats of the shown place with their marks and balloons, the coin check, the cat
// touches and the switching of places.
#include "game/rooms/CSceneMain.h"

#include <climits>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/base/Clock.h"
#include "game/core/AppManager.h"
#include "game/core/Random.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"

namespace {

// Seconds between two coin checks.
constexpr float kCoinCheckPeriod = 10.0f;
// Run-in speed: points a second, and the shortest run.
constexpr float kRunInSpeed = 150.0f;
// Floor for short runs: a cat whose room_x is 90 would need 0.6 seconds at 150 points a second, so
// its run is stretched to one second.
constexpr float kRunInShortest = 1.0f;

// A cat's spot around its room position, for touches.
constexpr int kSpotHalfWidth = 49;
// Counted upward from room_y, with the half width to both sides of room_x: a cat at 200, 300 takes
// touches from x 151 to 249 and y 301 to 419.
constexpr int kSpotHeight = 119;

}  // namespace

// --- Creation ---------------------------------------------------------------------

bool CSceneMain::init() {
    if (!CZuLayer::init()) return false;
    // Has to come before the sprites: it picks show_place and arriving_cat, from which the room
    // and its cats are built.
    Init_Var();
    clearMenu(menu);
    // Set before the sprites are built, because a place not yet bought opens the purchase popup
    // from make_cat_place, and openPopUp leaves the state alone for that popup while the room is
    // not ready.
    state = kStateBuilding;
    Init_sprite_main();
    registerListeners(kTouchShared);
    app->playBGM(kSoundMusic);
    PPlatformAddon::LoadVideoAD(1);
    // The flag is used up here. Both branches lead on to the review question: the welcome popup's
    // close calls proc_game_review too.
    if (app->welcome_check_pending) {
        app->welcome_check_pending = false;
        proc_start_welcome();
    } else {
        proc_game_review();
    }
    return true;
}

// Takes over what other screens left in app and uses up the one-time values: last_cat and
// main_return_place go back to -1, so a later entry does not play the same arrival or return
// again.
void CSceneMain::Init_Var() {
    // A saved cat outside the world means none arrives.
    const int last = app->last_cat();
    arriving_cat = isCatIndex(last) ? last : -1;
    // Move_Next stores this place when leaving for the book, the options or the reward, so the
    // player comes back to the place last looked at. Without it the current place is shown.
    if (isPlaceIndex(app->main_return_place)) {
        show_place = app->main_return_place;
        app->main_return_place = -1;
    } else {
        show_place = app->curPlaceIndex();
    }
    // Filled only when empty, so a mark set earlier survives trips to the book or options.
    // Move_Next clears both mark cats when the player leaves for the search.
    if (app->main_new_cat < 0) app->main_new_cat = arriving_cat;
    const int quest = app->pending_quest();
    if (app->main_quest_cat < 0 && quest >= 0) app->main_quest_cat = quest_table[quest].cat;
    // An exclusive bound: with max_place 3 the arrows reach places 0 to 2.
    max_place = app->get_max_place();
    quest_index = -1;
    // Cleared only after arriving_cat has copied it, and before the save, so the saved data no
    // longer holds the arrival while this visit still plays it.
    app->last_cat() = -1;
    app->Save();
    touched_cat = -1;
}

void CSceneMain::Init_sprite_main() {
    engine::Node* room = app->set_main_place(this, show_place);
    if (room) {
        // The negative order keeps the room beneath the bars and buttons. The tag is needed at
        // once, since make_cat_place and the balloon methods find the room by it.
        room->setLocalZOrder(-2);
        room->setTag(kTagRoom);
    }
    make_cat_place(show_place);
    make_top_bar();
    make_main_button();
    make_bottom_bar();

    prefetch_neighbour_places();

    engine::Node* share = app->make_widget_button(this, 600, 286);
    if (share) share->setTag(kTagShareButton);
    // Adds rows 6 and 7, share and room. Registration order must match the kButton indexes,
    // because touches are told apart by index. The room area has no node of its own, hence the
    // nullptr.
    addButtons(menu, std::span(kButtons).subspan(kButtonShare, 2), {share, nullptr});

    // Started after the cats are built, so that makAniBallon can find their balloons. One call is
    // enough, as the check schedules its own next round.
    if (app->coin_check_pending) {
        app->coin_check_pending = false;
        proc_cat_coin_check();
    }
}

// --- The room ---------------------------------------------------------------------

void CSceneMain::make_cat_place(int place) {
    engine::Node* room = getChildByTag(kTagRoom);
    if (!room || !isPlaceIndex(place)) return;
    // A place not yet bought gets a dark cover and the purchase popup but no cats. They appear
    // when open_place builds the room again after the purchase.
    if (!app->isOpenPlace(show_place)) {
        engine::DrawNode* cover = draw->make_blind(room, 0, 0, 540, 960, {0, 0, 0, 0.6f});
        if (cover) cover->setTag(kTagCover);
        openPopUp(kPopPurchase, 0);
        return;
    }
    const S_PLACE_INFO& info = place_table[place];
    int built = 0;
    for (int cat = info.first_cat; cat < info.first_cat + info.cat_count; ++cat) {
        const int level = app->get_cat_list_lv(cat);
        if (level <= 0) continue;
        // Only a cat that has just arrived at level 1 runs in. At level 2 or more the same cat
        // stands in its spot from the start, and so does the home cat.
        const bool runsIn = cat == arriving_cat && level <= 1 && cat != kHomeCat;
        engine::Node* node = runsIn ? make_ani_new_cat(room, cat) : make_ani_room_cat(room, cat);
        if (node) node->setLocalZOrder(cat);
        ++built;
    }
    // Counts owned cats, even one whose node could not be made, so the hint appears only where the
    // player owns none of the place's cats.
    if (built == 0) {
        engine::Sprite* hint = draw->createSpriteWithTexture(room, draw->GetTexture(kMenuDir, "title.png"),
                                                             engine::Rect(0, 344, 400, 64), {270, 526},
                                                             ALIGN_CENTER, true, 1.0f);
        if (hint) app->make_action_updown(hint, 2, 1.1f, 2, 1.0f);
        app->PlayEff(kSoundPop, false);
    }
}

engine::Node* CSceneMain::make_ani_room_cat(engine::Node* room, int cat) {
    if (!isCatIndex(cat)) return nullptr;
    const S_CAT_INFO& info = cat_table[cat];
    const int half = info.frame_w / 2;
    engine::Node* node = app->make_cat_ani(room, cat, info.room_x, info.room_y, false);
    if (!node) return nullptr;
    // The balloon, coin and quest methods look the cat up by this tag, so cat 7 is found under
    // 10007.
    node->setTag(kTagCatFirst + cat);
    node->setScale(0.5f);
    if (app->isCatQuestClear(cat)) {
        // Its quest action plays on a tap, at the same half scale.
        char name[32];
        std::snprintf(name, sizeof name, "%d_q.png", cat);
        draw->PrefetchTexture(kCharDir, name, true);
    }

    // At most one sign per cat, in this order: new or levelled up, then the quest cat once no
    // quest is pending, then the small picture for a cleared quest.
    if (cat == app->main_new_cat) {
        app->make_cat_mark(node, half, -2, app->get_cat_list_lv(cat) <= 1 ? 0 : 1, true);
    } else if (cat == app->main_quest_cat && app->pending_quest() < 0) {
        app->make_cat_mark(node, half, -2, 2, true);
    } else if (app->isCatQuestClear(cat) && cat != app->main_quest_cat) {
        draw->createSpriteWithTexture(node, draw->GetTexture(kMenuDir, "menu_object.png"),
                                      engine::Rect(120, 420, 48, 48), {static_cast<float>(half), 0}, ALIGN_CENTER,
                                      true, 1.0f);
    }

    // Made for each cat but hidden, since makAniBallon and selAniBallon merely show or hide it. A
    // coin drawn while another place was shown is already flagged in app, so its balloon is
    // visible from the start.
    engine::Sprite* balloon =
        draw->createSpriteWithTexture(node, draw->GetTexture(kMenuDir, "menu_object.png"),
                                      engine::Rect(592, 0, 100, 100), ALIGN_CENTER, kTagBalloon, -999, false, 1.0f);
    if (balloon) {
        balloon->setPosition(static_cast<float>(half), static_cast<float>(info.frame_h - 30));
        if (app->coin_balloon[static_cast<size_t>(cat)]) balloon->setVisible(true);
    }
    return node;
}

engine::Node* CSceneMain::make_ani_new_cat(engine::Node* room, int cat) {
    if (!isCatIndex(cat)) return nullptr;
    const S_CAT_INFO& info = cat_table[cat];
    engine::Sprite* container = draw->makeDefaultSprite(room, 0, 0, true, kTagArrivingCat, -1);
    if (!container) return nullptr;
    char sheet[16];
    std::snprintf(sheet, sizeof sheet, "%d.png", cat);
    // Cuts the third frame of the sheet: with a frame width of 100 the cut runs from x 200 to 300.
    // It stands at the cat's final spot until onNewCatMove removes the container.
    draw->createSpriteWithTexture(
        container, draw->GetTexture(kCharDir, sheet),
        engine::Rect(static_cast<float>(2 * info.frame_w), 0, static_cast<float>(info.frame_w),
                     static_cast<float>(info.frame_h)),
        {static_cast<float>(info.room_x), static_cast<float>(info.room_y)}, ALIGN_HCENTER, true, 0.5f);
    return container;
}

// --- Entry sequence -----------------------------------------------------------------

void CSceneMain::proc_start_welcome() {
    if (app->welcome_shown()) {
        proc_game_review();
        return;
    }
    // Saved before the popup opens, so the welcome is not repeated if the game ends while it is
    // still open.
    app->welcome_shown() = 1;
    app->Save();
    openPopUp(kPopWelcome, 0);
}

void CSceneMain::proc_game_review() {
    // When the popup closes, onClosePopupValue goes on to _start_ani, directly or after the thanks
    // popup.
    if (app->chkReview(true)) {
        openPopUp(kPopReview, 0);
    } else {
        _start_ani();
    }
}

void CSceneMain::_start_ani() {
    _set_share_button(app->isOpenPlace(show_place));
    float wait = 0.5f;
    // The quest popup waits for the run-in and half a second more: a cat with room_x 300 runs for
    // 2 seconds, so the wait is 2.5.
    if (arriving_cat >= 0) wait = start_ani_new_cat(arriving_cat) + 0.5f;
    if (engine::Node* top = getChildByTag(kTagTopBar)) top->runAction(engine::MoveTo::create(0.5, {270, 934}));
    if (engine::Node* bottom = getChildByTag(kTagBottomBar)) {
        bottom->runAction(engine::MoveTo::create(0.5, {270, 32}));
    }
    // The room stays in its building state until one of these calls fires. Without a pending quest
    // it becomes ready as the bars arrive, even if a cat is still running.
    if (app->pending_quest() < 0) {
        draw->delay_and_callfunc(this, 0.5f, guarded([this] { proc_normal(); }), false, 1.0f);
    } else {
        draw->delay_and_callfunc(this, wait, guarded([this] { proc_chk_quest(); }), false, 1.0f);
    }
}

// Returns the length of the run in seconds, or 0 when there is no container or runner, so the
// caller's wait falls back to its half second.
float CSceneMain::start_ani_new_cat(int cat) {
    engine::Node* room = getChildByTag(kTagRoom);
    engine::Node* container = room ? room->getChildByTag(kTagArrivingCat) : nullptr;
    if (!container || !isCatIndex(cat)) return 0;
    const S_CAT_INFO& info = cat_table[cat];
    float d = static_cast<float>(info.room_x) / kRunInSpeed;
    if (d < kRunInShortest) d = kRunInShortest;
    engine::Node* runner = app->make_cat_run(container, cat, -info.frame_w, info.room_y, false);
    if (!runner) return 0;
    runner->setLocalZOrder(cat);
    runner->setScale(0.5f);
    runner->runAction(engine::Sequence::create(
        engine::MoveTo::create(d, {static_cast<float>(info.room_x), static_cast<float>(info.room_y)}),
        engine::CallFunc::create(guarded([this] { onNewCatMove(); }))));
    return d;
}

void CSceneMain::onNewCatMove() {
    engine::Node* room = getChildByTag(kTagRoom);
    if (!room) return;
    room->removeChildByTag(kTagArrivingCat);
    if (engine::Node* node = make_ani_room_cat(room, arriving_cat)) node->setLocalZOrder(arriving_cat);
    app->PlayCatEff(arriving_cat);
    // Reset last, because the lines above still need the index. From here on the coin check
    // includes this cat.
    arriving_cat = -1;
}

void CSceneMain::proc_normal() { state = kStateReady; }

void CSceneMain::proc_chk_quest() { openPopUp(kPopQuestComplete, 0); }

// --- Coin balloons ------------------------------------------------------------------

void CSceneMain::proc_cat_coin_check() {
    const int64_t now = engine::CalendarClock::get().nowSeconds();
    const S_PLACE_INFO& shown = place_table[static_cast<size_t>(show_place)];
    // Goes through the cats of all places, not just the shown one, so coins also gather where the
    // player is not looking.
    for (int cat = 0; cat < CAT_COUNT; ++cat) {
        // Passed over: cats not owned, the one still running in, which has no balloon node yet,
        // and those whose coin has not been collected.
        if (app->get_cat_list_lv(cat) <= 0 || cat == arriving_cat || app->coin_balloon[static_cast<size_t>(cat)]) {
            continue;
        }
        const int32_t k = app->draw_count;
        // Stops at the maximum instead of overflowing, which is undefined for a signed integer.
        app->draw_count = k == INT32_MAX ? k : k + 1;
        // Each draw gets its own seed: place 2, time 1000, cat 5 and count 40 give 1047, and cat 6
        // with count 41 gives 1049.
        Random::setSeed(static_cast<unsigned long long>(show_place) + static_cast<unsigned long long>(now) +
                        static_cast<unsigned long long>(cat) +
                        static_cast<unsigned long long>(static_cast<int64_t>(k)));
        const int r = Random::next();
        // The chance is a percentage: 30 lets remainders below 30 through.
        if (r % 100 < coin_chance[static_cast<size_t>(cat_table[cat].coin_class)]) {
            app->coin_balloon[static_cast<size_t>(cat)] = true;
            if (shown.first_cat <= cat && cat < shown.first_cat + shown.cat_count) makAniBallon(cat);
        }
    }
    draw->delay_and_callfunc(this, kCoinCheckPeriod, guarded([this] { proc_cat_coin_check(); }), false, 1.0f);
}

void CSceneMain::makAniBallon(int cat) {
    engine::Node* room = getChildByTag(kTagRoom);
    engine::Node* node = room ? room->getChildByTag(kTagCatFirst + cat) : nullptr;
    engine::Node* balloon = node ? node->getChildByTag(kTagBalloon) : nullptr;
    if (!balloon) return;
    // Shrunk to nothing before it is shown, so it grows in without flashing at full size.
    balloon->setScale(0);
    balloon->runAction(engine::Spawn::create(engine::Show::create(), engine::ScaleTo::create(0.25, 1.0f)));
}

// --- Touching the room --------------------------------------------------------------

int CSceneMain::_get_cat_coin(int x, int y) const {
    const S_PLACE_INFO& shown = place_table[static_cast<size_t>(show_place)];
    for (int cat = shown.first_cat; cat < shown.first_cat + shown.cat_count; ++cat) {
        const int cx = cat_table[cat].room_x, cy = cat_table[cat].room_y;
        if (cx - kSpotHalfWidth <= x && x <= cx + kSpotHalfWidth && cy < y && y <= cy + kSpotHeight) return cat;
    }
    return -1;
}

void CSceneMain::selAniBallon(int cat) {
    app->coin_balloon[static_cast<size_t>(cat)] = false;
    const int level = app->get_cat_list_lv(cat);
    // A level 3 cat pays 3 coins, and the least is 1. The coins are added and saved at once; the
    // flying coin is only show.
    const int gain = level > 1 ? level : 1;
    app->add_coin(gain);
    make_coin_move(cat);
    app->Save();
    engine::Node* room = getChildByTag(kTagRoom);
    engine::Node* node = room ? room->getChildByTag(kTagCatFirst + cat) : nullptr;
    if (engine::Node* balloon = node ? node->getChildByTag(kTagBalloon) : nullptr) balloon->setVisible(false);
    app->PlayEff(kSoundCoin, false);
}

void CSceneMain::make_coin_move(int cat) {
    const S_CAT_INFO& info = cat_table[static_cast<size_t>(cat)];
    const float x = static_cast<float>(info.room_x), y = static_cast<float>(info.room_y);
    engine::Sprite* coin = draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "mark.png"),
                                                         engine::Rect(312, 0, 156, 156), {x, y + 100},
                                                         ALIGN_CENTER, false, 0.3f);
    if (coin) {
        // The coin hangs on the layer, not the room, so it finishes its flight even if the place
        // changes. The coin box is refreshed when it lands.
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.05),
            engine::Spawn::create(engine::Show::create(), engine::MoveTo::create(0.5, {396, 932})),
            engine::Hide::create(), engine::CallFunc::create(guarded([this] { onCoinMove(); }))));
    }
    engine::Node* number = app->make_img_num(this, app->get_cat_list_lv(cat), static_cast<int>(x),
                                             static_cast<int>(y + 100), 1);
    if (number) {
        number->setAnchorPoint({0.5f, 0.5f});
        app->make_ani_img_num(number, 0.08f, 0.8f, {x, y + 120}, 0.5f);
    }
}

void CSceneMain::onCoinMove() {
    engine::Node* bar = getChildByTag(kTagTopBar);
    if (engine::Node* box = bar ? bar->getChildByTag(kTagCoinBox) : nullptr) app->update_coin_box(box, -1);
}

void CSceneMain::make_ani_quest_cat(int cat) {
    engine::Node* room = getChildByTag(kTagRoom);
    engine::Node* node = room ? room->getChildByTag(kTagCatFirst + cat) : nullptr;
    // A hidden cat means its quest action is already playing, so further taps do nothing until
    // onQuestAction shows it again.
    if (!node || !node->isVisible()) return;
    node->setVisible(false);
    const int quest = app->get_quest_index_by_cat(cat);
    const S_CAT_INFO& info = cat_table[static_cast<size_t>(cat)];
    engine::Sprite* actor = draw->makeDefaultSprite(room, static_cast<float>(info.room_x),
                                                    static_cast<float>(info.room_y), true, -1, -1);
    if (!actor) return;
    actor->setAnchorPoint({0.5f, 0});
    actor->setScale(0.5f);
    std::unique_ptr<engine::Animate> action = app->make_cat_quest_ani(quest);
    // Must come before the action is moved into the sequence below, which leaves the pointer
    // empty.
    CDraw::show_first_frame(actor, action.get());
    auto done = engine::CallFunc::create(guarded([this, actor, cat] { onQuestAction(actor, cat); }));
    if (action) {
        actor->runAction(engine::Sequence::create(std::move(action), std::move(done)));
    } else {
        // Without an action the callback still runs, so the cat is shown again and the actor
        // removed.
        actor->runAction(std::move(done));
    }
}

void CSceneMain::onQuestAction(engine::Node* actor, int cat) {
    engine::Node* room = getChildByTag(kTagRoom);
    if (engine::Node* node = room ? room->getChildByTag(kTagCatFirst + cat) : nullptr) node->setVisible(true);
    if (actor) actor->removeFromParent();
}

// --- Switching places -----------------------------------------------------------------

void CSceneMain::change_place_cursor(int right) {
    // Receives the arrow's button index, 0 for left and 1 for right. At either end the place stays
    // put and nothing is rebuilt.
    if (right == 1) {
        if (show_place + 1 < max_place) {
            ++show_place;
            change_place();
        } else {
            show_place = max_place - 1;
        }
    } else {
        if (show_place - 1 >= 0) {
            --show_place;
            change_place();
        } else {
            show_place = 0;
        }
    }
}

void CSceneMain::change_place() {
    // Switching during a run-in drops the arrival: the runner goes with the old room, and the cat
    // simply stands there next time.
    arriving_cat = -1;
    // The room goes with every sprite of the place, so the texture cache can let
    // that place's pictures go while another is shown.
    removeChildByTag(kTagRoom);
    // This popup offers the place being left, so it goes before make_cat_place may open one for
    // the new place. popup_open is worked out again because another popup may still be open.
    if (getChildByTag(kTagPurchasePopup)) {
        removeChildByTag(kTagPurchasePopup);
        popup_open = hasOpenPopup();
    }
    engine::Node* room = app->set_main_place(this, show_place);
    if (room) {
        room->setLocalZOrder(-2);
        room->setTag(kTagRoom);
    }
    make_cat_place(show_place);
    _set_share_button(app->isOpenPlace(show_place));
    update_top_bar(show_place);
    update_main_button(show_place);
    update_arrow(show_place);
    prefetch_neighbour_places();
}

void CSceneMain::prefetch_neighbour_places() {
    constexpr float kIdleBeforePrefetch = 1.0f;
    // Kept by value, so the delayed call can tell whether the player has moved on since.
    const int around = show_place;
    auto prefetch = guarded([this, around] {
        if (show_place != around) return;  // switched again meanwhile: that switch asks for its own
        for (int place : {around + 1, around - 1}) {
            if (place < 0 || place >= max_place || !isPlaceIndex(place)) continue;
            app->prefetch_room(place);
        }
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(kIdleBeforePrefetch),
                                       engine::CallFunc::create(std::move(prefetch))));
}

void CSceneMain::open_place() {
    // max_place already counts the bought place by now. The room is rebuilt with its cats first,
    // and only then made ready.
    change_place();
    state = kStateReady;
}
