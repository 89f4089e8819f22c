// The quiz scene's selection: the drawn record and order, the current question,
// hints that reveal syllables by the clock, and the teaser for the platform side.
// The calendar is pinned, so every draw and every hint is known in advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "game/core/AppManager.h"
#include "game/platform/Natives.h"
#include "game/quiz/CSceneGame.h"
#include "game/quiz/QuizTable.h"

namespace {

// 1700000002 mod 3 = 1, mod 2 = 0: the clock picks a known syllable.
constexpr int64_t kEpoch = 1700000002;

// The game's generator, written out from its definition.
uint64_t lcgNext(uint64_t seed) { return (seed * 1103515245ull + 12345ull) & 0x7FFFFFFFull; }

// What one quiz scene created at `now` must draw, worked out without the game's code.
struct Draw {
    int index;
    std::vector<int> order;
};
Draw expectedDraw(int64_t now) {
    Draw d;
    uint64_t seed = static_cast<uint64_t>(now) & 0x7FFFFFFF;
    seed = lcgNext(seed);
    d.index = static_cast<int>(seed % QUIZ_COUNT);
    // The order: reseeded with now + 1, five picks without replacement.
    seed = static_cast<uint64_t>(now + 1) & 0x7FFFFFFF;
    std::vector<int> left = {0, 1, 2, 3, 4};
    while (!left.empty()) {
        seed = lcgNext(seed);
        const size_t j = seed % left.size();
        d.order.push_back(left[j]);
        left[j] = left.back();
        left.pop_back();
    }
    return d;
}

class QuizSelection : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CalendarClock::get().set(kEpoch);
        scene = std::make_unique<CSceneGame>();
    }
    void TearDown() override { engine::CalendarClock::get().set(kEpoch); }

    // Puts the scene on pair `pair` of record `row` as its first question.
    void ask(int row, int pair) {
        scene->quiz_index = row;
        scene->pair_order = {pair, (pair + 1) % 5, (pair + 2) % 5, (pair + 3) % 5, (pair + 4) % 5};
        scene->quiz_step = 0;
        scene->_make_quiz();
    }
    int revealedCount() const {
        int n = 0;
        for (bool b : scene->hint_open) n += b ? 1 : 0;
        return n;
    }

    std::unique_ptr<CSceneGame> scene;
};

TEST_F(QuizSelection, DrawFollowsTheClockAndTheSalt) {
    for (int64_t now : {kEpoch, kEpoch + 1, int64_t(1234567890), int64_t(0x80000005)}) {
        engine::CalendarClock::get().set(now);
        CSceneGame game;
        game._make_quiz_array();
        const Draw want = expectedDraw(now);
        EXPECT_EQ(game.quiz_index, want.index) << now;
        EXPECT_EQ(std::vector<int>(game.pair_order.begin(), game.pair_order.end()), want.order) << now;
        EXPECT_EQ(game.quiz_salt, 2);
    }
}

TEST_F(QuizSelection, SameSecondSameQuizOtherSecondsVary) {
    CSceneGame a, b;
    a._make_quiz_array();
    b._make_quiz_array();
    EXPECT_EQ(a.quiz_index, b.quiz_index);
    EXPECT_EQ(a.pair_order, b.pair_order);

    std::set<int> records;
    std::set<std::array<int32_t, 5>> orders;
    for (int s = 0; s < 30; ++s) {
        engine::CalendarClock::get().set(kEpoch + s);
        CSceneGame game;
        game._make_quiz_array();
        ASSERT_GE(game.quiz_index, 0);
        ASSERT_LT(game.quiz_index, QUIZ_COUNT);
        std::array<int32_t, 5> sorted = game.pair_order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int32_t, 5>{0, 1, 2, 3, 4}));
        records.insert(game.quiz_index);
        orders.insert(game.pair_order);
    }
    EXPECT_GT(records.size(), 10u);
    EXPECT_GT(orders.size(), 5u);
}

