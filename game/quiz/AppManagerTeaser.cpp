// AppManager's quiz teaser, the string the platform side may show outside the game
// (a notification, a widget): one category and one prompt of the quiz table,
// never an answer.
#include <cstdint>
#include <string>

#include "engine/base/Clock.h"
#include "game/core/AppManager.h"
#include "game/quiz/QuizTable.h"

namespace {

constexpr int kKeyTeaser = 1000;

// Floor modulo, so a calendar pinned before 1970 still picks a valid row.
int64_t floorMod(int64_t a, int64_t m) { return ((a % m) + m) % m; }

}  // namespace

std::string AppManager::getStringValue(int key) const {
    if (key != kKeyTeaser) return {};
    const int64_t now = engine::CalendarClock::get().nowSeconds();
    // The record changes every second, the pair every ten seconds.
    const S_QUIZ& quiz = quiz_table[floorMod(now, QUIZ_COUNT)];
    const int pair = static_cast<int>(floorMod(now / 10, QUIZ_PAIR_COUNT));
    std::string text = "[";
    text += quiz.category;
    text += "]\n";
    text += quiz.prompt[pair];
    return text;
}
