#include "game/scenes/CSceneAD.h"

#include "game/core/AppManager.h"
#include "game/platform/PPlatformAddon.h"
#include "game/ui/CDraw.h"

bool CSceneAD::init() {
    if (!CZuLayer::init()) return false;
    Init_Var();
    draw->make_blind(this, 0, 0, 540, 960, {0, 0, 0, 1});
    // The room comes next without a fade: decoded while the advertisement shows,
    // so its first frame does not decode it.
    app->prefetch_room(app->curPlaceIndex());
    state = kStateCreated;
    return true;
}

void CSceneAD::onEnterTransitionDidFinish() {
    CZuLayer::onEnterTransitionDidFinish();
    beginWait(PlatformWait::Advertisement);
    PPlatformAddon::ShowADFront();
}

// Whatever the advertisement reports (closed, failed, none to show), the player
// goes on, once: a second report is dropped. With no report at all the wait's
// time-out goes on as if the advertisement had closed.
void CSceneAD::onSendIntValue(int value) {
    if (!takeAnswer(PlatformWait::Advertisement, value)) return;
    draw->delay_and_callfunc(this, 0.1f, guarded([this] { Move_Next(); }), false, 0);
}

void CSceneAD::Move_Next() { leaveScreen(kStateLeaving); }
