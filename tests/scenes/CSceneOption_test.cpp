// The options: each switch flips its byte, sounds as it should and is saved at
// once; the links call the platform; back leaves by button after 0.3 s or by key
// at once; the cloud buttons open the popup, which then takes the back key and
// the platform's values.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/scenes/CLayerSnap.h"
#include "game/scenes/CSceneOption.h"
#include "tests/scenes/PeripheralKit.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

const engine::Rect kOn(312, 0, 172, 68);
const engine::Rect kOff(312, 68, 172, 68);

class CSceneOptionTest : public SceneTest {
protected:
    // A missing child, or one that is not a Sprite, gives a default Rect, so the comparison with
    // kOn or kOff fails with a message instead of the test crashing on a null pointer.
    engine::Rect switchRect(int i) const {
        auto* s = dynamic_cast<engine::Sprite*>(screen()->getChildByTag(i));
        return s ? s->getTextureRect() : engine::Rect();
    }
};

TEST_F(CSceneOptionTest, SwitchesFlipTheirSavedBytesWithTheirSounds) {
    // The order matters: each value is both the tag of its switch sprite (0, 1, 2) and, plus one,
    // the number of its button.
    enum Option { Music, Effect, Notify };
    struct Case {
        Option option;
        uint8_t before;
        // The whole list is compared, not searched, so an extra or doubled sound fails the row as
        // surely as a missing one.
        json sounds;  // the press and what the switch plays
        json music;   // the track playing afterwards
    };
    // Each option is tried from both values, since switching on and switching off have different
    // effects. Only Music from 1 ends in silence, which the dump shows as null; the Effect and
    // Notify rows must leave the track playing.
    const Case cases[] = {
        {Music, 1, {"sounds/eff_button.mp3"}, nullptr},
        {Music, 0, {"sounds/eff_button.mp3"}, "sounds/bgm.mp3"},
        {Effect, 1, {"sounds/eff_button.mp3"}, "sounds/bgm.mp3"},
        // The press was silent; switching effects on plays the button sound once.
        {Effect, 0, {"sounds/eff_button.mp3"}, "sounds/bgm.mp3"},
        {Notify, 1, {"sounds/eff_button.mp3"}, "sounds/bgm.mp3"},
        {Notify, 0, {"sounds/eff_button.mp3"}, "sounds/bgm.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option) + " from " + std::to_string(c.before));
        // One test body runs all rows, so each row gets a new fixture by hand. TearDown comes
        // first because gtest has already called SetUp for this test, and it will call the last
        // TearDown itself.
        TearDown();
        SetUp();
        // Returns a reference to the byte under test in whatever record it is given, so the same
        // lambda sets the starting value, reads the live record and reads the saved copy. The
        // explicit uint8_t& is needed: without it the lambda would return a copy and the
        // assignment below would not reach the record.
        auto byte = [&c](auto& record) -> uint8_t& {
            return c.option == Music ? record.opt_bgm : c.option == Effect ? record.opt_effect : record.opt_notify;
        };
        // The byte must be set before the scene starts, because the first check is that the screen
        // opens showing it.
        givenRecord([&](AppManager& a) { byte(a.record) = c.before; });
        start("CSceneOption");
        EXPECT_EQ(switchRect(c.option), c.before ? kOn : kOff) << "the switch shows the saved value";
        // A dump empties the lists of sounds and calls, so this one throws away what opening the
        // screen produced and the next holds only what the tap caused.
        dump();
        // Buttons are numbered one above the sprites: Effect is 1, so its switch is child 1 but
        // its button is 2.
        tapButton(1 + c.option);
        const json d = dump();
        const uint8_t after = c.before ? 0 : 1;
        EXPECT_EQ(byte(app->record), after);
        // Read back from storage while the options are still open, so a screen that saved only on
        // leaving would fail here.
        S_GAME_RECORD saved{};
        ASSERT_TRUE(peripheral::savedRecord(saved));
        EXPECT_EQ(byte(saved), after) << "saved at once";
        EXPECT_EQ(switchRect(c.option), after ? kOn : kOff);
        EXPECT_EQ(d["sounds"], c.sounds);
        EXPECT_EQ(d["music"], c.music);
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["scene"], "CSceneOption");
    }
}

