// Every screen the screen table leads to, started by the name the table gives it,
// is that screen: `kClassName` is what `className()` answers, which the `--scene`
// option, the dumps and these tests go by.
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "game/core/ScreenGraph.h"
#include "tests/scenes/SceneFixture.h"

namespace {

std::vector<std::string> screenNames() {
    std::set<std::string> names;
    for (const ScreenEdge& edge : ScreenGraph()) names.insert(edge.to->name);
    return {names.begin(), names.end()};
}

class ScreenTableTest : public SceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ScreenTableTest, AScreenStartedByItsTableNameIsThatScreen) {
    start(GetParam());
    const nlohmann::json d = dump();
    EXPECT_EQ(d["scene"], GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTableTest, ::testing::ValuesIn(screenNames()),
                         [](const ::testing::TestParamInfo<std::string>& test) { return test.param; });

}  // namespace
