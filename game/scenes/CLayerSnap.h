#pragma once
// The cloud save popup: asks, sends the save or load request to the platform,
// waits with a spinner, shows the outcome; after a load it offers to end the
// application, because the loaded save applies only from the next start.
#include <cstdint>

#include "game/core/CZuLayer.h"
#include "game/platform/MessageCodes.h"

namespace engine {
class Sprite;
}

class CLayerSnap : public CZuLayer {
public:
    // Pages.
    static constexpr int32_t kPageAskSave = 0;
    static constexpr int32_t kPageAskLoad = 1;
    static constexpr int32_t kPageSaved = 2;
    static constexpr int32_t kPageSaveFailed = 3;
    static constexpr int32_t kPageLoaded = 4;
    static constexpr int32_t kPageLoadFailed = 5;
    static constexpr int32_t kPageNothingSaved = 6;
    static constexpr int32_t kPageWaiting = 7;
    static constexpr int32_t kPageCount = 8;

    // States.
    static constexpr int32_t kStateOpening = 0;
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateEnding = 2;
    static constexpr int32_t kStateClosing = 3;
    static constexpr int32_t kStateSaveConfirmed = 10;
    static constexpr int32_t kStateLoadRequested = 11;

    // The tag of the loaded page opened over a screen other than the options.
    static constexpr int kTagLoadedPage = 6505;

    // Tags on the frame.
    static constexpr int kTagText = 1;
    static constexpr int kTagSpinner = 2;

    // What the platform answers.
    static constexpr int kCodeSaved = kCloudSaved;
    static constexpr int kCodeSaveFailed = kCloudSaveFailed;
    static constexpr int kCodeLoaded = kCloudLoaded;
    static constexpr int kCodeLoadFailed = kCloudLoadFailed;
    static constexpr int kCodeNothingSaved = kCloudNothingSaved;
    static constexpr int kCodeNotRun = kCloudNotRun;

    // The request waiting for its answer.
    static constexpr int32_t kRequestNone = 0;
    static constexpr int32_t kRequestSave = 1;
    static constexpr int32_t kRequestLoad = 2;

    // Shows the loaded page over the screen in front, which stops where it is: on
    // the cloud popup already there (whatever its page), else on a new one. With no
    // screen up (a fade, a replacement under way) the next screen shows it.
    static void ShowLoadedGame();

    const char* className() const override { return "CLayerSnap"; }
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onSendIntValue(int value) override;
    int popupKind() const override { return page; }
    void describeMembers(MemberWriter& out) const override;

    // The popup frame; the label, the buttons and the spinner are its children.
    engine::Sprite* popup_node = nullptr;
    // The page shown.
    int32_t page = 0;
    // The request sent and not answered yet (its time-out answers failure).
    int32_t pending_request = kRequestNone;
    // This popup stored a new cloud save time, so a failure may put the old one back.
    bool save_time_set = false;

protected:
    // On the loaded page the back key is taken and does nothing: the player must
    // end the application with the button.
    void onBack() override;
    void onWaitTimedOut(const PlatformWaitRow& row) override;

private:
    void onProcNormal();
    void updatePopup();
    void proc_save();
    void onChangePop();
    void onRebootApp();
    // Turns this popup to the loaded page at once, whatever it showed or waited for.
    void showLoadedPage();
    void remove_snap();
    // Sends a request with its time-out.
    void sendRequest(int32_t request);
    PlatformWait requestWait() const;
    // Whether `value` is an answer of the kind the request out now expects.
    bool answersRequest(int value) const;
    // The outcome table; `value` from the platform or from the time-out.
    void applyOutcome(int value);
    // Puts back the cloud save time this popup stored, if it stored one.
    void undoSaveTime();

    S_SELECT_MENU menu{};
};
