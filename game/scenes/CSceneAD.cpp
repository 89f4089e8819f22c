#include "game/scenes/CSceneAD.h"

#include "game/platform/PPlatformAddon.h"
#include "game/ui/CDraw.h"

bool CSceneAD::init() {
    if (!CZuLayer::init()) return false;
    Init_Var();
    draw->make_blind(this, 0, 0, 540, 960, {0, 0, 0, 1});
    state = kStateCreated;
    return true;
}

void CSceneAD::onEnterTransitionDidFinish() {
    CZuLayer::onEnterTransitionDidFinish();
    PPlatformAddon::ShowADFront();
}

// Whatever the advertisement reports (closed, failed, none to show), the player
// goes on; a second report within the 0.1 s is cut off by the first departure,
// which stops this layer's actions.
void CSceneAD::onSendIntValue(int /*value*/) {
    draw->delay_and_callfunc(this, 0.1f, guarded([this] { Move_Next(); }), false, 0);
}

void CSceneAD::Move_Next() { leaveScreen(kStateLeaving); }
