// The advertisement screen: asks for the interstitial once it is up, and leaves
// for the main room 0.1 s after the platform's report, whatever it says, once,
// with the room's pictures decoded ahead while it waits (no fade hides that room).
#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

int g_mainRoomsMade = 0;

// Stands where the main room is looked up, so a test can count the replacements.
class MainRoomProbe : public CZuLayer {
public:
    const char* className() const override { return "CSceneMain"; }
    bool init() override {
        ++g_mainRoomsMade;
        return CZuLayer::init();
    }
};

class CSceneADTest : public SceneTest {
protected:
    void startAD() {
        start("CSceneAD");
        g_mainRoomsMade = 0;
        RegisterSceneFactory("CSceneMain", [] { return CreateLayerScene<MainRoomProbe>(); });
    }
    void TearDown() override {
        // The probe must not outlive this test; the next start registers the real screens.
        ClearSceneFactoriesForTest();
        SceneTest::TearDown();
    }
};

TEST_F(CSceneADTest, TheAdvertisementIsAskedForOnceTheScreenIsUp) {
    startAD();
    json d = dump();
    EXPECT_EQ(d["scene"], "CSceneAD");
    EXPECT_EQ(d["state"], 0);
    EXPECT_EQ(d["platform"], (json{"CallAppInfo()", "ShowADFront()"}));
    wait(5.0);
    d = dump();
    EXPECT_EQ(d["scene"], "CSceneAD") << "waiting for the report";
    EXPECT_EQ(d["platform"], json::array());
}

TEST_F(CSceneADTest, TheRoomItLeadsToIsDecodedAheadWhileTheAdvertisementShows) {
    engine::TextureCache::get().removeAllTextures();
    startAD();
    // The room's background is asked for (the worker has it or is on it) before the screen leaves.
    const std::string name = "pzImage/menu/bg_place" + std::to_string(app->curPlaceIndex()) + ".jpg";
    engine::Texture* background =
        engine::TextureCache::get().getTextureForKey(engine::FileUtils::get().fullPathForFilename(name));
    ASSERT_NE(background, nullptr) << name << " was not asked for";
    EXPECT_TRUE(background->isResident());
    EXPECT_EQ(dump()["scene"], "CSceneAD");
}

TEST_F(CSceneADTest, WithNoReportTheScreenGoesOnAfterThirtySecondsAsIfTheAdvertisementHadClosed) {
    startAD();
    wait(29.9);
    EXPECT_EQ(dump()["scene"], "CSceneAD");
    wait(0.1 + 0.15);
    EXPECT_EQ(dump()["scene"], "CSceneMain");
    EXPECT_EQ(g_mainRoomsMade, 1);
    send(0);  // the late report finds a main room that waits for nothing
    wait(1.0);
    EXPECT_EQ(g_mainRoomsMade, 1);
}

TEST_F(CSceneADTest, AnyValueLeadsToTheMainRoomATenthOfASecondLaterWithoutAFade) {
    for (int value : {0, -1, 1, 10, 100, 1000}) {
        SCOPED_TRACE(value);
        TearDown();
        SetUp();
        startAD();
        send(value);  // delivered in the frame it is sent
        frames(5);
        EXPECT_EQ(dump()["scene"], "CSceneAD") << "still waiting 5 frames after the value";
        frames(2);
        const json d = dump();
        EXPECT_EQ(d["scene"], "CSceneMain");
        EXPECT_EQ(d["transition"], false);
        EXPECT_EQ(g_mainRoomsMade, 1);
    }
}

TEST_F(CSceneADTest, ASecondValueWithinTheTenthMakesNoSecondReplacement) {
    startAD();
    // Both in one frame, so both departures fall due in the same later frame: the
    // first must cancel the second.
    engine::Director::get().queuePlatformResult([] { DeliverIntValue(0); });
    engine::Director::get().queuePlatformResult([] { DeliverIntValue(7); });
    frames(1);
    const json d = dump();
    EXPECT_EQ(d["dropped"], json{7}) << "the second report is dropped at once";
    wait(1.0);
    EXPECT_EQ(dump()["scene"], "CSceneMain");
    EXPECT_EQ(g_mainRoomsMade, 1);
}

TEST_F(CSceneADTest, TouchesAndTheBackKeyDoNothing) {
    startAD();
    tap(270, 480);
    back();
    wait(1.0);
    const json d = dump();
    EXPECT_EQ(d["scene"], "CSceneAD");
    EXPECT_EQ(d["state"], 0);
    EXPECT_EQ(d["sounds"], json::array());
}

}  // namespace
