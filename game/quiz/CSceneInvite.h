#pragma once
// The invite screen: the cat just won, presented as a new cat or as a level-up,
// with its name, level and how often it drops coins; a screenshot can be shared.
// Then on to the advertisement screen, or to the main room when the review
// request is due there.
#include <cstdint>
#include <string>

#include "game/core/CZuLayer.h"

class CSceneInvite : public CZuLayer {
public:
    // --- Touch buttons, in the order the touch-end handler switches on ------------
    enum Button : int { kButtonContinue = 0, kButtonShare };
    static constexpr ButtonRow kButtons[] = {
        {148, 392, 116, 216},  // continue
        {452, 572, 366, 446},  // share, where it ends its slide-in: (512, 406) +- (60, 40)
    };

    // --- States -------------------------------------------------------------
    static constexpr int32_t kStateCreated = 0;  // and animating
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateLeaving = 2;
    static constexpr int32_t kStateSharing = 11;

    // --- next ---------------------------------------------------------------
    static constexpr int32_t kNextAD = 3;
    static constexpr int32_t kNextMain = 4;

    // --- Tags, in the order of the timed reveal --------------------------------
    static constexpr int kTagHeader = 0;
    static constexpr int kTagCat = 1;
    static constexpr int kTagName = 2;
    static constexpr int kTagBar0 = 3;  // level
    static constexpr int kTagBar1 = 4;  // level again, as a number
    static constexpr int kTagBar2 = 5;  // coin frequency word
    static constexpr int kTagContinue = 6;
    static constexpr int kTagShare = 7;

    // --- Members ------------------------------------------------------------
    S_SELECT_MENU menu{};
    int32_t invite_cat = 0;    // last_cat when the scene was made
    int32_t invite_level = 0;  // that cat's level after the game clear
    bool level_up = false;     // owned before: its level rose past 1

    static constexpr const char* kClassName = "CSceneInvite";
    const char* className() const override { return kClassName; }
    void describeMembers(MemberWriter& out) const override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;
    void onSendIntValue(int value) override;

    void check_close();
    void afterCaptured(bool ok, const std::string& path);

protected:
    void onBack() override;

private:
    void _init_Var();
    void _init_sprite_invite();
    void _start_ani();
    void onHeaderAni();
    void onCatAni();
    void make_ani_plus_num(int value, float delay, int x, int y);
    void proc_normal() { state = kStateReady; }
    void _share();
    void _capture();
    void onEndShare();
};
