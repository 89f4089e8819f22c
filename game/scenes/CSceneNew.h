#pragma once
// The first-run intro: a self-running quiz over the scrolling search background
// whose two answers spell the game's title, then a white fade into the title screen.
#include <cstdint>

#include "game/core/CZuLayer.h"

class CSceneNew : public CZuLayer {
public:
    // States.
    static constexpr int32_t kStateBuilding = 0;  // and during the first 0.5 s
    static constexpr int32_t kStateReady = 1;     // skip and back key work
    static constexpr int32_t kStateLeaving = 3;

    // Tags of the layout.
    static constexpr int kTagSearchBg = 0;
    static constexpr int kTagCat = 1;
    static constexpr int kTagBalloon = 2;
    static constexpr int kTagBalloonText = 3;  // on the balloon
    static constexpr int kTagMark = 4;
    static constexpr int kTagAnswerBox = 5;
    static constexpr int kTagTyped = 6;  // on the answer box
    static constexpr int kTagSkip = 7;

    // Buttons.
    static constexpr int kButtonSkip = 0;

    // `step` once the ending has begun.
    static constexpr int32_t kStepEnding = 11;

    static constexpr const char* kClassName = "CSceneNew";
    const char* className() const override { return kClassName; }
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void describeMembers(MemberWriter& out) const override;

    // The number of script steps already run.
    int32_t step = 0;
    // The typing frame shown last.
    int32_t typing_index = 0;

protected:
    void onBack() override;

private:
    void _init_var();
    void _init_sprite_new();
    void _start_ani();
    void onProcNormal();
    void _update_scene();
    void _make_ani_ballon(bool show);
    void _make_ani_label(bool show);
    void procTyping();
    void _make_ani_mark(bool show);
    void _make_ani_cat_move(int mode);
    void _on_end_scene();
    void func_move_next();
    // A delayed call on the layer that does nothing once the layer has gone.
    void after(float seconds, void (CSceneNew::*step_fn)());

    S_SELECT_MENU menu{};
};
