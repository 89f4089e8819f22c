// The development screen through the scene test kit: the pattern every screen's
// test follows — start it by name, tap, send platform values, read the dump.
#include <nlohmann/json.hpp>

#include "game/core/AppManager.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

class DevScreenTest : public SceneTest {};

TEST_F(DevScreenTest, AValueSentDuringTheFadeIsDroppedAndTheNextScreenGetsOnlyLaterOnes) {
    start("DevScreen");
    json d = dump();
    EXPECT_EQ(d["scene"], "DevScreen");
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["transition"], false);
    EXPECT_EQ(d["platform"], json{"CallAppInfo()"}) << "start-up asks for the application information";
    const int first = d["members"]["generation"];

    send(100);
    EXPECT_EQ(dump()["members"]["values"], json{100});

    tapButton(0);  // the whole screen: fades to a fresh copy in 0.3 s
    d = dump();
    EXPECT_EQ(d["transition"], true);
    EXPECT_EQ(d["scene"], "DevScreen");
    EXPECT_EQ(d["members"]["generation"], first + 1) << "during a fade the dump shows the incoming screen";

    send(-1);
    d = dump();
    EXPECT_EQ(d["dropped"], json{-1});
    EXPECT_EQ(d["members"]["values"], json::array()) << "a value during the fade reaches neither screen";

    wait(0.3);
    send(1000);
    d = dump();
    EXPECT_EQ(d["transition"], false);
    EXPECT_EQ(d["members"]["generation"], first + 1);
    EXPECT_EQ(d["members"]["values"], json{1000});
    EXPECT_EQ(d["dropped"], json::array());
}

TEST_F(DevScreenTest, AScreenStartedByNameLoadsTheSaveFirst) {
    givenRecord([](AppManager& record) { record.coin() = 1234; });
    start("DevScreen");
    const json d = dump();
    EXPECT_EQ(d["record"]["coin"], 1234);
    EXPECT_EQ(d["scene"], "DevScreen");
}

}  // namespace
