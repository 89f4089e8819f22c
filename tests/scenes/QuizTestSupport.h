#pragma once
// Shared by the quiz scene's and the answer input's tests: a quiz started for a
// searched cat, the current answer read from the table by the dumped members (not
// through the scene's own reader), and typing an answer through the input.
#include <nlohmann/json.hpp>

#include <string>

#include "SceneFixture.h"
#include "core/AppManager.h"
#include "quiz/CSceneGame.h"
#include "quiz/QuizTable.h"

class QuizSceneTest : public SceneTest {
protected:
    // Entry: plate 0.3 s + 0.5 s, then the question and 0.5 s until ready.
    static constexpr double kUntilReady = 1.35;
    // The input opens the keyboard 0.1 s after it is made.
    static constexpr double kUntilKeyboard = 0.15;
    // The input closes 0.3 s after the editing ended.
    static constexpr double kUntilClosed = 0.35;
    // A verdict: the board pops in (1 s), stays (1 s), hides.
    static constexpr double kVerdict = 2.0;

    void startQuiz(int coins = 10, int cat = 0) {
        givenRecord([coins, cat](AppManager& a) {
            a.coin() = coins;
            a.search_cat(0) = cat;
        });
        start("CSceneGame");
        wait(kUntilReady);
        dump();  // later dumps list only what follows
    }

    CSceneGame* quiz() const { return dynamic_cast<CSceneGame*>(screen()); }
    // Read from the table by the scene's members (dumping would take the sounds).
    std::string answerNow() const {
        const CSceneGame* g = quiz();
        return g ? quiz_table[g->quiz_index].answer[g->pair_order[g->quiz_step]] : "";
    }
    std::string promptNow() const {
        const CSceneGame* g = quiz();
        return g ? quiz_table[g->quiz_index].prompt[g->pair_order[g->quiz_step]] : "";
    }

    // Touches the answer field and types `text` (script escapes) with Done.
    void typeAnswer(const std::string& text) {
        tapButton(0);
        wait(kUntilKeyboard);
        run("type " + text);
        wait(kUntilClosed);
    }
};
