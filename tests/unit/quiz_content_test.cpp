// The quiz table against the game's content rules. The prompts are re-derived
// here from the answers by Hangul syllable arithmetic, independently of the
// generator that wrote them, and compared byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "game/quiz/QuizTable.h"
#include "tests/TestPaths.h"

namespace {

constexpr char32_t kSyllableFirst = 0xAC00;
constexpr char32_t kSyllableLast = 0xD7A3;
// Syllables are laid out initial-major: 21 medials x 28 finals per initial.
constexpr char32_t kSyllablesPerInitial = 21 * 28;
// The compatibility letters of the 19 initials, in syllable order. They are not
// contiguous in the compatibility block (final-only letters sit between them).
constexpr char32_t kInitialLetter[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                         0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                         0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

// Decodes a 3-byte UTF-8 sequence at s; 0 if the bytes are not one.
char32_t decode3(const unsigned char* s) {
    if ((s[0] & 0xF0) != 0xE0 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80) return 0;
    return (char32_t(s[0] & 0x0F) << 12) | (char32_t(s[1] & 0x3F) << 6) | char32_t(s[2] & 0x3F);
}

std::string encode3(char32_t c) {
    std::string out;
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
    return out;
}

// The answer's syllables as code points, or empty if it is not 3-byte Hangul syllables only.
std::vector<char32_t> syllablesOf(const std::string& answer) {
    std::vector<char32_t> out;
    if (answer.empty() || answer.size() % 3 != 0) return {};
    for (size_t i = 0; i < answer.size(); i += 3) {
        const char32_t c = decode3(reinterpret_cast<const unsigned char*>(answer.data() + i));
        if (c < kSyllableFirst || c > kSyllableLast) return {};
        out.push_back(c);
    }
    return out;
}

std::string derivePrompt(const std::vector<char32_t>& syllables) {
    std::string out;
    for (char32_t c : syllables) out += encode3(kInitialLetter[(c - kSyllableFirst) / kSyllablesPerInitial]);
    return out + " ?";
}

// The category of every row as the game's design lists it. Rows 85 and 224 name a
// film director of the content's choosing and are checked separately (nullptr).
const char* const kCategories[QUIZ_COUNT] = {
    /*   0 */ "디즈니 애니메이션", "미술도구", "목욕탕", "오감", "서유럽 국가", "미국 대통령", "교회", "야채 채소", "육식 동물", "옷 종류",
    /*  10 */ "초콜릿", "SNS", "서울 관광", "과자", "수영장", "중화요리", "카카오 캐릭터", "파충류 동물", "배스킨라빈스", "야채 채소",
    /*  20 */ "무지개색", "비", "제주도", "절", "택배 브랜드", "치킨 브랜드", "마술", "태양계", "전자제품", "중세 무기",
    /*  30 */ "신발 종류", "1세대 아이돌그룹", "자동차 종류", "애완동물", "목욕탕", "대형 강아지", "카카오 캐릭터", "서울 쇼핑", "껌", "햄버거 브랜드",
    /*  40 */ "수도", "바닷속", "새", "기초화장품", "군대 용어", "추석", "방송국", "군대 계급", "컴퓨터 부품", "가구 종류",
    /*  50 */ "중국", "음식", "산", "고속도로", "명품 브랜드", "이온음료", "화장품 브랜드", "음식", "구기 스포츠", "격투 스포츠",
    /*  60 */ "곤충", "체조 스포츠", "크리스마스", "우리나라 도시", "새", "라켓 스포츠", "열대과일", "아이스크림", "군대 용어", "남아시아 국가",
    /*  70 */ "미용실", "과일채소", "봄 꽃", "맹금류 새", "항공사", "소스 종류", "전자제품", "카페 종류", "서유기", "임진왜란",
    /*  80 */ "과자 브랜드", "공무원", "애완동물", "백화점 브랜드", "아이스크림", nullptr, "우리몸 뼈", "롯데월드 놀이기구", "도로", "가족",
    /*  90 */ "우주", "자연재해", "발굽 동물", "컵 라면", "음식", "분식", "회사 직급 사무직", "결혼식", "기타 라면", "별자리",
    /* 100 */ "욕실", "군대 용어", "우리나라 위인", "이동수단", "캔커피", "병원 도구", "놀이공원", "음악 장르", "글로벌 자동차회사", "만두 종류",
    /* 110 */ "어벤져스", "명절 종류", "별자리", "명절 음식", "대형마트", "탄산음료", "야채 채소", "키타음료", "인기 PC게임", "설치류 동물",
    /* 120 */ "교실", "한국 자동차회사", "치킨 종류", "동요 제목", "구기 스포츠", "여자 개그맨", "발효식품", "애플", "패밀리레스토랑", "문구류",
    /* 130 */ "스키장", "피자 브랜드", "나혼자산다", "수상 스포츠", "직업", "육상 스포츠", "동요 제목", "동남아시아 국가", "보석 종류", "군대 계급",
    /* 140 */ "해충", "영화 장르", "컴퓨터 주변기기", "회 종류", "파충류 동물", "뮤지컬 제목", "활력음료", "과자", "캠핑", "바닷속",
    /* 150 */ "소고기 부위", "동계올림픽 종목", "액티비티", "가족의 달", "아프리카 국가", "생선", "수도", "튀김음식", "해외여행", "회사 직급 임원",
    /* 160 */ "공 종류", "동화 제목", "발효식품", "여름 꽃", "북유럽 국가", "결혼식", "태양계", "맛있는 녀석들", "육하원칙", "군대 종류",
    /* 170 */ "음식", "물 종류", "국내 대기업", "음식", "조미료", "가을겨울 꽃", "나무", "콩 종류", "미국", "여자 아이돌",
    /* 180 */ "중남미 국가", "아프리카 동물", "가족", "세계 축구 레전드", "우리나라 도시", "과일", "일본", "영장류 동물", "소스 종류", "소화기관",
    /* 190 */ "직업", "과자", "아이스크림", "병원 진료과목", "아이스크림", "조개 종류", "실험도구", "동유럽 국가", "무지개색", "동아시아 국가",
    /* 200 */ "사막", "남유럽 국가", "과자", "남자 아이돌", "아이스크림", "야채 채소", "남자 개그맨", "주방", "1세대 아이돌그룹", "한국 대통령",
    /* 210 */ "해양 동물", "구기 스포츠", "병원 진료과목", "새", "디즈니 옛날 캐릭터", "공원", "육하원칙", "과일", "군대 무기", "절",
    /* 220 */ "음악 장르", "주방용품", "일본 만화책", "전자제품", nullptr, "곤충", "수도", "색깔", "경찰", "클래식 악기",
    /* 230 */ "한국 대통령", "총 종류", "밴드 악기", "중동 국가", "과일", "검색포털", "면 음식", "소형 강아지", "과자", "육식 동물",
    /* 240 */ "인기 PC게임", "중형 강아지", "한국 스포츠 레전드", "봉지 라면", "뽀로로와 친구들", "스포츠 브랜드", "돼지고기 부위", "동화 제목", "아이스크림", "군대 계급",
    /* 250 */ "소화기관", "과자", "전자제품", "색깔", "영화 장르", "놀이터", "온라인쇼핑몰", "주방용품", "여름 물놀이", "직업",
    /* 260 */ "양서류 동물", "명절 풍습", "학원 종류", "편의점 브랜드", "스포츠카 브랜드", "골프", "연체동물", "북미 국가", "미국", "옷 종류",
};

constexpr int kDirectorRows[2] = {85, 224};

TEST(QuizContent, EveryTextIsPresent) {
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        const S_QUIZ& q = quiz_table[i];
        ASSERT_NE(q.category, nullptr) << "row " << i;
        EXPECT_GT(std::strlen(q.category), 0u) << "row " << i;
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            ASSERT_NE(q.prompt[p], nullptr) << "row " << i << " pair " << p;
            ASSERT_NE(q.answer[p], nullptr) << "row " << i << " pair " << p;
        }
    }
}

