#include "desktop/QuizExport.h"

#include "game/quiz/QuizTable.h"

int exportQuizTsv(std::ostream& out) {
    for (int i = 0; i < QUIZ_COUNT; ++i) {
        const S_QUIZ& quiz = quiz_table[i];
        out << i << '\t' << quiz.category;
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) out << '\t' << quiz.prompt[p] << '\t' << quiz.answer[p];
        // After the twelve columns, so readers of those twelve read on unchanged.
        for (int p = 0; p < QUIZ_PAIR_COUNT; ++p) out << '\t' << quiz_spellings[i][p];
        out << '\n';
    }
    out.flush();
    return out ? 0 : 1;
}