TEST_F(QuizSelection, CurrentQuestionFollowsPairOrderAndStep) {
    scene->quiz_index = 3;  // "오감"
    scene->pair_order = {2, 4, 0, 1, 3};
    const struct {
        int step;
        int position;
        const char* answer;
    } cases[] = {{0, 5, "후각"}, {1, 9, "촉각"}, {2, 1, "시각"}};
    for (const auto& c : cases) {
        scene->quiz_step = c.step;
        EXPECT_EQ(scene->_get_quiz_position(), c.position) << c.step;
        EXPECT_STREQ(scene->currentAnswer(), c.answer) << c.step;
        EXPECT_STREQ(scene->currentPrompt(), quizTextAt(quiz_table[3], c.position)) << c.step;
    }
}

TEST_F(QuizSelection, MakeQuizShowsThePromptWithNothingRevealed) {
    scene->hint_open.fill(true);
    scene->quiz_text = "stale";
    ask(1, 0);
    EXPECT_EQ(scene->quiz_text, "ㅋㄹㅇ ?");
    EXPECT_EQ(revealedCount(), 0);
}

TEST_F(QuizSelection, OneSyllableAnswerTakesExactlyOneHint) {
    ask(1, 4);  // "ㅂ ?" -> "붓"
    EXPECT_TRUE(scene->_isHintOpenable());
    EXPECT_TRUE(scene->_make_hint());
    EXPECT_EQ(scene->quiz_text, "붓");
    EXPECT_FALSE(scene->_isHintOpenable());
    EXPECT_FALSE(scene->_make_hint());
    EXPECT_EQ(scene->quiz_text, "붓");
    EXPECT_EQ(revealedCount(), 1);
}

TEST_F(QuizSelection, ClockPicksAmongTheHiddenSyllablesInOrder) {
    ask(1, 0);  // "ㅋㄹㅇ ?" -> "크레용"
    // Hidden [0, 1, 2], now mod 3 = 1: the middle syllable.
    ASSERT_TRUE(scene->_make_hint());
    EXPECT_EQ(scene->quiz_text, "ㅋ레ㅇ ?");
    // Hidden [0, 2], now mod 2 = 0: the first of them.
    ASSERT_TRUE(scene->_make_hint());
    EXPECT_EQ(scene->quiz_text, "크레ㅇ ?");
    ASSERT_TRUE(scene->_make_hint());
    EXPECT_EQ(scene->quiz_text, "크레용");
    EXPECT_FALSE(scene->_isHintOpenable());
}

