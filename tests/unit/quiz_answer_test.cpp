// The verdict on a typed word against the real table: the names players know
// with their official spaces are right as typed, and every spelling the content
// lists is right for its own pair only.
#include <gtest/gtest.h>

#include <string>

#include "game/quiz/QuizAnswer.h"
#include "game/quiz/QuizTable.h"

namespace {

// The table's pair whose answer is `solid`; false when no pair has it.
bool findAnswer(const std::string& solid, int& row, int& pair) {
    for (row = 0; row < QUIZ_COUNT; ++row)
        for (pair = 0; pair < QUIZ_PAIR_COUNT; ++pair)
            if (solid == quiz_table[row].answer[pair]) return true;
    return false;
}

TEST(QuizAnswer, OfficialSpacedNamesAreRightAsTyped) {
    struct Case {
        const char* typed;
        const char* answer;
    };
    const Case cases[] = {
        {"북촌 한옥마을", "북촌한옥마을"},           {"엄마는 외계인", "엄마는외계인"},
        {"뉴욕 치즈케이크", "뉴욕치즈케이크"},       {"처갓집 양념치킨", "처갓집양념치킨"},
        {"호식이 두마리치킨", "호식이두마리치킨"},   {"노브랜드 버거", "노브랜드버거"},
        {"동대문 디자인 플라자", "동대문디자인플라자"}, {"중앙아프리카 공화국", "중앙아프리카공화국"},
        {"국립 중앙 박물관", "국립중앙박물관"},       {"사우스 캐롤라이나", "사우스캐롤라이나"},
    };
    for (const Case& c : cases) {
        int row = 0, pair = 0;
        ASSERT_TRUE(findAnswer(c.answer, row, pair)) << c.answer << " is not an answer";
        EXPECT_TRUE(quizAnswerIsRight(c.typed, quiz_table[row].answer[pair], quiz_spellings[row][pair])) << c.typed;
        // The answer input takes 12 characters (code points), spaces included.
        size_t characters = 0;
        for (const char* s = c.typed; *s; ++s) characters += (static_cast<unsigned char>(*s) & 0xC0) != 0x80;
        EXPECT_LE(characters, 12u) << c.typed;
    }
}

TEST(QuizAnswer, OnlyASingleSpaceBetweenTwoSyllablesGoes) {
    struct Case {
        const char* typed;
        const char* joined;
    };
    const Case cases[] = {
        {"북촌 한옥마을", "북촌한옥마을"},   {"북 촌 한 옥", "북촌한옥"},      {" 북촌", " 북촌"},
        {"북촌  한옥", "북촌  한옥"},        {"북촌\t한옥", "북촌\t한옥"},     {"북촌\r한옥", "북촌\r한옥"},
        {"북촌\f한옥", "북촌\f한옥"},        {"북촌 ㅎ옥", "북촌 ㅎ옥"},       {"ㅂ 촌", "ㅂ 촌"},
        {"A 북촌", "A 북촌"},                {"북촌 ", "북촌 "},               {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(quizJoinSpacedSyllables(c.typed), c.joined) << c.typed;
}

// Each spelling is right for its own pair and for no other pair of its record.
TEST(QuizAnswer, EverySpellingIsRightForItsOwnPairOnly) {
    int spellings = 0;
    for (int r = 0; r < QUIZ_COUNT; ++r) {
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            const std::string joined = quiz_spellings[r][p];
            size_t from = 0;
            while (from < joined.size()) {
                size_t to = joined.find(QUIZ_SPELLING_SEPARATOR, from);
                if (to == std::string::npos) to = joined.size();
                const std::string spelling = joined.substr(from, to - from);
                from = to + 1;
                ++spellings;
                for (int q = 0; q < QUIZ_PAIR_COUNT; ++q)
                    EXPECT_EQ(quizAnswerIsRight(spelling, quiz_table[r].answer[q], quiz_spellings[r][q]), q == p)
                        << "row " << r << ": " << spelling << " asked as pair " << q;
            }
        }
    }
    EXPECT_GT(spellings, 0);
    // A prefix or an extension of a spelling is not that spelling.
    EXPECT_FALSE(quizAnswerIsRight("파레", "팔레트", "파레트"));
    EXPECT_FALSE(quizAnswerIsRight("파레트트", "팔레트", "파레트"));
    EXPECT_TRUE(quizAnswerIsRight("쥬시후레시", "쥬시후레쉬", "주시후레쉬|쥬시후레시|주시후레시"));
    EXPECT_TRUE(quizAnswerIsRight("주시후레시", "쥬시후레쉬", "주시후레쉬|쥬시후레시|주시후레시"));
    EXPECT_FALSE(quizAnswerIsRight("", "쥬시후레쉬", "주시후레쉬|쥬시후레시|주시후레시"));
}

}  // namespace
