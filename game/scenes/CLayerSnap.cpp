#include "game/scenes/CLayerSnap.h"

#include <array>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/core/Navigation.h"
#include "game/platform/PPlatformAddon.h"
#include "game/ui/CDraw.h"

namespace {
constexpr int kSmallPopup = 0;

// Button kinds of "pop_btn.png".
constexpr int kButtonClose = 0;
constexpr int kButtonCancel = 5;
constexpr int kButtonConfirmSave = 6;
constexpr int kButtonConfirmLoad = 7;
constexpr int kButtonEndApp = 8;
constexpr int kNoButton = -1;

// One page's content: first is the button that onTouchEnded receives as 0, second the one it
// receives as 1.
struct SnapPage {
    const char* message;  // null: the label is hidden
    int first;
    int second;
};

// The page number is the index, so the rows must stay in the order of the kPage constants. A
// surplus row does not compile, but a missing one would silently become an empty page with button
// kind 0.
constexpr std::array<SnapPage, CLayerSnap::kPageCount> kPages = {{
    {"게임데이터를\n서버에 저장하겠냐옹?", kButtonConfirmSave, kButtonCancel},    // 0 save asked for
    {"게임데이터를\n서버에서 불러오겠냐옹?", kButtonConfirmLoad, kButtonCancel},  // 1 load asked for
    {"게임데이터를 저장했다옹!", kButtonClose, kNoButton},                         // 2 saved
    {"잠시 후 다시 시도해달라옹.", kButtonClose, kNoButton},                       // 3 save failed
    {"불러오기 성공!\n\t앱을 다시 실행하면 적용된다옹!\t", kButtonEndApp, kNoButton},  // 4 loaded
    {"잠시 후 다시 시도해달라옹.", kButtonClose, kNoButton},                       // 5 load failed
    {"서버에 저장된\n게임데이터가 없습니다.", kButtonClose, kNoButton},            // 6 nothing on the server
    {nullptr, kNoButton, kNoButton},                                               // 7 waiting: the spinner
}};

constexpr float kStepDelay = 0.5f;

}  // namespace

bool CLayerSnap::init() {
    if (!CZuLayer::init()) return false;
    page = 0;
    popup_node = nullptr;
    // The caller chooses the page through popup_type; a number outside the table is caught in
    // updatePopup.
    page = app->popup_type;
    clearMenu(menu);
    // Every touch is the popup's, so nothing reaches the screen behind.
    registerListeners(kTouchClaimAll);
    // Holds until the opening animation calls onProcNormal; applyOutcome also reads it to tell an
    // early kCodeNotRun from a later one.
    state = kStateOpening;

    draw->GetTexture(kMenuDir, "s_pop_back.png");
    popup_node = app->make_sprite_pop_default(this, kSmallPopup, 0, 0);
    if (popup_node) {
        // The text given here is only a filler, replaced or hidden by updatePopup before init
        // returns.
        if (engine::Label* text = draw->DrawText(popup_node, "text", 224, 206, kFont, 24, kBlack, ALIGN_CENTER)) {
            text->setTag(kTagText);
            text->setDimensions(380, 150);
            text->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        }
    }
    // Filled before the opening animation starts, so the window grows with its message and buttons
    // already in it.
    updatePopup();
    app->make_open_ani_pop(popup_node, guarded([this] { onProcNormal(); }));
    return true;
}

void CLayerSnap::onProcNormal() { state = kStateReady; }