TEST_F(CSceneOptionTest, LinksCallThePlatformAndTheScreenStaysReady) {
    const std::pair<int, const char*> links[] = {
        {CSceneOption::kButtonStore, "CallMarketBrowser()"},
        {CSceneOption::kButtonMore, "CallMorePage()"},
        {CSceneOption::kButtonPrivacy, "CallPrivacy()"},
    };
    start("CSceneOption");
    dump();
    for (const auto& [button, call] : links) {
        tapButton(button);
        const json d = dump();
        // Compares with a list of exactly one call, so a link that fires twice, or also triggers
        // its neighbour, fails. This relies on the dump of the previous round having emptied the
        // list.
        EXPECT_EQ(d["platform"], json{call});
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["scene"], "CSceneOption");
    }
}

TEST_F(CSceneOptionTest, BackLeavesByButtonAfterAPauseAndByKeyAtOnce) {
    struct Case {
        bool key;
        // At 60 frames a second the 0.3 s pause is 18 frames; the key has no pause, so 0.
        int frames_before_fade;  // frames after the input ends before the fade begins
    };
    for (const Case& c : {Case{false, 18}, Case{true, 0}}) {
        SCOPED_TRACE(c.key ? "key" : "button");
        TearDown();
        SetUp();
        start("CSceneOption");
        if (c.key)
            back();
        else
            tapButton(CSceneOption::kButtonBack);
        // For the button, this dump falls inside the pause: the state has changed but the next
        // scene is not yet set. For the key the fade is already running, so these checks are
        // skipped.
        json d = dump();
        if (c.frames_before_fade > 0) {
            EXPECT_EQ(d["next"], 0);
            EXPECT_EQ(d["state"], CSceneOption::kStateBack);
            EXPECT_EQ(d["transition"], false);
            // Pins the exact frame: after 17 frames there is still no fade, and the 18th starts
            // it.
            frames(c.frames_before_fade - 1);
            EXPECT_EQ(dump()["transition"], false);
            frames(1);
        }
        d = dump();
        EXPECT_EQ(d["transition"], true);
        // The new scene is reported as soon as the fade starts, not when it ends, so the scene
        // name alone does not show that the change is complete.
        EXPECT_EQ(d["scene"], "CSceneMain");
        // The 0.5 s fade is 30 frames: still running after 29, over after one more.
        frames(29);
        EXPECT_EQ(dump()["transition"], true) << "the fade takes 0.5 s";
        frames(1);
        EXPECT_EQ(dump()["transition"], false);
    }
}

TEST_F(CSceneOptionTest, BackFromTheOptionsShowsThePlaceTheMainRoomShowed) {
    // The place at index 1 is opened in the record so that the arrow has a second place to move
    // to.
    givenRecord([](AppManager& a) {
        a.welcome_shown() = 1;
        a.place_open(1) = 1;
    });
    start("CSceneMain");
    // Steps until the scene is the wanted one, ready, out of its fade and free of popups, looking
    // every 6 frames and giving up after 600 looks, which is 3600 frames or 60 s. On failure it
    // returns a null json, so the caller's own check on a member fails too. Its dumps also use up
    // any sounds and calls recorded on the way.
    const auto settled = [this](const char* scene) {
        for (int i = 0; i < 600; ++i) {
            const json d = dump();
            if (d["scene"] == scene && d["state"] == 1 && !d["transition"] && d["popups"].empty()) return d;
            frames(6);
        }
        const json last = dump();
        ADD_FAILURE() << scene << " never settled: " << last["scene"] << " state " << last["state"] << " " << last["popups"].dump();
        return json();
    };
    settled("CSceneMain");
    tap(476, 160);  // the right arrow: the second place
    json d = settled("CSceneMain");
    ASSERT_EQ(d["members"]["show_place"], 1);
    // The two values must differ here, or the last check would prove nothing: a main room that
    // came back to cur_place would show 0, not 1.
    EXPECT_EQ(d["record"]["cur_place"], 0) << "only shown, not chosen";
    tap(476, 48);  // the options button
    settled("CSceneOption");
    back();
    d = settled("CSceneMain");
    EXPECT_EQ(d["members"]["show_place"], 1);
}

