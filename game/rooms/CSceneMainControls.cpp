// The main room's controls in use: the eight touch buttons, the back key, the
// popups it opens and what their results do, the platform values of the share,
// and leaving by `next`.
#include <optional>

#include "engine/director/Director.h"
#include "game/core/AppManager.h"
#include "game/platform/MessageCodes.h"
#include "game/platform/PPlatformAddon.h"
#include "game/rooms/CLayerPopMenu.h"
#include "game/rooms/CLayerSmall.h"
#include "game/rooms/CSceneMain.h"
#include "game/ui/CDraw.h"

namespace {

// One request of openPopUp: the kind it sets (-1 keeps popup_type), its tag, and
// the state the room is in while it is open.
struct PopupRequest {
    int type;
    int kind;
    int tag;
    int state;
};
constexpr PopupRequest kPopupRequests[] = {
    {CSceneMain::kPopQuit, CLayerPopMenu::kKindQuit, CSceneMain::kTagQuitPopup, CSceneMain::kStateQuitPopup},
    {CSceneMain::kPopWelcome, CLayerPopMenu::kKindWelcome, CSceneMain::kTagWelcomePopup, CSceneMain::kStateWelcomePopup},
    {CSceneMain::kPopReview, CLayerPopMenu::kKindReview, CSceneMain::kTagReviewPopup, CSceneMain::kStateReviewPopup},
    {CSceneMain::kPopThanks, CLayerPopMenu::kKindThanks, CSceneMain::kTagThanksPopup, CSceneMain::kStateThanksPopup},
    {CSceneMain::kPopPurchase, -1, CSceneMain::kTagPurchasePopup, CSceneMain::kStateReady},
    {CSceneMain::kPopQuestComplete, CLayerPopMenu::kKindQuestComplete, CSceneMain::kTagQuestCompletePopup,
     CSceneMain::kStateQuestCompletePopup},
};

}  // namespace

// --- Touches --------------------------------------------------------------------------

int CSceneMain::unavailableButtons() const {
    int mask = 0;
    if (!app->isOpenPlace(show_place)) mask |= 1 << kButtonMain;
    if (quest_index < 0 || quest_table[static_cast<size_t>(quest_index)].place != show_place) {
        mask |= 1 << kButtonQuestBubble;
    }
    if (!share_enabled) mask |= 1 << kButtonShare;
    return mask;
}

bool CSceneMain::onTouchBegan(engine::Touch* touch) {
    int skip = unavailableButtons();
    if (isReady()) {
        const engine::Vec2 p = touch->getLocation();
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        // The room area counts only over a cat's spot, and is tested only when no
        // button before it took the point.
        const bool roomReached = hitTest(menu, x, y, skip | (1 << kButtonRoom)) < 0 &&
                                 hitTest(menu, x, y, skip) == kButtonRoom;
        if (roomReached) touched_cat = _get_cat_coin(x, y);
        if (!roomReached || touched_cat < 0) skip |= 1 << kButtonRoom;
    }
    return menuTouchBegan(menu, touch, skip);
}

void CSceneMain::onTouchEnded(engine::Touch*) {
    const int button = menuTouchEnded(menu);
    switch (button) {
        case kButtonLeftArrow:
        case kButtonRightArrow:
            change_place_cursor(button);
            break;
        case kButtonMain:
        case kButtonBook:
        case kButtonOption:
            // The button's index is the edge it leaves by.
            static_assert(kButtonMain == kNextSearch && kButtonBook == kNextBook && kButtonOption == kNextOption);
            next = button;
            state = kStateLeaving;
            draw->delay_and_callfunc(this, 0.3f, guarded([this] { Move_Next(); }), false, 1.0f);
            break;
        case kButtonQuestBubble:
            open_quest_pop();
            break;
        case kButtonShare:
            state = kStateSharing;
            if (PPlatformAddon::isCapturePermission()) {
                app->makeCaptureScreen(this, guarded([this](bool ok, const std::string& path) {
                                           afterCaptured(ok, path);
                                       }));
            } else {
                beginWait(PlatformWait::CapturePermission);
                PPlatformAddon::setCapturePermission();
            }
            break;
        case kButtonRoom: {
            const int cat = touched_cat;
            if (cat < 0) break;
            if (app->coin_balloon[static_cast<size_t>(cat)]) selAniBallon(cat);
            app->PlayCatEff(cat);
            if (app->isCatQuestClear(cat)) make_ani_quest_cat(cat);
            break;
        }
        default:
            break;
    }
}

// The purchase popup consumes the back key itself while it is ready.
void CSceneMain::onBack() {
    app->PlayDefaultButton();
    openPopUp(kPopQuit, 0);
}