TEST(QuizContent, AnswersAreOneToNineHangulSyllables) {
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            const std::string answer = quiz_table[i].answer[p];
            const std::vector<char32_t> syllables = syllablesOf(answer);
            EXPECT_FALSE(syllables.empty()) << "row " << i << " pair " << p << ": '" << answer << "'";
            EXPECT_LE(syllables.size(), size_t(QUIZ_MAX_SYLLABLES)) << "row " << i << " pair " << p;
        }
    }
}

TEST(QuizContent, EveryPromptIsDerivedFromItsAnswer) {
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            const std::vector<char32_t> syllables = syllablesOf(quiz_table[i].answer[p]);
            if (syllables.empty()) continue;  // reported by the syllable test
            EXPECT_EQ(std::string(quiz_table[i].prompt[p]), derivePrompt(syllables))
                << "row " << i << " pair " << p << " answer " << quiz_table[i].answer[p];
        }
    }
}

// The derivation itself, on letters that sit apart in the compatibility block
// (doubled initials, ㅇ, ㅎ), so a wrong letter table cannot pass the test above.
TEST(QuizContent, DerivationCoversDoubledInitials) {
    struct Case {
        const char* answer;
        const char* prompt;
    };
    const Case cases[] = {
        {"크레용", "ㅋㄹㅇ ?"}, {"꽃게랑", "ㄲㄱㄹ ?"}, {"뽕따", "ㅃㄸ ?"},
        {"쌍쌍바", "ㅆㅆㅂ ?"}, {"짜왕", "ㅉㅇ ?"},     {"힣가", "ㅎㄱ ?"},
    };
    for (const Case& c : cases) EXPECT_EQ(derivePrompt(syllablesOf(c.answer)), c.prompt) << c.answer;
    EXPECT_TRUE(syllablesOf("크레 용").empty());
    EXPECT_TRUE(syllablesOf("ㅋ레용").empty());
    EXPECT_TRUE(syllablesOf("A레용").empty());
    EXPECT_TRUE(syllablesOf("").empty());
}

