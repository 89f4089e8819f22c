// The general popup's rules: creation, the buttons by kind, the video result of
// the coin-shortage question, the review rating and closing. The panels are in
// CLayerPopMenuLayout.cpp.
#include "game/rooms/CLayerPopMenu.h"

#include <cstdio>

#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/PPlatformAddon.h"
#include "game/ui/CDraw.h"

namespace {

constexpr float kCloseDelay = 0.3f;
constexpr int kPopupSound = 2;
constexpr int kVideoReward = 1;  // the rewarded video of the quiz

}  // namespace

void CLayerPopMenu::describeMembers(MemberWriter& out) const {
    out.add("kind", kind);
    out.add("value", value);
}

// --- Creation ------------------------------------------------------------------

bool CLayerPopMenu::init() {
    if (!CZuLayer::init()) return false;
    popup_node = nullptr;
    kind = app->popup_type;
    value = app->popup_value;
    clearMenu(menu);
    state = STATE_OPENING;
    // A kind outside the table, or a quest popup without a quest, has nothing to show.
    if (kind < 0 || kind >= KIND_COUNT) return false;
    if (row().layout == LAYOUT_QUEST && !isQuestIndex(value)) return false;

    // Every touch is the popup's from the moment it exists, also while it opens and
    // closes: a quick double tap must not reach a question under it.
    registerListeners(kTouchClaimAll);
    draw->make_blind(this, 0, 0, 540, 960, engine::Color4F{0, 0, 0, 0.8f});
    app->PlayEff(kPopupSound, false);
    switch (row().layout) {
        case LAYOUT_SMALL: init_sprite_pop_small(); break;
        case LAYOUT_QUEST: init_sprite_pop_quest(); break;
        default: init_sprite_pop(); break;
    }
    app->make_open_ani_pop(popup_node, guarded([this] { openDone(); }));
    return true;
}

void CLayerPopMenu::openDone() {
    start_ani();
    state = STATE_READY;
}

// --- Input ---------------------------------------------------------------------

bool CLayerPopMenu::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

void CLayerPopMenu::onTouchEnded(engine::Touch*) {
    const int index = menuTouchEnded(menu);
    switch (index) {
        case 0:
        case 1: selectAction(index); break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: selectReview(index); break;
        default: break;
    }
}

void CLayerPopMenu::onBack() {
    app->PlayDefaultButton();
    state = STATE_CLOSING;
    next = RESULT_BACK;
    Move_Next();
}

void CLayerPopMenu::selectAction(int index) {
    switch (kind) {
        case KIND_COINS_SHORT:
            if (index == 0) {
                state = STATE_VIDEO;
                beginWait(PlatformWait::Video);
                PPlatformAddon::ShowVideoAD(kVideoReward);
            } else {
                closeWith(1);
            }
            break;
        case KIND_REVIEW:
            if (index == 1) closeWith(RESULT_BACK);
            break;
        case KIND_QUIT: closeWith(index == 0 ? 0 : RESULT_QUIT); break;
        case KIND_QUEST:
            if (index == 0)
                make_toast_quest();
            else
                closeWith(1);
            break;
        default: closeWith(index == 0 ? 0 : 1); break;
    }
}

void CLayerPopMenu::closeWith(int result) {
    next = result;
    state = STATE_CLOSING;
    draw->delay_and_callfunc(this, kCloseDelay, guarded([this] { Move_Next(); }), false, 0.0f);
}

void CLayerPopMenu::make_toast_quest() {
    const S_QUEST_INFO& quest = quest_table[static_cast<size_t>(value)];
    char text[96];
    std::snprintf(text, sizeof text, "냥이 %d마리를 더 초대하세요!", quest.goal - app->get_cat_count(quest.place));
    app->showImgToast(this, text, 260, 1.6f, 0.0f);
}

// --- The video result ------------------------------------------------------------

void CLayerPopMenu::onSendIntValue(int v) {
    if (state != STATE_VIDEO) {
        dropValue(v);
        return;
    }
    if (!takeAnswer(PlatformWait::Video, v)) return;
    app->playBGM(0);  // the video stopped the music
    if (v < 0) {
        state = STATE_READY;
        return;
    }
    if (v == 0 && kind == KIND_COINS_SHORT) {
        closeWith(RESULT_VIDEO_DONE);
        return;
    }
    app->setToast(v, kind);
    state = STATE_READY;  // open for another try
}

// --- The review rating ---------------------------------------------------------------

void CLayerPopMenu::selectReview(int index) {
    state = STATE_CLOSING;
    const int stars = index - 1;
    selectReviewStars(stars);
    const float shown = 0.1f * static_cast<float>(stars);
    // The request is never shown again, whatever the rating.
    app->review_step() = -1;
    app->Save();
    if (stars == 5) {
        draw->delay_and_callfunc(this, shown + 0.5f, guarded([this] { Move_Review(); }), false, 0.0f);
    } else {
        next = index;
        draw->delay_and_callfunc(this, shown + 1.0f, guarded([this] { Move_Next(); }), false, 0.0f);
    }
}

void CLayerPopMenu::Move_Review() {
    PPlatformAddon::CallMarketBrowser();
    state = STATE_CLOSING;
    next = RESULT_BACK;
    draw->delay_and_callfunc(this, 0.5f, guarded([this] { Move_Next(); }), false, 0.0f);
}

// --- Closing ---------------------------------------------------------------------

void CLayerPopMenu::Move_Next() { closePopup(STATE_CLOSED); }
