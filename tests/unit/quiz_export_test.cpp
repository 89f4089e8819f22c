// `pondrel --export-quiz`: every record on its own line, twelve tab-separated
// columns and then the five spelling columns, read back into exactly the
// compiled tables.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/QuizExport.h"
#include "game/quiz/QuizTable.h"

namespace {

// The result starts with one empty field and each separator opens another, so n separators give n
// + 1 fields: "a\t\tb" split at tabs gives "a", "" and "b". Empty fields are kept, so an empty
// text still counts as a column.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

TEST(QuizExport, WritesEveryRecordAsTwelveColumnsThenItsSpellings) {
    std::ostringstream out;
    ASSERT_EQ(exportQuizTsv(out), 0);
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> lines = split(text, '\n');
    lines.pop_back();  // after the final line end
    ASSERT_EQ(lines.size(), size_t(QUIZ_COUNT));
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        const std::vector<std::string> cols = split(lines[i], '\t');
        ASSERT_EQ(cols.size(), 17u) << "line " << i;
        EXPECT_EQ(cols[0], std::to_string(i));
        EXPECT_EQ(cols[1], quiz_table[i].category);
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) {
            EXPECT_EQ(cols[2 + 2 * p], quiz_table[i].prompt[p]) << "line " << i << " pair " << p;
            EXPECT_EQ(cols[3 + 2 * p], quiz_table[i].answer[p]) << "line " << i << " pair " << p;
            EXPECT_EQ(cols[12 + p], quiz_spellings[i][p]) << "line " << i << " pair " << p;
        }
    }
}

// Row 1 as a spreadsheet shows it: 팔레트 stays the answer, 파레트 is accepted too.
TEST(QuizExport, RowOneListsTheSecondSpellingOfThePalette) {
    std::ostringstream out;
    ASSERT_EQ(exportQuizTsv(out), 0);
    const std::vector<std::string> lines = split(out.str(), '\n');
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[1], "1\t미술도구\tㅋㄹㅇ ?\t크레용\tㅍㄹㅌ ?\t팔레트\tㅁㄱ ?\t물감\tㅇㅍ ?\t연필\tㅂ ?\t붓"
                        "\t\t파레트\t\t\t");
}

TEST(QuizExport, ReportsAFailedStream) {
    std::ostringstream out;
    // With badbit set before the call no write can succeed, so the export has to return 1.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(exportQuizTsv(out), 1);
}

}  // namespace
