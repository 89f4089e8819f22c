#pragma once
// Shared by the quiz loop's screen tests: nodes by tag and their cut rectangles,
// screenshots kept for looking at and probed with a tolerance; for the quiz, a
// quiz started for a searched cat, the current answer read from the table by the
// scene's members (not through the scene's own reader), and typing an answer.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/quiz/CSceneGame.h"
#include "game/quiz/QuizTable.h"
#include "tests/scenes/SceneFixture.h"
#include "tests/unit/test_pictures.h"

class QuizLoopTest : public SceneTest {
protected:
    engine::Node* node(int tag) const { return screen() ? screen()->getChildByTag(tag) : nullptr; }
    static engine::Rect rectOf(engine::Node* n) {
        engine::NodeDescription d;
        if (n) n->describe(d);
        return d.rect;
    }
    // Keeps a screenshot for looking at when PONDREL_KEEP_SHOTS names a folder.
    std::string keepShot(const std::string& name) {
        const std::string path = shot(name);
        if (const char* keep = std::getenv("PONDREL_KEEP_SHOTS"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // The shot's pixel at design point (x, y) within 40 of (r, g, b) on every channel.
    static bool near(SDL_Surface* s, int x, int y, int r, int g, int b) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + (960 - y) * s->pitch + x * 4;
        return std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40;
    }
};

class QuizSceneTest : public QuizLoopTest {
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