TEST(QuizContent, AnswerLengthsMatchTheDesignCounts) {
    const std::map<size_t, int> want = {{1, 21}, {2, 464}, {3, 489}, {4, 225}, {5, 99},
                                        {6, 37}, {7, 11},  {8, 2},   {9, 2}};
    std::map<size_t, int> have;
    for (const S_QUIZ& q : quiz_table)
        for (const char* answer : q.answer) ++have[std::strlen(answer) / QUIZ_SYLLABLE_BYTES];
    EXPECT_EQ(have, want);
}

TEST(QuizContent, CategoriesFollowTheListedOrder) {
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        if (kCategories[i] == nullptr) continue;
        EXPECT_STREQ(quiz_table[i].category, kCategories[i]) << "row " << i;
    }
}

TEST(QuizContent, DirectorRowsHaveTheirOwnCategories) {
    const std::string first = quiz_table[kDirectorRows[0]].category;
    const std::string second = quiz_table[kDirectorRows[1]].category;
    EXPECT_NE(first, second);
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        if (i == kDirectorRows[0] || i == kDirectorRows[1]) continue;
        EXPECT_NE(quiz_table[i].category, first) << "row " << i;
        EXPECT_NE(quiz_table[i].category, second) << "row " << i;
    }
    for (const char* const listed : kCategories) {
        if (listed == nullptr) continue;
        EXPECT_NE(first, listed);
        EXPECT_NE(second, listed);
    }
}

TEST(QuizContent, HasTwoHundredSixDistinctCategories) {
    std::set<std::string> categories;
    for (const S_QUIZ& q : quiz_table) categories.insert(q.category);
    EXPECT_EQ(categories.size(), 206u);
}

