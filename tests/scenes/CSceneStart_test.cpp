// The title: ready 0.5 s after creation, after the notice, the banner and the
// platform services; the banner and the start area by their touch table on the
// first entry of a process, an empty slot for the banner on later ones; the new
// mark on the starter cat only for a new record.
#include <nlohmann/json.hpp>

#include <string>

#include "game/core/AppManager.h"
#include "game/scenes/CSceneStart.h"
#include "tests/scenes/PeripheralKit.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

// Opens the title as a first or a later entry and checks its start-up calls, touch areas, way out
// and picture. A test scripts the promotion number, sets whether the title was shown before,
// starts the screen and steps time by frames or seconds. The title ignores touches in state 0 and
// takes them in state 1, so touch tests wait 0.5 s first. Each dump takes the sounds and platform
// calls listed so far, which is why some are made just to empty the lists.
class CSceneStartTest : public SceneTest {
protected:
    // The title's first entry (with a promotion when `cross` is 0 or more) or a later one.
    void startTitle(bool first_entry, int cross) {
        // Scripted before the start because the title asks for it while getting ready. A later
        // entry never asks, so the number has no effect there.
        answer("GetCrossID", std::to_string(cross));
        // The title sets this flag itself by the time it is ready, so false stands for the first
        // entry of a process.
        app->title_shown = !first_entry;
        start("CSceneStart");
    }
};

TEST_F(CSceneStartTest, ItBecomesReadyHalfASecondInAfterThePlatformServices) {
    struct Case {
        bool first_entry;
        int cross;
        json calls;
    };
    // The last case has a promotion on offer and still expects neither the question nor the
    // banner, so the entry alone decides.
    const Case cases[] = {
        {true, 2, {"CallNotice()", "GetCrossID()", "GoogleLogin()", "StartFireBase()", "CreateAds(1)"}},
        {true, -1, {"CallNotice()", "GetCrossID()", "GoogleLogin()", "StartFireBase()", "CreateAds(1)"}},
        {false, 2, {"GoogleLogin()", "StartFireBase()", "CreateAds(1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first_entry ? "first" : "later") + " entry, promotion " + std::to_string(c.cross));
        TearDown();
        SetUp();
        startTitle(c.first_entry, c.cross);
        json d = dump();
        EXPECT_EQ(d["state"], 0);
        EXPECT_EQ(d["platform"], json{"CallAppInfo()"});
        EXPECT_EQ(d["music"], "sounds/bgm.mp3");
        tap(270, 600);  // not ready: ignored (two frames)
        // The tap took 2 frames, so this makes 29 and the title must still be waiting; the single
        // frame further down is the 30th, 0.5 s at 60 a second.
        frames(27);
        d = dump();
        EXPECT_EQ(d["state"], 0);
        EXPECT_EQ(d["sounds"], json::array());
        frames(1);
        d = dump();
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["platform"], c.calls);
        EXPECT_TRUE(app->title_shown);
        const S_SELECT_MENU* menu = screen()->buttonTable();
        // Guards the two indices below. The table keeps both slots even without a banner, so the
        // start area is button 1 in either case.
        ASSERT_EQ(menu->button_count, 2);
        const bool banner = c.first_entry && c.cross >= 0;
        EXPECT_EQ(menu->buttons[0].x_min, banner ? 320 : -1) << "button 0: the banner or an empty slot";
        EXPECT_EQ(menu->buttons[1].y_min, 150);
        EXPECT_EQ(screen()->getChildByTag(CSceneStart::kTagCrossBanner) != nullptr, banner);
        // A later entry does not ask for the number, so there is nothing to compare.
        if (c.first_entry) {
            EXPECT_EQ(app->cross_id, c.cross);
        }
    }
}

TEST_F(CSceneStartTest, TouchesByEntryAndPlace) {
    struct Case {
        bool first_entry;
        float x, y;
        bool claimed;
        json calls;         // on release
        bool starts;        // leaves for the main room
    };
    // The start area begins at y 150: a touch at 120, or at 100 without a banner, claims nothing.
    // At (430, 200) banner and start area overlap on a first entry, while on a later one the same
    // touch starts the game.
    const Case cases[] = {
        {true, 430, 100, true, {"CallCross(2)"}, false},
        {true, 430, 200, true, {"CallCross(2)"}, false},  // the banner wins where it overlaps the start area
        {true, 270, 120, false, json::array(), false},
        {true, 270, 600, true, json::array(), true},
        {false, 430, 100, false, json::array(), false},
        {false, 430, 200, true, json::array(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first_entry ? "first" : "later") + " entry, touch " + std::to_string(c.x) + " " +
                     std::to_string(c.y));
        TearDown();
        SetUp();
        startTitle(c.first_entry, 2);
        wait(0.5);
        dump();
        // Press and release are sent apart because the sound belongs to the press and the action
        // to the release.
        run("press " + std::to_string(c.x) + " " + std::to_string(c.y));
        json d = dump();
        EXPECT_EQ(d["sounds"], c.claimed ? json{"sounds/eff_button.mp3"} : json::array());
        run("release " + std::to_string(c.x) + " " + std::to_string(c.y));
        d = dump();
        EXPECT_EQ(d["platform"], c.calls);
        if (!c.starts) {
            // Longer than the 0.3 s delay before leaving, so a start chosen by mistake would show
            // as another scene.
            wait(1.0);
            d = dump();
            EXPECT_EQ(d["scene"], "CSceneStart");
            EXPECT_EQ(d["state"], 1);
            continue;
        }
        EXPECT_EQ(d["state"], CSceneStart::kStateStartChosen);
        // The fade must begin on frame 18 (0.3 s x 60): 17 frames show none, one more shows it.
        // Its end is pinned the same way, 11 + 1 = 12 frames for 0.2 s.
        frames(17);
        EXPECT_EQ(dump()["transition"], false);
        frames(1);  // 0.3 s after the release
        d = dump();
        EXPECT_EQ(d["transition"], true);
        EXPECT_EQ(d["scene"], "CSceneMain");
        frames(11);
        EXPECT_EQ(dump()["transition"], true);
        frames(1);  // a 0.2 s fade
        EXPECT_EQ(dump()["transition"], false);
    }
}

TEST_F(CSceneStartTest, TheBackKeyIsTakenAndTheTitleStays) {
    startTitle(true, -1);
    wait(0.5);
    dump();
    back();
    const json d = dump();
    EXPECT_EQ(d["sounds"], json{"sounds/eff_button.mp3"});
    EXPECT_EQ(d["scene"], "CSceneStart");
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["transition"], false);
}

