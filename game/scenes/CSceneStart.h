#pragma once
// The title screen: the first room, the falling title, the starter cat, the pulsing
// start prompt and the version; on the first entry of a process the platform's
// notice and the cross-promotion banner. A touch above the bottom strip starts the game.
#include <cstdint>

#include "game/core/CZuLayer.h"

class CSceneStart : public CZuLayer {
public:
    // States.
    static constexpr int32_t kStateBuilding = 0;
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateStartChosen = 2;
    static constexpr int32_t kStateLeft = 10;

    // Tags.
    static constexpr int kTagStartPicture = 0;
    static constexpr int kTagCrossBanner = 1;

    // Buttons, in registration order.
    static constexpr int kButtonCross = 0;  // an empty slot without a banner
    static constexpr int kButtonStart = 1;

    static constexpr const char* kClassName = "CSceneStart";
    const char* className() const override { return kClassName; }
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;

protected:
    // The back key is taken and does nothing else: the title stays.
    void onBack() override;

private:
    void Init_Var();
    void Init_sprite_start();
    void proc_cross();
    void _make_cross_banner();
    void proc_normal();

    S_SELECT_MENU menu{};
};