TEST(QuizContent, PrintedRowsAreExact) {
    struct Row {
        int index;
        const char* texts[11];
    };
    const Row rows[] = {
        {1, {"미술도구", "ㅋㄹㅇ ?", "크레용", "ㅍㄹㅌ ?", "팔레트", "ㅁㄱ ?", "물감", "ㅇㅍ ?", "연필", "ㅂ ?", "붓"}},
        {3, {"오감", "ㅅㄱ ?", "시각", "ㅊㄱ ?", "청각", "ㅎㄱ ?", "후각", "ㅁㄱ ?", "미각", "ㅊㄱ ?", "촉각"}},
        {234, {"과일", "ㄱ ?", "감", "ㄱ ?", "귤", "ㅂ ?", "배", "ㅅㄱ ?", "사과", "ㅇㄹㅈ ?", "오렌지"}},
    };
    for (const Row& row : rows) {
        for (int position = 0; position < 11; ++position) {
            EXPECT_STREQ(quizTextAt(quiz_table[row.index], position), row.texts[position])
                << "row " << row.index << " position " << position;
        }
    }
}

TEST(QuizContent, NoAnswerRepeatsWithinARowOrACategory) {
    std::map<std::string, std::set<std::string>> byCategory;
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        const S_QUIZ& q = quiz_table[i];
        std::set<std::string> row;
        for (const char* answer : q.answer) {
            EXPECT_TRUE(row.insert(answer).second) << "row " << i << " repeats " << answer;
            EXPECT_TRUE(byCategory[q.category].insert(answer).second)
                << "row " << i << ": " << answer << " already used in " << q.category;
        }
    }
}

TEST(QuizContent, TextPositionsCountTheCategoryAsZero) {
    const S_QUIZ& q = quiz_table[1];
    EXPECT_EQ(quizTextAt(q, 0), q.category);
    for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
        EXPECT_EQ(quizTextAt(q, 2 * p + 1), q.prompt[p]) << p;
        EXPECT_EQ(quizTextAt(q, 2 * p + 2), q.answer[p]) << p;
    }
}

// A question accepts only its own answer and that answer's spellings, so a
// prompt that stands for two different answers of one category tells a player
// who types the other one "wrong". Only
// the pairs the design itself prints (and the two 육하원칙 rows it forces) may
// share a prompt; any other one is a content fault, within a row or across rows
// with the same category text.
TEST(QuizContent, NoPromptStandsForTwoAnswersOfOneCategory) {
    using Key = std::pair<std::string, std::string>;  // category, prompt
    std::map<Key, std::set<std::string>> answersOf;
    for (const S_QUIZ& q : quiz_table)
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) answersOf[{q.category, q.prompt[p]}].insert(q.answer[p]);

    const std::map<Key, std::set<std::string>> allowed = {
        {{"오감", "ㅊㄱ ?"}, {"청각", "촉각"}},
        {{"과일", "ㄱ ?"}, {"감", "귤"}},
        {{"육하원칙", "ㄴㄱ ?"}, {"누가", "누구"}},
    };
    std::map<Key, std::set<std::string>> shared;
    for (const auto& [key, answers] : answersOf)
        if (answers.size() > 1) shared.insert({key, answers});
    for (const auto& [key, answers] : shared) {
        std::string list;
        for (const std::string& a : answers) list += " " + a;
        EXPECT_TRUE(allowed.count(key) && allowed.at(key) == answers)
            << key.first << " " << key.second << " stands for" << list;
    }
    for (const auto& [key, answers] : allowed)
        EXPECT_TRUE(shared.count(key)) << key.first << " " << key.second << " no longer shared";
}

// The other spellings of answer p of record r, split at the separator.
std::vector<std::string> spellingsOf(int r, int p) {
    std::vector<std::string> out;
    const std::string joined = quiz_spellings[r][p];
    if (joined.empty()) return out;
    size_t from = 0;
    for (size_t at; (at = joined.find(QUIZ_SPELLING_SEPARATOR, from)) != std::string::npos; from = at + 1)
        out.push_back(joined.substr(from, at - from));
    out.push_back(joined.substr(from));
    return out;
}

