#include "quiz/CSceneGame.h"

#include <cstring>
#include <vector>

#include "core/Random.h"
#include "engine/base/Clock.h"
#include "platform/ZuUtil.h"
#include "quiz/QuizTable.h"

namespace {

int64_t nowSeconds() { return engine::CalendarClock::get().nowSeconds(); }

// A record index as drawn is always in range; anything else (a member set by
// hand) reads record 0 rather than past the table.
const S_QUIZ& recordAt(int index) { return quiz_table[(index >= 0 && index < QUIZ_COUNT) ? index : 0]; }

}  // namespace

void CSceneGame::describeMembers(MemberWriter& out) const {
    out.add("quiz_index", quiz_index);
    out.add("pair_order", std::vector<int>(pair_order.begin(), pair_order.end()));
    out.add("quiz_step", quiz_step);
    out.add("quiz_salt", quiz_salt);
    out.add("quiz_text", quiz_text);
    std::vector<int> open;
    for (bool b : hint_open) open.push_back(b ? 1 : 0);
    out.add("hint_open", open);
}

void CSceneGame::_make_quiz_array() {
    const int64_t now = nowSeconds();
    Random::setSeed(static_cast<unsigned long long>(now + quiz_salt));
    ++quiz_salt;
    quiz_index = Random::next() % QUIZ_COUNT;

    int work[QUIZ_PAIR_COUNT] = {0, 1, 2, 3, 4};
    ZuUtil::mixArray(work, pair_order.data(), QUIZ_PAIR_COUNT, quiz_salt);
    ++quiz_salt;
}

int CSceneGame::_get_quiz_position() const {
    // quiz_step reaches 3 only after the last question; pair_order[3] is still a
    // pair of the record, so the position stays inside it.
    const int step = (quiz_step >= 0 && quiz_step < QUIZ_PAIR_COUNT) ? quiz_step : 0;
    const int pair = pair_order[step];
    return 2 * ((pair >= 0 && pair < QUIZ_PAIR_COUNT) ? pair : 0) + 1;
}

const char* CSceneGame::currentPrompt() const { return quizTextAt(recordAt(quiz_index), _get_quiz_position()); }

const char* CSceneGame::currentAnswer() const { return quizTextAt(recordAt(quiz_index), _get_quiz_position() + 1); }

int CSceneGame::currentSyllableCount() const {
    const int n = static_cast<int>(std::strlen(currentAnswer()) / QUIZ_SYLLABLE_BYTES);
    return n < static_cast<int>(hint_open.size()) ? n : static_cast<int>(hint_open.size());
}

void CSceneGame::_make_quiz() {
    quiz_text = currentPrompt();
    hint_open.fill(false);
}

bool CSceneGame::_isHintOpenable() const {
    const int n = currentSyllableCount();
    for (int i = 0; i < n; ++i)
        if (!hint_open[i]) return true;
    return false;
}

bool CSceneGame::_make_hint() {
    const int n = currentSyllableCount();
    int hidden[10];
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (!hint_open[i]) hidden[count++] = i;
    if (count == 0) return false;

    const int64_t now = nowSeconds();
    const int chosen = hidden[((now % count) + count) % count];
    hint_open[chosen] = true;

    // Letter i of the prompt and syllable i of the answer both sit at bytes 3i..3i+2.
    const char* prompt = currentPrompt();
    const char* answer = currentAnswer();
    quiz_text.clear();
    bool anyHidden = false;
    for (int i = 0; i < n; ++i) {
        const char* source = hint_open[i] ? answer : prompt;
        quiz_text.append(source + QUIZ_SYLLABLE_BYTES * i, QUIZ_SYLLABLE_BYTES);
        anyHidden = anyHidden || !hint_open[i];
    }
    if (anyHidden) quiz_text += " ?";

    _show_hint(chosen);
    return true;
}

void CSceneGame::_show_hint(int /*syllable*/) {
    // The quiz board's label and the toast "힌트 한글자는 '%s' !" belong to the
    // scene's presentation; they are set here, at once and without animation,
    // once the board and the toast widget exist.
}
