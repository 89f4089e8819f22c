// The general popup's rules: creation, the buttons by kind, the video result of
// the coin-shortage question, the review rating and closing. The panels are in
// CLayerPopMenuLayout.cpp.
#include "game/rooms/CLayerPopMenu.h"

#include <cstdio>

#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"

namespace {

constexpr float kCloseDelay = 0.3f;
constexpr int kVideoReward = 1;  // the rewarded video of the quiz

}  // namespace

void CLayerPopMenu::describeMembers(MemberWriter& out) const {
    out.add("kind", kind);
    out.add("value", value);
}

// --- Creation ------------------------------------------------------------------

CLayerPopMenu* CLayerPopMenu::open(CZuLayer* opener, int tag, int kind, std::optional<int> value,
                                  std::optional<int> cat) {
    AppManager* app = AppManager::GetInstance();
    app->popup_type = kind;
    if (value) app->popup_value = *value;
    if (cat) app->popup_cat = *cat;
    return OpenPopup<CLayerPopMenu>(opener, tag);
}

bool CLayerPopMenu::init() {
    if (!CZuLayer::init()) return false;
    popup_node = nullptr;
    kind = app->popup_type;
    value = app->popup_value;
    clearMenu(menu);
    state = kStateOpening;
    // A kind outside the table, or a quest popup without a quest, has nothing to show.
    if (kind < 0 || kind >= kKindCount) return false;
    if (row().layout == kLayoutQuest && !isQuestIndex(value)) return false;

    // Every touch is the popup's from the moment it exists, also while it opens and
    // closes: a quick double tap must not reach a question under it.
    registerListeners(kTouchClaimAll);
    draw->make_blind(this, 0, 0, 540, 960, engine::Color4F{0, 0, 0, 0.8f});
    app->PlayEff(kSoundPopup, false);
    switch (row().layout) {
        case kLayoutSmall: init_sprite_pop_small(); break;
        case kLayoutQuest: init_sprite_pop_quest(); break;
        default: init_sprite_pop(); break;
    }
    app->make_open_ani_pop(popup_node, guarded([this] { openDone(); }));
    return true;
}

void CLayerPopMenu::openDone() {
    start_ani();
    state = kStateReady;
}

// --- Input ---------------------------------------------------------------------

bool CLayerPopMenu::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

// The index is the place a button took when its layout was built: 0 and 1 are the action buttons,
// 2 to 6 the review's stars.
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
    state = kStateClosing;
    next = kResultBack;
    Move_Next();
}

void CLayerPopMenu::selectAction(int index) {
    switch (kind) {
        case kKindCoinsShort:
            if (index == 0) {
                state = kStateVideo;
                beginWait(PlatformWait::Video);
                PPlatformAddon::ShowVideoAD(kVideoReward);
            } else {
                closeWith(kResultSecond);
            }
            break;
        case kKindReview:
            if (index == 1) closeWith(kResultBack);
            break;
        case kKindQuit: closeWith(index == 0 ? kResultFirst : kResultQuit); break;
        case kKindQuest:
            if (index == 0)
                make_toast_quest();
            else
                closeWith(kResultSecond);
            break;
        default: closeWith(index == 0 ? kResultFirst : kResultSecond); break;
    }
}

void CLayerPopMenu::closeWith(int result) {
    next = result;
    state = kStateClosing;
    draw->delay_and_callfunc(this, kCloseDelay, guarded([this] { Move_Next(); }), false, 0.0f);
}

void CLayerPopMenu::make_toast_quest() {
    const S_QUEST_INFO& quest = quest_table[static_cast<size_t>(value)];
    char text[96];
    // With a goal of 10 and 7 cats in the quest's place, the toast asks for 3 more.
    std::snprintf(text, sizeof text, "냥이 %d마리를 더 초대하세요!", quest.goal - app->get_cat_count(quest.place));
    app->showImgToast(this, text, 260, 1.6f, 0.0f);
}

// --- The video result ------------------------------------------------------------

void CLayerPopMenu::onSendIntValue(int v) {
    if (state != kStateVideo) {
        dropValue(v);
        return;
    }
    if (!takeAnswer(PlatformWait::Video, v)) return;
    app->playBGM(kSoundMusic);  // the video stopped the music
    if (v < 0) {
        state = kStateReady;
        return;
    }
    if (v == 0 && kind == kKindCoinsShort) {
        closeWith(kResultVideoDone);
        return;
    }
    app->setToast(v, kind);
    state = kStateReady;  // open for another try
}

// --- The review rating ---------------------------------------------------------------

void CLayerPopMenu::selectReview(int index) {
    state = kStateClosing;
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
    state = kStateClosing;
    next = kResultBack;
    draw->delay_and_callfunc(this, 0.5f, guarded([this] { Move_Next(); }), false, 0.0f);
}

// --- Closing ---------------------------------------------------------------------

void CLayerPopMenu::Move_Next() { closePopup(kStateClosed); }