// The build compiles game/quiz/QuizTable.cpp as checked in; it does not run the
// generator. So an edit of the content file without a fresh run of
// tools/quizgen/quizgen.py would ship the old table: compare the two, answers
// and their other spellings ("팔레트|파레트") alike.
TEST(QuizContent, CompiledTableMatchesTheContentFile) {
    std::ifstream in(testpaths::sourceDir() + "/tools/quizgen/quiz_content.txt");
    ASSERT_TRUE(in) << "content file not found";
    std::string line;
    int row = 0;
    int spelled = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ASSERT_LT(row, QUIZ_COUNT) << "more rows in the content file than in the table";
        const size_t tab1 = line.find('\t');
        const size_t tab2 = line.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << line;
        EXPECT_EQ(line.substr(0, tab1), std::to_string(row));
        const S_QUIZ& q = quiz_table[row];
        EXPECT_EQ(line.substr(tab1 + 1, tab2 - tab1 - 1), q.category) << "row " << row;
        std::istringstream answers(line.substr(tab2 + 1));
        std::string written;
        int p = 0;
        while (answers >> written) {
            ASSERT_LT(p, QUIZ_PAIR_COUNT) << "row " << row;
            const size_t bar = written.find(QUIZ_SPELLING_SEPARATOR);
            EXPECT_EQ(written.substr(0, bar), q.answer[p]) << "row " << row << " pair " << p << ": regenerate the table";
            const std::string others = bar == std::string::npos ? "" : written.substr(bar + 1);
            EXPECT_EQ(others, quiz_spellings[row][p]) << "row " << row << " pair " << p << ": regenerate the table";
            if (!others.empty()) ++spelled;
            ++p;
        }
        EXPECT_EQ(p, QUIZ_PAIR_COUNT) << "row " << row;
        ++row;
    }
    EXPECT_EQ(row, QUIZ_COUNT);
    EXPECT_GT(spelled, 0) << "the spellings were not read";
}

// A spelling is the same word typed another way: solid Hangul with its answer's
// prompt, so the prompt, hints and shown answer fit it too.
TEST(QuizContent, EverySpellingIsSolidHangulWithItsAnswersPrompt) {
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            for (const std::string& spelling : spellingsOf(i, p)) {
                const std::vector<char32_t> syllables = syllablesOf(spelling);
                ASSERT_FALSE(syllables.empty()) << "row " << i << " pair " << p << ": '" << spelling << "'";
                EXPECT_EQ(derivePrompt(syllables), quiz_table[i].prompt[p])
                    << "row " << i << " pair " << p << ": " << spelling << " for " << quiz_table[i].answer[p];
                EXPECT_NE(spelling, quiz_table[i].answer[p]) << "row " << i << " pair " << p;
            }
        }
    }
}

// The teaser and the plate show the category beside the prompt, so a word that
// counts as right must never be written in the category's own text (태양 under
// "태양계" would be answered by the plate).
TEST(QuizContent, NoRightWordIsWrittenInItsCategory) {
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        const std::string category = quiz_table[i].category;
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            EXPECT_EQ(category.find(quiz_table[i].answer[p]), std::string::npos)
                << "row " << i << ": " << quiz_table[i].answer[p] << " in " << category;
            for (const std::string& spelling : spellingsOf(i, p))
                EXPECT_EQ(category.find(spelling), std::string::npos) << "row " << i << ": " << spelling << " in " << category;
        }
    }
}

// Through a spelling no question may accept another pair's answer of its
// category, nor two pairs the same spelling: each typed word is right for one
// answer of a category at most.
TEST(QuizContent, NoSpellingIsAnotherAnswerOrSpellingOfItsCategory) {
    std::map<std::string, std::map<std::string, std::string>> owner;  // category -> word -> whose
    for (int i = 0; i < QUIZ_COUNT; ++i)
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p)
            owner[quiz_table[i].category][quiz_table[i].answer[p]] = "answer of row " + std::to_string(i);
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            for (const std::string& spelling : spellingsOf(i, p)) {
                auto& words = owner[quiz_table[i].category];
                const auto [it, fresh] = words.insert({spelling, "spelling in row " + std::to_string(i)});
                EXPECT_TRUE(fresh) << "row " << i << " pair " << p << ": " << spelling << " is already the "
                                   << it->second << " in " << quiz_table[i].category;
            }
        }
    }
}

}  // namespace