// Every answer length of the table, with the clock moved on between hints: n hints
// for n syllables, each revealing a new one, the board mixing syllables and letters.
TEST_F(QuizSelection, NHintsRevealNDifferentSyllables) {
    std::set<size_t> lengthsSeen;
    for (int row = 0; row < QUIZ_COUNT; ++row) {
        for (int pair = 0; pair < QUIZ_PAIR_COUNT; ++pair) {
            const std::string answer = quiz_table[row].answer[pair];
            const std::string prompt = quiz_table[row].prompt[pair];
            const size_t n = answer.size() / 3;
            if (!lengthsSeen.insert(n).second) continue;
            ask(row, pair);
            for (size_t k = 1; k <= n; ++k) {
                engine::CalendarClock::get().set(kEpoch + int64_t(k * 7 + row));
                ASSERT_TRUE(scene->_isHintOpenable()) << answer << " hint " << k;
                ASSERT_TRUE(scene->_make_hint()) << answer << " hint " << k;
                EXPECT_EQ(revealedCount(), int(k)) << answer;
                std::string want;
                for (size_t i = 0; i < n; ++i) want += (scene->hint_open[i] ? answer : prompt).substr(3 * i, 3);
                if (k < n) want += " ?";
                EXPECT_EQ(scene->quiz_text, want) << answer << " hint " << k;
            }
            EXPECT_EQ(scene->quiz_text, answer);
            EXPECT_FALSE(scene->_isHintOpenable()) << answer;
            EXPECT_FALSE(scene->_make_hint()) << answer;
        }
    }
    EXPECT_EQ(lengthsSeen, (std::set<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Row 3 asks "ㅊㄱ ?" twice; each question reveals and expects its own answer.
TEST_F(QuizSelection, SharedPromptKeepsItsOwnAnswer) {
    scene->quiz_index = 3;
    scene->pair_order = {1, 4, 0, 2, 3};
    scene->quiz_step = 0;
    scene->_make_quiz();
    EXPECT_EQ(scene->quiz_text, "ㅊㄱ ?");
    EXPECT_STREQ(scene->currentAnswer(), "청각");
    EXPECT_NE(std::string(scene->currentAnswer()), "촉각");
    while (scene->_make_hint()) {
    }
    EXPECT_EQ(scene->quiz_text, "청각");

    scene->quiz_step = 1;
    scene->_make_quiz();
    EXPECT_EQ(scene->quiz_text, "ㅊㄱ ?");
    EXPECT_STREQ(scene->currentAnswer(), "촉각");
    while (scene->_make_hint()) {
    }
    EXPECT_EQ(scene->quiz_text, "촉각");
}

// A wrong answer shows the same question again without starting it anew, so the
// revealed syllables stay; the next question starts with none.
TEST_F(QuizSelection, RevealsStayUntilTheNextQuestion) {
    scene->quiz_index = 12;  // "서울 관광"
    scene->pair_order = {4, 0, 1, 2, 3};
    scene->quiz_step = 0;
    scene->_make_quiz();
    ASSERT_TRUE(scene->_make_hint());
    const std::string afterOne = scene->quiz_text;
    const auto marksAfterOne = scene->hint_open;
    EXPECT_NE(afterOne, scene->currentPrompt());

    engine::CalendarClock::get().set(kEpoch + 5);
    ASSERT_TRUE(scene->_make_hint());
    for (size_t i = 0; i < marksAfterOne.size(); ++i) {
        if (!marksAfterOne[i]) continue;
        EXPECT_TRUE(scene->hint_open[i]) << "syllable " << i << " was hidden again";
    }
    EXPECT_EQ(revealedCount(), 2);

    scene->quiz_step = 1;
    scene->_make_quiz();
    EXPECT_EQ(revealedCount(), 0);
    EXPECT_EQ(scene->quiz_text, std::string(quiz_table[12].prompt[0]));
}

TEST_F(QuizSelection, TeaserShowsCategoryAndPromptOfTheSecond) {
    AppManager* app = AppManager::GetInstance();
    for (int64_t now : {kEpoch, kEpoch + 9, kEpoch + 10, int64_t(270 * 50 + 3), int64_t(0)}) {
        engine::CalendarClock::get().set(now);
        const S_QUIZ& q = quiz_table[now % 270];
        const std::string want = std::string("[") + q.category + "]\n" + q.prompt[(now / 10) % 5];
        EXPECT_EQ(app->getStringValue(1000), want) << now;
        EXPECT_EQ(natives::getStringValue(1000), want) << now;
    }
}

TEST_F(QuizSelection, TeaserNeverHoldsTheAnswer) {
    AppManager* app = AppManager::GetInstance();
    for (int64_t now = kEpoch; now < kEpoch + 270 * 10; ++now) {
        engine::CalendarClock::get().set(now);
        const std::string text = app->getStringValue(1000);
        const S_QUIZ& q = quiz_table[now % 270];
        for (const char* answer : q.answer)
            ASSERT_EQ(text.find(answer), std::string::npos) << now << ": " << text << " holds " << answer;
    }
}

TEST_F(QuizSelection, OnlyKey1000HasATeaser) {
    AppManager* app = AppManager::GetInstance();
    EXPECT_FALSE(app->getStringValue(1000).empty());
    for (int key : {0, 1, 999, 1001, -1000, 100000}) {
        EXPECT_EQ(app->getStringValue(key), "") << key;
        EXPECT_EQ(natives::getStringValue(key), "") << key;
    }
}

}  // namespace
