#pragma once
// The options: music, effects and notification switches, saved at once; the cloud
// save and load buttons, which open the cloud popup; three page links; back.
#include <cstdint>

#include "game/core/CZuLayer.h"

class CSceneOption : public CZuLayer {
public:
    // States.
    static constexpr int32_t kStateBuilding = 0;
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateBack = 2;
    static constexpr int32_t kStateLeaving = 10;
    static constexpr int32_t kStateCloudPopup = 11;

    // Tags: the switch of row i has tag i; the cloud popup tag 100.
    static constexpr int kTagSwitchMusic = 0;
    static constexpr int kTagSwitchEffect = 1;
    static constexpr int kTagSwitchNotify = 2;
    static constexpr int kTagCloudPopup = 100;

    // Buttons, in registration order.
    static constexpr int kButtonBack = 0;
    static constexpr int kButtonMusic = 1;
    static constexpr int kButtonEffect = 2;
    static constexpr int kButtonNotify = 3;
    static constexpr int kButtonCloudSave = 4;
    static constexpr int kButtonCloudLoad = 5;
    static constexpr int kButtonStore = 6;
    static constexpr int kButtonMore = 7;
    static constexpr int kButtonPrivacy = 8;

    static constexpr const char* kClassName = "CSceneOption";
    const char* className() const override { return kClassName; }
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;
    void onSendIntValue(int value) override;
    void onClosePopupValue(int value) override;

protected:
    void onBack() override;

private:
    void _init_sprite_option();
    // Shows option i (0 music, 1 effects, 2 notification) on its switch; saves when asked.
    void _update_option(int i, bool save);
    void proc_normal();
    void openCloudPopup(int type);

    S_SELECT_MENU menu{};
};