void CLayerSnap::updatePopup() {
    // The old button nodes must leave the popup before clearMenu empties the list through which
    // they are found.
    for (int i = 0; i < menu.button_count && i < 20; ++i) {
        if (engine::Node* node = menu.buttons[i].node) node->removeFromParent();
    }
    clearMenu(menu);
    if (!popup_node) return;
    const bool known = page >= 0 && page < kPageCount;
    // An unknown page turns into one with no message and no buttons instead of reading past the
    // table.
    const SnapPage shown = known ? kPages[static_cast<size_t>(page)] : SnapPage{nullptr, kNoButton, kNoButton};
    if (auto* text = dynamic_cast<engine::Label*>(popup_node->getChildByTag(kTagText))) {
        text->setVisible(shown.message != nullptr);
        if (shown.message) text->setString(shown.message);
    }
    // The waiting page adds no buttons and the menu was just cleared, so there is nothing to press
    // while a request runs.
    if (page != kPageWaiting) {
        app->make_popup_button(popup_node, menu, shown.first, shown.second, kSmallPopup);
        return;
    }
    engine::Sprite* spinner = draw->createSpriteWithTexture(popup_node, draw->GetTexture(kMenuDir, "loading.png"),
                                                            engine::Rect(0, 0, 120, 120), ALIGN_CENTER, kTagSpinner,
                                                            -999, true, 1.0f);
    if (spinner) {
        spinner->setPosition(224, 170);
        // Half a turn in 0.7 s, so a full turn takes 1.4 s.
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.7, 180.0f)));
    }
}

void CLayerSnap::proc_save() {
    page = kPageWaiting;
    updatePopup();
    sendRequest(kRequestSave);
}

void CLayerSnap::sendRequest(int32_t request) {
    pending_request = request;
    beginWait(requestWait());
    if (request == kRequestSave)
        PPlatformAddon::googleSave();
    else
        PPlatformAddon::googleLoad();
}

PlatformWait CLayerSnap::requestWait() const {
    switch (pending_request) {
        case kRequestSave: return PlatformWait::CloudSave;
        case kRequestLoad: return PlatformWait::CloudLoad;
        default: return PlatformWait::None;
    }
}

bool CLayerSnap::answersRequest(int value) const {
    switch (value) {
        case kCodeNotRun: return pending_request != kRequestNone;
        case kCodeSaved:
        case kCodeSaveFailed: return pending_request == kRequestSave;
        case kCodeLoaded:
        case kCodeLoadFailed:
        case kCodeNothingSaved: return pending_request == kRequestLoad;
        default: return false;
    }
}

void CLayerSnap::onChangePop() {
    state = kStateReady;
    if (popup_node) {
        // updatePopup removes only the menu's buttons, so the spinner has to go here. If the page
        // is still the waiting one, a new spinner replaces it and two never overlap.
        if (engine::Node* spinner = popup_node->getChildByTag(kTagSpinner)) {
            spinner->stopAllActions();
            spinner->removeFromParent();
        }
    }
    updatePopup();
}

void CLayerSnap::onRebootApp() { engine::Director::get().end(); }

void CLayerSnap::remove_snap() { closePopup(kStateClosing); }

// --- Input ---------------------------------------------------------------------------

bool CLayerSnap::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

void CLayerSnap::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case 0:
            switch (page) {
                case kPageAskSave:
                    state = kStateSaveConfirmed;
                    // The save time is recorded on confirmation, half a second before the request
                    // is sent; save_time_set remembers that there is something to undo if the save
                    // fails.
                    app->set_google_save_time();
                    save_time_set = true;
                    draw->delay_and_callfunc(this, kStepDelay, guarded([this] { proc_save(); }), false, 1.0f);
                    break;
                case kPageAskLoad:
                    state = kStateLoadRequested;
                    // Loading shows the waiting page and sends its request at once, without the
                    // delay a save has.
                    page = kPageWaiting;
                    updatePopup();
                    sendRequest(kRequestLoad);
                    break;
                case kPageLoaded:
                    state = kStateEnding;
                    // The loaded game applies only at the next start, so this button ends the app
                    // instead of closing the popup.
                    draw->delay_and_callfunc(this, kStepDelay, guarded([this] { onRebootApp(); }), false, 1.0f);
                    break;
                // The result pages other than a successful load have a single close button, which
                // ends up here.
                default:
                    remove_snap();
                    break;
            }
            break;
        case 1:  // cancel
            remove_snap();
            break;
    }
}

