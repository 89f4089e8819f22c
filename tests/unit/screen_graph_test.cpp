// The screen graph is one table; every screen it names must be built into the game
// or be on the list of screens still to come.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/Navigation.h"
#include "game/core/ScreenGraph.h"
#include "game/scenes/SceneRegistry.h"

namespace {

// Screens not built yet. Each screen's change deletes its line here.
const std::set<std::string> kNotBuiltYet = {
};

TEST(ScreenGraph, EveryScreenIsBuiltOrListedAsToCome) {
    ClearSceneFactoriesForTest();
    RegisterGameScenes();
    std::set<std::string> named;
    for (const ScreenEdge& edge : ScreenGraph()) {
        named.insert(edge.to);
        if (std::string(edge.from) != "start-up") named.insert(edge.from);
    }
    for (const std::string& screen : named) {
        const bool built = FindSceneFactory(screen) != nullptr;
        const bool listed = kNotBuiltYet.count(screen) != 0;
        EXPECT_TRUE(built || listed) << screen << " is in the graph but neither built nor listed";
        EXPECT_FALSE(built && listed) << screen << " is built: delete its line from the list";
    }
    for (const std::string& screen : kNotBuiltYet) EXPECT_TRUE(named.count(screen)) << screen << " is not in the graph";
}

TEST(ScreenGraph, EdgesResolveByScreenAndNext) {
    struct Case {
        const char* from;
        int next;
        const char* to;  // null: no edge
        double fade;
    };
    const Case cases[] = {
        {"CSceneMain", 2, "CSceneSearch", 0.3}, {"CSceneMain", 15, "CSceneReward", 0.3},
        {"CSceneMain", 3, nullptr, 0},          {"CSceneGame", 9, "CSceneAD", 0},
        {"CSceneAD", -1, "CSceneMain", 0},      {"CSceneOption", 7, "CSceneMain", 0.5},
        {"CSceneNew", 0, "CSceneStart", 0.5},   {"CSceneStart", -1, "CSceneMain", 0.2},
        {"start-up", kStartFirstRun, "CSceneNew", 0}, {"start-up", kStartReturning, "CSceneStart", 0},
        {"CSceneUnknown", 2, nullptr, 0},
    };
    for (const Case& c : cases) {
        const ScreenEdge* edge = FindScreenEdge(c.from, c.next);
        if (!c.to) {
            EXPECT_EQ(edge, nullptr) << c.from << " " << c.next;
            continue;
        }
        ASSERT_NE(edge, nullptr) << c.from << " " << c.next;
        EXPECT_STREQ(edge->to, c.to);
        EXPECT_DOUBLE_EQ(edge->fade, c.fade);
    }
}

}  // namespace
