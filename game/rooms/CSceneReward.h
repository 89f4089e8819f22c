#pragma once
// The quest reward: the quest's cat in a spotlight turns into its quest action,
// with its name, the action's text, an OK button back to the room and a share
// button. It takes over the reached quest when it is created, so it shows once.
#include <cstdint>
#include <string>

#include "game/core/CZuLayer.h"

class CSceneReward : public CZuLayer {
public:
    // States.
    static constexpr int kStateRevealing = 0;
    static constexpr int kStateReady = 1;
    static constexpr int kStateLeaving = 2;
    static constexpr int kStateSharing = 11;

    // `next`: back to the main room.
    static constexpr int kNextMain = 3;

    // Node tags.
    static constexpr int kTagIdleCat = 0;
    static constexpr int kTagActionCat = 1;
    static constexpr int kTagHeader = 2;
    static constexpr int kTagCatName = 3;
    static constexpr int kTagNewMark = 4;
    static constexpr int kTagActionPlate = 5;
    static constexpr int kTagPlateIcon = 6;
    static constexpr int kTagOkButton = 7;
    static constexpr int kTagShareButton = 8;

    // Buttons.
    static constexpr int kButtonOk = 0;
    static constexpr int kButtonShare = 1;
    static constexpr ButtonRow kButtons[] = {
        {148, 392, 116, 216},  // 0 OK
        {452, 572, 366, 446},  // 1 share
    };

    static constexpr const char* kClassName = "CSceneReward";
    const char* className() const override { return kClassName; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onSendIntValue(int value) override;
    void Move_Next() override;
    void describeMembers(MemberWriter& out) const override;

    void _init_Var();
    void _init_sprite_reward();
    void _start_header_ani();
    void _onHeaderAni();
    void _start_cat_ani();
    void _onCatAni();
    void _start_ani();
    void proc_normal();
    void afterCaptured(bool ok, const std::string& path);
    void onEndShare();

    S_SELECT_MENU menu{};
    int32_t reward_quest = 0;
    int32_t reward_cat = 0;

protected:
    void onBack() override;

private:
    void startShare();
};
