// Screens that never ask the platform for an answer drop every value that reaches
// them, logged and listed like the values of a fade, and change nothing.
#include <nlohmann/json.hpp>

#include <string>

#include "game/core/AppManager.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

class ScreensWaitingForNothingTest : public SceneTest {};

TEST_F(ScreensWaitingForNothingTest, EveryValueIsDroppedAndChangesNothing) {
    for (const char* screen : {"CSceneStart", "CSceneNew", "CSceneBook"}) {
        for (int value : {0, 1000, 100, -1}) {
            SCOPED_TRACE(std::string(screen) + " <- " + std::to_string(value));
            TearDown();
            SetUp();
            givenRecord([](AppManager& a) { a.welcome_shown() = 1; });
            start(screen);
            wait(1.0);
            json d = dump();
            const json state = d["state"];
            send(value);
            d = dump();
            EXPECT_EQ(d["dropped"], json{value});
            EXPECT_EQ(d["state"], state);
            EXPECT_EQ(d["scene"], screen);
        }
    }
}

}  // namespace
