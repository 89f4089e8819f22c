#pragma once
// The search screen between the main room and the quiz: the cat to be won in the
// current place runs in over the scrolling background, with its name and, for a
// cat not owned yet, the new-cat mark. From here the quiz starts for that cat, the
// player goes back, or (for an owned cat) a watched video searches again.
#include <cstdint>

#include "game/core/CZuLayer.h"

class CSceneSearch : public CZuLayer {
public:
    // --- Touch buttons, in the order the touch-end handler switches on ------------
    enum Button : int { kButtonBack = 0, kButtonResearch, kButtonPlay };
    static constexpr ButtonRow kButtons[] = {
        {0, 80, 880, 960},     // the title bar's back button: always taken
        {148, 392, 292, 392},  // search again: only with a video ready, for an owned cat
        {120, 420, 180, 260},  // play: always taken
    };

    // --- States -------------------------------------------------------------
    static constexpr int32_t kStateCreated = 0;
    static constexpr int32_t kStateCatRunning = 11;  // no input
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateLeaving = 2;
    static constexpr int32_t kStateVideo = 12;  // waiting for the search-again video

    // --- next ---------------------------------------------------------------
    static constexpr int32_t kNextMain = 0;
    static constexpr int32_t kNextGame = 2;

    // --- Tags ---------------------------------------------------------------
    static constexpr int kTagCat = 1;
    static constexpr int kTagName = 2;
    static constexpr int kTagNewMark = 3;
    static constexpr int kTagResearch = 4;
    static constexpr int kTagBackButton = 1001;  // the title bar's

    // --- Members ------------------------------------------------------------
    S_SELECT_MENU menu{};
    int32_t found_cat = 0;     // the cat offered, 0..79
    int32_t search_place = 0;  // cur_place when the scene was made
    bool video_ready = false;  // a loaded video at the last poll
    bool new_cat = false;      // found_cat not owned yet

    static constexpr const char* kClassName = "CSceneSearch";
    const char* className() const override { return kClassName; }
    void describeMembers(MemberWriter& out) const override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;
    void onSendIntValue(int value) override;

    bool is_new_cat_search(int cat);

protected:
    void onBack() override;

private:
    void Init_Var();
    void Init_sprite_search();
    void start_ani();
    void _set_ani_move_cat();
    void onMoveDone();
    void update_name();
    void update_research();
    void research_cat();
    void _start_research_video();
    void _leave_after(int target);
    void _make_run_cat();
};
