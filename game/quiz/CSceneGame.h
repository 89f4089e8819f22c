#pragma once
// The quiz scene. This part holds what a visit to the scene asks: the drawn
// record, the order of its questions, the current question, the board text and
// the syllables revealed by hints. The scene's rules and presentation (creation,
// buttons, popups, the answer test, coins) build on these members.
#include <array>
#include <cstdint>
#include <string>

#include "core/CZuLayer.h"

class CSceneGame : public CZuLayer {
public:
    const char* className() const override { return "CSceneGame"; }
    void describeMembers(MemberWriter& out) const override;

    // --- Selection state of one visit ---------------------------------------
    std::string quiz_text{};                // what the quiz board shows for the current question
    int32_t quiz_index = 0;                 // the drawn record, 0..269
    int32_t quiz_step = 0;                  // questions finished (right or passed), 0..3
    std::array<int32_t, 5> pair_order{};    // entry k: the pair asked as question k
    int32_t quiz_salt = 0;                  // added to the time seed of each draw
    std::array<bool, 10> hint_open{};       // syllable i of the current answer revealed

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

    // The current question's texts, from the drawn record.
    const char* currentPrompt() const;
    const char* currentAnswer() const;

private:
    // Syllables of the current answer (3 bytes each), at most the marks we keep.
    int currentSyllableCount() const;
    // Puts the rebuilt board text on screen and names the revealed syllable in a toast.
    void _show_hint(int syllable);
};