// --- Sharing ----------------------------------------------------------------------------

void CSceneMain::afterCaptured(bool ok, const std::string& path) {
    if (!ok) {
        state = kStateReady;
        return;
    }
    app->makeCameraAction(this, path);
    draw->delay_and_callfunc(this, 0.6f, guarded([this] { onEndShare(); }), false, 1.0f);
}

void CSceneMain::onEndShare() { state = kStateReady; }

// Only the share's question for the capture permission waits for a value, and only
// for its first answer: a repeated grant must not capture twice, and a value under
// a popup must not make the room ready beneath it.
void CSceneMain::onSendIntValue(int value) {
    if (state != kStateSharing) {
        dropValue(value);
        return;
    }
    if (!takeAnswer(PlatformWait::CapturePermission, value)) return;
    if (value == kCaptureGranted) {
        app->makeCaptureScreen(this, guarded([this](bool ok, const std::string& path) { afterCaptured(ok, path); }));
        return;
    }
    state = kStateReady;
}

// --- Popups -------------------------------------------------------------------------------

void CSceneMain::openPopUp(int type, int /*arg*/) {
    app->hideBannerAD();
    const PopupRequest* request = nullptr;
    for (const PopupRequest& r : kPopupRequests) {
        if (r.type == type) request = &r;
    }
    if (!request) return;
    CZuLayer* popup = nullptr;
    if (type == kPopPurchase) {
        app->popup_value = show_place;
        popup = OpenPopup<CLayerSmall>(this, request->tag);
    } else {
        const std::optional<int> quest =
            type == kPopQuestComplete ? std::optional<int>(app->pending_quest()) : std::nullopt;
        popup = CLayerPopMenu::open(this, request->tag, request->kind, quest);
    }
    // A popup that could not be made leaves the room as it was. The purchase popup
    // keeps a ready room ready; opened while the room is still building, it must not
    // make it ready early: the entry's own end would then make it ready again under
    // the quit question that the back key opened meanwhile.
    const bool keepsState = type == kPopPurchase && state != kStateReady;
    if (popup && !keepsState) state = request->state;
}

void CSceneMain::open_quest_pop() {
    app->hideBannerAD();
    engine::Node* bubble = getChildByTag(kTagQuestBubble);
    if (bubble) {
        bubble->setVisible(false);
        if (engine::Node* mark = bubble->getChildByTag(kTagQuestNew)) mark->setVisible(false);
    }
    app->set_quest_new_off(quest_index);
    if (CLayerPopMenu::open(this, kTagQuestPopup, CLayerPopMenu::kKindQuest, quest_index)) {
        state = kStateQuestPopup;
    } else if (bubble) {
        bubble->setVisible(true);
    }
}

void CSceneMain::onClosePopupValue(int result) {
    if (result == CLayerSmall::kResultBought) {
        app->set_buy_place(show_place);
        max_place = app->get_max_place();
        draw->delay_and_callfunc(this, 0.1f, guarded([this] { open_place(); }), false, 1.0f);
        state = kStatePlaceBought;
        return;
    }
    switch (state) {
        case kStateQuitPopup:
            if (result == CLayerPopMenu::kResultQuit) {
                engine::Director::get().end();
            } else {
                state = kStateReady;
            }
            break;
        case kStateWelcomePopup:
            proc_game_review();
            break;
        case kStateReviewPopup:
            if (result == CLayerPopMenu::kResultBack) {
                _start_ani();
            } else {
                openPopUp(kPopThanks, 0);
            }
            break;
        case kStateThanksPopup:
            _start_ani();
            break;
        case kStateQuestPopup:
            if (engine::Node* bubble = getChildByTag(kTagQuestBubble)) bubble->setVisible(true);
            state = kStateReady;
            break;
        case kStateQuestCompletePopup:
            state = kStateLeaving;
            next = kNextReward;
            Move_Next();
            break;
        default:
            state = kStateReady;
            break;
    }
}

// --- Leaving --------------------------------------------------------------------------------

void CSceneMain::Move_Next() {
    switch (next) {
        case kNextSearch:
            app->main_quest_cat = -1;
            app->main_new_cat = -1;
            app->cur_place() = show_place;
            app->Save();
            break;
        case kNextBook:
        case kNextOption:
        case kNextReward:
            app->main_return_place = show_place;
            break;
        default:
            break;
    }
    leaveScreen(kStateLeaving);
}

void CSceneMain::describeMembers(MemberWriter& out) const {
    out.add("show_place", show_place);
    out.add("arriving_cat", arriving_cat);
    out.add("touched_cat", touched_cat);
    out.add("max_place", max_place);
    out.add("quest_index", quest_index);
    out.add("share_enabled", share_enabled ? 1 : 0);
}
