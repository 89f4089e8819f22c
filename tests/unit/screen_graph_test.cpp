// The screen graph is one typed table. These hold its properties rather than its
// rows: every screen is registered and reachable from start-up, every `kNext*`
// constant a screen header declares leaves by an edge, and the fades are the ones
// the game was designed with, written out here and not read from the table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/core/Navigation.h"
#include "game/core/ScreenGraph.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/unit/source_scan.h"
#include "tests/TestPaths.h"

namespace {

// Many edges lead to the same screen, CSceneMain above all, and the set keeps one entry for each
// name. The start-up name would be in it only if an edge led back there.
std::set<std::string> targets() {
    std::set<std::string> out;
    for (const ScreenEdge& edge : ScreenGraph()) out.insert(edge.to->name);
    return out;
}

TEST(ScreenGraph, EveryScreenItLeadsToIsRegistered) {
    // The factories are kept in one registry for the whole process. Without this clearing, names
    // left by another test could end up in the comparison below.
    ClearSceneFactoriesForTest();
    RegisterGameScenes();
    const std::set<std::string> screens = targets();
    for (const std::string& screen : screens) EXPECT_NE(FindSceneFactory(screen), nullptr) << screen;
    for (const ScreenEdge& edge : ScreenGraph()) {
        // Start-up is where the walk begins, not a screen an edge leads to, so its edges are left
        // out. Wrapping the name in std::string makes the comparison one of text.
        if (std::string(edge.from) == kStartUp) continue;
        EXPECT_TRUE(screens.count(edge.from)) << edge.from << " is never reached";
    }
    const auto names = SceneFactoryNames();
    // Equality checks both directions: a factory that no edge leads to fails here just as a screen
    // without a factory does.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), screens);
}

// A walk over the edges with a stack of screens still to expand. The order of visits doesn't
// matter, because the sets are compared at the end.
TEST(ScreenGraph, EveryScreenIsReachableFromStartUp) {
    std::set<std::string> reached;
    std::vector<std::string> todo = {kStartUp};
    while (!todo.empty()) {
        const std::string from = todo.back();
        todo.pop_back();
        // insert().second is true only for a name not seen before, so a screen is pushed once.
        // This is what ends the loop, since the graph has cycles such as CSceneMain to CSceneBook
        // and back.
        for (const ScreenEdge& edge : ScreenGraph())
            if (from == edge.from && reached.insert(edge.to->name).second) todo.push_back(edge.to->name);
    }
    // The starting name is never put in by hand, which matches targets(): both sets hold nothing
    // but names that edges lead to.
    EXPECT_EQ(reached, targets());
    // And back: every screen has a way out, so none is a dead end.
    for (const std::string& screen : targets()) {
        bool out = false;
        for (const ScreenEdge& edge : ScreenGraph()) out = out || screen == edge.from;
        EXPECT_TRUE(out) << screen << " has no way out";
    }
}

// Every `static constexpr ... kNextX = N;` of a header that names its screen with
// `kClassName = "C"`, as (C, X, N).
struct NextConstant {
    // The screen is the header's kClassName, or the file's own name when the header has none. No
    // edge starts from a file name, so such a constant fails the edge test with its file in the
    // message.
    std::string screen, name;
    int value;
};
// Reads the headers as text, so a new constant is checked without being listed here.
std::vector<NextConstant> nextConstants(const std::filesystem::path& root) {
    static const std::regex className(R"(kClassName\s*=\s*"(\w+)\")");
    // The type must be a single word and the value a plain decimal number, with a minus sign
    // allowed. A constant set from an expression or from another constant is not matched.
    static const std::regex next(R"(static\s+constexpr\s+\w+\s+(kNext\w+)\s*=\s*(-?\d+)\s*;)");
    std::vector<NextConstant> found;
    sourcescan::forEachSource(root, {"game"}, [&](const std::string& file, const std::string& code) {
        if (!file.ends_with(".h")) return;
        std::smatch cls;
        // The first kClassName found names the screen for all constants of the file, so two
        // screens in one header would both be counted under the first.
        const bool named = std::regex_search(code, cls, className);
        for (std::sregex_iterator it(code.begin(), code.end(), next), end; it != end; ++it)
            found.push_back({named ? cls[1].str() : file, (*it)[1].str(), std::stoi((*it)[2].str())});
    });
    return found;
}

TEST(ScreenGraph, EveryNextConstantOfAScreenHeaderLeavesByAnEdge) {
    const auto constants = nextConstants(testpaths::sourceDir());
    for (const NextConstant& c : constants) {
        const ScreenEdge* edge = FindScreenEdge(c.screen, c.value);
        // Finding an edge is not enough. Its own next must equal the constant, so an edge that
        // merely answers for that value, as a kAnyNext edge may, doesn't count.
        EXPECT_TRUE(edge && edge->next == c.value) << c.screen << "::" << c.name << " = " << c.value << " has no edge";
    }
    // And the other way, which also shows the scan reads the screens: every edge that
    // picks its `next` is one of its screen's constants.
    for (const ScreenEdge& edge : ScreenGraph()) {
        // A kAnyNext edge picks no particular value and start-up is no screen with a header, so
        // neither has a constant to look for.
        if (edge.next == kAnyNext || std::string(edge.from) == kStartUp) continue;
        bool named = false;
        for (const NextConstant& c : constants) named = named || (c.screen == edge.from && c.value == edge.next);
        EXPECT_TRUE(named) << edge.from << " leaves by " << edge.next << ", which its header does not name";
    }
}

// Proves that the scan can fail: a made-up header has one constant with an edge and one without,
// and both must be read and told apart.
TEST(ScreenGraph, TheHeaderScanFindsAConstantWithoutAnEdge) {
    // The process id keeps two test runs on one machine out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / ("screen_graph_probe_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "game/rooms");
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before the scan opens it. It lies under "game" because that is the directory
    // nextConstants() scans.
    std::ofstream(root / "game/rooms/CSceneMain.h")
        << "class CSceneMain {\n    static constexpr const char* kClassName = \"CSceneMain\";\n"
           "    static constexpr int kNextSearch = 2;\n    static constexpr int kNextNowhere = 7;\n};\n";
    const auto constants = nextConstants(root);
    // Stops here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(constants.size(), 2u);
    EXPECT_EQ(constants[1].screen, "CSceneMain");
    EXPECT_EQ(constants[1].value, 7);
    EXPECT_NE(FindScreenEdge(constants[0].screen, constants[0].value), nullptr);
    EXPECT_EQ(FindScreenEdge(constants[1].screen, constants[1].value), nullptr);
    std::filesystem::remove_all(root);
}

TEST(ScreenGraph, EdgesLeadWhereTheGameWasDesignedToGoWithItsFades) {
    struct Case {
        const char* from;
        int next;
        const char* to;  // null: no edge
        double fade;
    };
    // Values with no edge are listed along with the real ones, so an edge added by mistake, say
    // for CSceneMain and 3, fails too. CSceneNew appears with 0 and 7 because both must lead to
    // CSceneStart.
    const Case cases[] = {
        {"start-up", kStartFirstRun, "CSceneNew", 0},
        {"start-up", kStartReturning, "CSceneStart", 0},
        {"CSceneNew", 0, "CSceneStart", 0.5},
        {"CSceneNew", 7, "CSceneStart", 0.5},
        {"CSceneStart", -1, "CSceneMain", 0.2},
        {"CSceneMain", 2, "CSceneSearch", 0.3},
        {"CSceneMain", 4, "CSceneBook", 0.3},
        {"CSceneMain", 5, "CSceneOption", 0.3},
        {"CSceneMain", 15, "CSceneReward", 0.3},
        {"CSceneMain", 3, nullptr, 0},
        {"CSceneSearch", 0, "CSceneMain", 0.3},
        {"CSceneSearch", 2, "CSceneGame", 0.3},
        {"CSceneSearch", 1, nullptr, 0},
        {"CSceneGame", 9, "CSceneAD", 0},
        {"CSceneGame", 10, "CSceneInvite", 0},
        {"CSceneGame", 0, nullptr, 0},
        {"CSceneInvite", 3, "CSceneAD", 0},
        {"CSceneInvite", 4, "CSceneMain", 0.3},
        {"CSceneAD", -1, "CSceneMain", 0},
        {"CSceneBook", 2, "CSceneMain", 0.3},
        {"CSceneOption", 7, "CSceneMain", 0.5},
        {"CSceneReward", 3, "CSceneMain", 0.3},
        {"CSceneReward", 2, nullptr, 0},
        {"CSceneUnknown", 2, nullptr, 0},
    };
    for (const Case& c : cases) {
        const ScreenEdge* edge = FindScreenEdge(c.from, c.next);
        if (!c.to) {
            EXPECT_EQ(edge, nullptr) << c.from << " " << c.next;
            continue;
        }
        // An assertion rather than an expectation: the edge is dereferenced next, so a missing one
        // ends the test.
        ASSERT_NE(edge, nullptr) << c.from << " " << c.next;
        EXPECT_STREQ(edge->to->name, c.to) << c.from << " " << c.next;
        EXPECT_DOUBLE_EQ(edge->fade, c.fade) << c.from << " " << c.next;
    }
}

}  // namespace