void CLayerSnap::onBack() {
    if (page == kPageLoaded) return;
    app->PlayDefaultButton();
    remove_snap();
}

void CLayerSnap::onWaitTimedOut(const PlatformWaitRow& row) {
    // The bridge forgets the request's answer from now on, whenever it comes.
    app->cloud_requests.timedOut(row.wait == PlatformWait::CloudSave ? CloudRequests::Kind::Save
                                                                     : CloudRequests::Kind::Load);
    CZuLayer::onWaitTimedOut(row);
}

void CLayerSnap::showLoadedPage() {
    stopAllActions();
    if (waiting() != PlatformWait::None) takeAnswer(waiting(), kCodeLoaded);  // ends the wait and its timer
    pending_request = kRequestNone;
    page = kPageLoaded;
    onChangePop();
}

void CLayerSnap::ShowLoadedGame() {
    engine::Director& director = engine::Director::get();
    CZuLayer* screen = GetMainLayer();
    if (!screen || director.hasPendingScene()) return;  // the next screen shows it
    CLayerSnap* snap = nullptr;
    for (const auto& child : screen->getChildren()) {
        if (auto* s = dynamic_cast<CLayerSnap*>(child.get())) snap = s;
    }
    if (snap && snap->page == kPageLoaded) return;
    screen->freeze(snap);
    if (snap) {
        // The popup that asked (or one on its outcome page): it turns to the loaded
        // page, and only it takes input from now on.
        snap->showLoadedPage();
        return;
    }
    AppManager::GetInstance()->popup_type = kPageLoaded;
    OpenPopup<CLayerSnap>(screen, kTagLoadedPage);
}

// --- Outcome of a request ----------------------------------------------------------------

// Only an answer to the request out now is taken, once: on the confirmation pages
// and after the answer (or the time-out, which answers failure) every value is
// dropped, so a stray one can neither start an upload nor replace the local game.
void CLayerSnap::onSendIntValue(int value) {
    if (!answersRequest(value)) {
        dropValue(value);
        return;
    }
    if (!takeAnswer(requestWait(), value)) return;
    applyOutcome(value);
}

void CLayerSnap::applyOutcome(int value) {
    bool outcome = true;
    switch (value) {
        case kCodeSaved:
            page = kPageSaved;
            break;
        case kCodeSaveFailed:
            page = kPageSaveFailed;
            undoSaveTime();
            break;
        case kCodeLoaded:
            page = kPageLoaded;
            // From here the file on disk is the loaded game: nothing that comes later
            // (a stray value, a native, the window closing) may write the old record
            // in memory over it before the next start.
            app->shutSaveGate("a cloud save was loaded; it applies at the next start");
            break;
        case kCodeLoadFailed:
            page = kPageLoadFailed;
            break;
        case kCodeNothingSaved:
            page = kPageNothingSaved;
            break;
        case kCodeNotRun:
            // The request did not run: ask again for the same one.
            if (pending_request == kRequestSave) {
                page = kPageAskSave;
                undoSaveTime();
            } else {
                page = kPageAskLoad;
            }
            break;
        default:
            outcome = false;
            break;
    }
    if (outcome) pending_request = kRequestNone;
    draw->delay_and_callfunc(this, kStepDelay, guarded([this] { onChangePop(); }), false, 1.0f);
}

void CLayerSnap::undoSaveTime() {
    // The time to go back to is the one from before this popup's own save; a popup
    // that stored none (a load, or a failure before any confirmation) would put a
    // stale or zero time in its place.
    if (!save_time_set) return;
    // Cleared before the reset, so one recorded save is undone at most once.
    save_time_set = false;
    app->reset_google_save_time();
}

void CLayerSnap::describeMembers(MemberWriter& out) const {
    out.add("page", page);
    out.add("pending_request", pending_request);
}