TEST_F(CSceneStartTest, TheStarterCatCarriesTheNewMarkOnlyForANewRecord) {
    for (int last_cat : {13, 14, -1}) {
        SCOPED_TRACE(last_cat);
        TearDown();
        SetUp();
        givenRecord([last_cat](AppManager& a) { a.last_cat() = last_cat; });
        startTitle(true, -1);
        // Counts nodes by picture path, so another node on the title using this picture would
        // break the numbers too.
        EXPECT_EQ(peripheral::countTexture(dump(), "pzImage/menu/menu_object.png"), last_cat == 13 ? 1 : 0);
    }
}

TEST_F(CSceneStartTest, TheTitleAsDrawn) {
    startTitle(true, 2);
    // Past the 0.5 s of getting ready, with time for the banner to slide in; the probes need
    // everything at rest.
    wait(1.2);
    const json d = dump();
    int versions = 0;
    // Nodes without a text count as empty, and each match adds 1.
    peripheral::forEachNode(d["nodes"], [&](const json& n) { versions += n.value("text", std::string()) == "v1.0.0"; });
    EXPECT_EQ(versions, 1) << "the version text from the application information";
    const std::string path = shot("title.png");
    peripheral::keepShot(path, "title.png");
    // Points are measured from the bottom left: y 700 is read from picture row 960 - 1 - 700 =
    // 259. Each channel may differ by 40.
    peripheral::expectPixels(path, {
                                       {100, 700, 255, 252, 245, "the title's plate, at rest"},
                                       {440, 760, 255, 252, 245, "the title's plate, right"},
                                       {380, 110, 220, 205, 244, "the banner, slid in"},
                                       {100, 400, 230, 220, 247, "the rug of the first room"},
                                       {60, 880, 255, 243, 217, "the wall of the first room"},
                                   });
}

TEST_F(CSceneStartTest, TheStartPictureShowsThePressOverItsPulse) {
    // The pulse rewrote the scale every frame, so the press never showed.
    startTitle(false, -1);
    wait(1.0);  // the pulse is at its top, scale 1.0
    engine::Node* picture = screen()->getChildByTag(CSceneStart::kTagStartPicture);
    ASSERT_NE(picture, nullptr);
    // Near full size before the press, so the 0.9 below comes from the press and not from the
    // pulse.
    EXPECT_GT(picture->getScale(), 0.99f);
    run("press 270 600");
    for (int i = 0; i < 3; ++i) {
        wait(0.2);
        EXPECT_FLOAT_EQ(picture->getScale(), 0.9f) << "held down " << 0.2 * (i + 1) << " s";
    }
}

}  // namespace
