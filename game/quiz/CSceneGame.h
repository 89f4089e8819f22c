#pragma once
// The quiz scene: one drawn record, three of its questions under its category.
// The player opens the answer input on the answer field, gets a verdict, buys
// hints and passes with coins or watches a video for coins; the third question
// finished wins the searched cat (on to the invite screen), giving up leads to the
// advertisement screen.
//
// CSceneGame.cpp holds the selection and the rules (states, buttons, popups, the
// answer test, coins, the order of events); CSceneGameLayout.cpp the nodes built
// at creation and the effects the rules run.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/CZuLayer.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class CSceneGame : public CZuLayer {
public:
    // --- Touch buttons, in the order the touch-end handler switches on ------------
    enum Button : int { kButtonAnswer = 0, kButtonBack, kButtonVideo, kButtonHint, kButtonPass };
    static constexpr ButtonRow kButtons[] = {
        {100, 440, 306, 390},  // the answer field's area (no node)
        {0, 80, 880, 960},     // the title bar's back button
        {10, 178, 100, 184},   // free-coins video
        {186, 354, 100, 184},  // hint offer
        {362, 530, 100, 184},  // pass offer
    };

    // --- States -------------------------------------------------------------
    static constexpr int32_t kStateCreated = 0;       // entry animation running
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateLeaving = 2;
    static constexpr int32_t kStateAnswer = 10;       // answer input open, then the verdict
    static constexpr int32_t kStateShortHint = 11;    // coin shortage reached from the hint offer
    static constexpr int32_t kStateShortPass = 12;    // coin shortage reached from the pass offer
    static constexpr int32_t kStateVideo = 13;        // free-coins video on the platform side
    static constexpr int32_t kStateHintOffer = 14;
    static constexpr int32_t kStatePassOffer = 15;    // then the pass animation
    static constexpr int32_t kStateGiveUp = 16;

    // --- next ---------------------------------------------------------------
    static constexpr int32_t kNextAD = 9;       // gave up
    static constexpr int32_t kNextInvite = 10;  // game clear

    // --- Tags ---------------------------------------------------------------
    static constexpr int kTagSearchBg = 19;
    static constexpr int kTagPlate = 20;
    static constexpr int kTagBoard = 21;
    static constexpr int kTagField = 22;
    static constexpr int kTagCat = 23;
    static constexpr int kTagTitleBar = 24;
    static constexpr int kTagCoinBox = 25;  // on the title bar
    static constexpr int kTagStar0 = 26;    // 26-28 on the title bar
    static constexpr int kTagResultMark = 29;
    static constexpr int kTagVideoButton = 30;
    static constexpr int kTagHintButton = 31;
    static constexpr int kTagPassButton = 32;
    static constexpr int kTagBadge = 33;       // on the video button
    static constexpr int kTagBadgeLabel = 34;  // on the badge
    static constexpr int kTagBackButton = 1001;  // the title bar's
    // Popups.
    static constexpr int kTagPopShort = 35;
    static constexpr int kTagPopHint = 36;
    static constexpr int kTagPopPass = 37;
    static constexpr int kTagPopInput = 38;
    static constexpr int kTagPopGiveUp = 39;

    // --- Popup kinds of openPopUp -------------------------------------------------
    enum PopUp : int {
        kPopInput = 0,
        kPopGiveUp = 1,
        kPopHint = 3,
        kPopPass = 4,
        kPopShortHint = 6,
        kPopShortPass = 7,
    };

    // --- Members ------------------------------------------------------------
    S_SELECT_MENU menu{};
    engine::Label* category_label = nullptr;
    engine::Label* board_label = nullptr;     // the quiz text, or a reaction word
    engine::Label* answer_label = nullptr;    // the typed word in the answer field
    engine::Label* placeholder_label = nullptr;  // the blinking "정답입력"
    std::string quiz_text{};                // what the quiz board shows for the current question
    int32_t quiz_index = 0;                 // the drawn record, 0..269
    int32_t quiz_step = 0;                  // questions finished (right or passed), 0..3
    std::array<int32_t, 5> pair_order{};    // entry k: the pair asked as question k
    int32_t quiz_place = 0;                 // cur_place when the scene was made
    int32_t quiz_cat = -1;                  // the cat played for: search_cat of that place
    int32_t quiz_salt = 0;                  // added to the time seed of each draw
    std::array<bool, 10> hint_open{};       // syllable i of the current answer revealed

    static constexpr const char* kClassName = "CSceneGame";
    const char* className() const override { return kClassName; }
    void describeMembers(MemberWriter& out) const override;

    // --- Engine callbacks and the layer's virtuals --------------------------------
    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;
    void onSendIntValue(int value) override;
    void onClosePopupValue(int result) override;

    void openPopUp(int kind);
    // Enough coins for the offer open in `state`: the hint price in 14, else the pass price.
    bool isCoinChk(int state);
    // Spends or earns the coins of `kind` (1 video reward, 2 hint, 3 pass) and saves.
    void _use_coin(int kind, bool spend);

    // --- Selection of one visit ------------------------------------------------
    // Draws the record and the order of its pairs from the current second; once
    // per visit, after quiz_salt has been set to 0.
    void _make_quiz_array();
    // Position of the current prompt inside the record, the category counting as 0;
    // the current answer is the next position.
    int _get_quiz_position() const;
    // Starts the current question: the board text is its prompt, nothing revealed.
    void _make_quiz();
    // Whether a hint would still reveal a syllable of the current answer.
    bool _isHintOpenable() const;
    // Reveals one more syllable, chosen by the clock; false if none was left.
    bool _make_hint();

    // The drawn record's category and the current question's texts.
    const char* currentCategory() const;
    const char* currentPrompt() const;
    const char* currentAnswer() const;

protected:
    void onBack() override;

private:
    // --- Rules (CSceneGame.cpp) ----------------------------------------------------
    void _start_quiz();
    void _update_answer_field();
    void _chk_answer();
    void _after_verdict(bool right);
    void _hide_game_ui();
    void _on_next_step();
    void _accept_hint();
    void _accept_pass();
    void _start_video();
    void _game_clear();
    // Syllables of the current answer (3 bytes each), at most the marks we keep.
    int currentSyllableCount() const;
    // Puts the rebuilt board text on screen and names the revealed syllable in a toast.
    void _show_hint(int syllable);
    // A delayed step of the scene: a timer of the layer, so leaving cancels it.
    void after(float delay, std::function<void()> step);

    // --- Presentation (CSceneGameLayout.cpp) ------------------------------------------
    void _init_sprite_game();
    void _start_entry_ani();
    // The question on the board, popping in; 0.5 s later the field and state 1.
    void _show_quiz();
    // The board grows in elastically from scale 0.
    void _pop_board();
    // Verdict: flying star (right only), result mark, reaction word and sounds, the
    // board popping in, staying and hiding; then `_after_verdict` 2 s later.
    void _make_eff_result(bool right);
    void _make_flying_star();
    void _make_star_burst(float x);
    void _update_stars();
    void _make_result_mark(bool right);
    void _make_coin_effect(int amount);
    void _update_coin_box();
    void _set_reaction_word(int group);
    void _game_clear_ani();
    void _game_clear_run();
    engine::Node* titleBar() const;
};