TEST_F(CSceneOptionTest, TheCloudButtonsOpenThePopupWhichTakesValuesAndTheBackKey) {
    // The same number is the popup's expected kind: 0 for save, 1 for load.
    for (int type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "save" : "load");
        TearDown();
        SetUp();
        start("CSceneOption");
        send(100);  // no popup: the value only makes the screen ready
        EXPECT_EQ(dump()["state"], 1);
        tapButton(type == 0 ? CSceneOption::kButtonCloudSave : CSceneOption::kButtonCloudLoad);
        json d = dump();
        EXPECT_EQ(d["state"], CSceneOption::kStateCloudPopup);
        ASSERT_EQ(d["popups"].size(), 1u);
        EXPECT_EQ(d["popups"][0]["class"], "CLayerSnap");
        EXPECT_EQ(d["popups"][0]["tag"], CSceneOption::kTagCloudPopup);
        EXPECT_EQ(d["popups"][0]["kind"], type) << "the page it opens on";
        EXPECT_TRUE(screen()->popup_open);
        wait(1.0);
        // The screen's buttons are under the popup: a tap on the back button's spot
        // reaches the popup only.
        tap(40, 920);
        EXPECT_EQ(dump()["scene"], "CSceneOption");
        back();
        d = dump();
        EXPECT_EQ(d["popups"], json::array()) << "the back key closed the popup";
        // Being ready again, rather than in kStateBack, also shows that the earlier tap did not
        // start the back button's pause.
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["scene"], "CSceneOption");
        EXPECT_EQ(d["transition"], false) << "and not the screen";
        EXPECT_FALSE(screen()->popup_open);
    }
}

TEST_F(CSceneOptionTest, TheScreenAsDrawn) {
    // With effects off and music left on, one picture covers both looks of a switch.
    givenRecord([](AppManager& a) { a.opt_effect() = 0; });
    start("CSceneOption");
    frames(1);
    const std::string path = shot("options.png");
    peripheral::keepShot(path, "options.png");
    peripheral::expectPixels(path, {
                                       {470, 838, 255, 255, 255, "music switch, on"},
                                       {470, 746, 170, 160, 165, "effects switch, off"},
                                       {250, 470, 255, 252, 245, "row 4 face"},
                                       {150, 934, 217, 117, 146, "title bar"},
                                       {500, 150, 215, 238, 246, "background"},
                                   });
}

TEST_F(CSceneOptionTest, AValueWhileLeavingIsDroppedAndOpensNoCloudPopup) {
    // Made ready by a stray value in the 0.3 s of leaving, the screen let a cloud
    // popup open, and the queued scene change tore it down.
    start("CSceneOption");
    tapButton(CSceneOption::kButtonBack);
    ASSERT_EQ(screen()->state, CSceneOption::kStateBack);
    // The same value makes the screen ready in the cloud popup test; here the state must stay
    // kStateBack.
    send(100);
    frames(1);
    EXPECT_EQ(screen()->state, CSceneOption::kStateBack);
    // This tap is the real test: it would open the popup if the value had made the screen ready.
    tapButton(CSceneOption::kButtonCloudSave);
    const json d = dump();
    EXPECT_EQ(d["popups"], json::array());
    EXPECT_EQ(d["dropped"], json{100});
    // The 0.3 s pause and the 0.5 s fade add up to 0.8 s, so after 1 s the leave has to be
    // complete in spite of the value and the tap.
    wait(1.0);
    EXPECT_EQ(dump()["scene"], "CSceneMain");
}

}  // namespace
