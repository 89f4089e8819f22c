#pragma once
// The place purchase popup over a place not bought yet: what it takes to buy the
// place, its price, and one buy button. It hands 1000 to the room when the
// purchase is allowed; touches beside the button go on to the room behind, except
// while the purchase goes through.
#include <cstdint>

#include "game/core/CZuLayer.h"

namespace engine {
class Sprite;
}

class CLayerSmall : public CZuLayer {
public:
    // States.
    static constexpr int kStateOpening = 0;
    static constexpr int kStateReady = 1;
    static constexpr int kStateBuying = 2;
    static constexpr int kStateClosed = 3;

    // The one result: the purchase is allowed.
    static constexpr int kResultBought = 1000;

    // The buy button is picture 4 of the button sheet, alone on the small frame
    // (its row comes from make_popup_button); button 0.
    static constexpr int kButtonBuy = 0;

    const char* className() const override { return "CLayerSmall"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode code, engine::KeyEvent* event) override;
    void Move_Next() override;
    void describeMembers(MemberWriter& out) const override;

    void init_sprite_small();
    void onProcNormal();
    void start_ani();
    bool isBuyable();

    S_SELECT_MENU menu{};
    engine::Sprite* popup_node = nullptr;
    int32_t place = 0;

protected:
    // Ready: the back key is taken and does nothing, so the room offers no quit.
    void onBack() override {}
};
