// The search screen: which cat is offered (and kept), its run-in, search again
// for an owned cat through a watched video, and the ways out.
#include <nlohmann/json.hpp>

#include <algorithm>


#include "engine/scene/Label.h"
#include "game/core/AppManager.h"
#include "game/quiz/CSceneSearch.h"
#include "tests/scenes/QuizTestSupport.h"

namespace {

using nlohmann::json;

// Presets the save, opens the search screen by name and compares JSON dumps of it with what the
// player should get. In those dumps state 11 is the run-in, 1 ready for touches, 12 waiting for
// the video's answer and 2 leaving. A dump also takes the lists of sounds, toasts and platform
// calls, so the next one lists just what came later; where dumps stand is therefore part of a
// test. Time moves only through the scripted waits and frames, which lets the tests check delays
// closely.
const engine::Rect kReady{244, 132, 244, 96};
// Same size as kReady, one cell to the right on the picture: 244 + 244 = 488. Comparing the cut
// rectangle tells which look the button wears.
const engine::Rect kWaiting{488, 132, 244, 96};

class CSceneSearchTest : public QuizLoopTest {
protected:
    // Seconds that take a fresh screen from state 11 to state 1. Tests wait this long before
    // tapping, because taps during the run-in are ignored.
    static constexpr double kRunIn = 1.05;
    // `cat` preset as the place's search cat (-1: none drawn yet).
    void startSearch(int cat) {
        // The preset has to be in the save before the start, since a screen started by name loads
        // the save first.
        givenRecord([cat](AppManager& a) { a.search_cat(0) = cat; });
        start("CSceneSearch");
    }
    std::string nameShown() const {
        // The cast gives null for a missing node as well as for one that is no label; both end as
        // an empty name, which fails a comparison instead of crashing.
        auto* label = dynamic_cast<engine::Label*>(node(CSceneSearch::kTagName));
        return label ? label->getString() : "";
    }
};

TEST_F(CSceneSearchTest, TheOfferedCatIsDrawnOnceAndKeptInTheRecord) {
    struct Case {
        int preset;
        int offered;  // -1: any cat of the home place
        int drawsMade;
    };
    // A new game offers the first quest's cat; a stored one is offered again as it is.
    const Case cases[] = {{-1, 0, 0}, {5, 5, 0}, {13, 13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // The framework has already set up once for the whole test, so each case takes that down
        // and builds a fresh app; the last one is left for the framework to tear down.
        TearDown();
        SetUp();
        startSearch(c.preset);
        const json d = dump();
        EXPECT_EQ(d["members"]["found_cat"], c.offered);
        EXPECT_EQ(d["record"]["search_cat"][0], c.offered);
        EXPECT_EQ(d["runtime"]["draw_count"], c.drawsMade);
        EXPECT_EQ(d["members"]["search_place"], 0);
        // Only an owned cat can be searched again, so only then is the video polled.
        const json calls = c.offered == 13 ? json{"CallAppInfo()", "isLoadedVideo()", "ShowBannerAd()"}
                                           : json{"CallAppInfo()", "ShowBannerAd()"};
        // JSON arrays compare element by element, so this checks the order of the calls and that
        // there are no others.
        EXPECT_EQ(d["platform"], calls);
        EXPECT_EQ(d["music"], "sounds/bgm.mp3");
        // Saved at once: a fresh load finds it.
        app->ResetForTest();
        app->Load();
        EXPECT_EQ(app->search_cat(0), c.offered);
    }
}

TEST_F(CSceneSearchTest, TheCatIsKeptWhenThePlayerGoesBackAndComesAgain) {
    // Two cats owned and no quest cat due: the offer is a random draw.
    givenRecord([](AppManager& a) {
        a.cat_level(0) = 1;
        a.welcome_shown() = 1;
    });
    start("CSceneSearch");
    wait(kRunIn);
    json d = dump();
    const int offered = d["members"]["found_cat"];
    EXPECT_EQ(d["runtime"]["draw_count"], 1);
    tapButton(CSceneSearch::kButtonBack);
    // The back button waits 0.3 s and the fade takes 0.3 s, so 0.7 s leaves 0.1 s to spare.
    wait(0.7);
    ASSERT_EQ(dump()["scene"], "CSceneMain");
    // Waits for the main room to accept touches, 60 x 0.1 = 6 s at most, so a room that never gets
    // ready fails the test rather than hanging it.
    for (int i = 0; i < 60 && dump()["state"] != 1; ++i) wait(0.1);
    run("clock +3600");  // a draw now would be seeded differently
    tap(270, 170);       // the main room's play button
    wait(0.7);
    d = dump();
    ASSERT_EQ(d["scene"], "CSceneSearch");
    EXPECT_EQ(d["members"]["found_cat"], offered);
    EXPECT_EQ(d["record"]["search_cat"][0], offered);
}

TEST_F(CSceneSearchTest, ACatNotOwnedRunsInWithItsMarkAndCannotBeSearchedAway) {
    startSearch(-1);
    json d = dump();
    EXPECT_EQ(d["state"], 11);
    EXPECT_EQ(d["members"]["new_cat"], 1);
    EXPECT_FALSE(node(CSceneSearch::kTagName)->isVisible());
    EXPECT_FALSE(node(CSceneSearch::kTagNewMark)->isVisible());
    // The screen is 540 wide, so the cat starts beyond the right edge and runs to the middle, 270.
    EXPECT_FLOAT_EQ(node(CSceneSearch::kTagCat)->getPositionX(), 630);
    tapButton(CSceneSearch::kButtonPlay);  // ignored while the cat runs in
    EXPECT_EQ(dump()["sounds"], json::array());
    wait(kRunIn);
    d = dump();
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["sounds"], json{"sounds/eff_cat5.mp3"});
    EXPECT_FLOAT_EQ(node(CSceneSearch::kTagCat)->getPositionX(), 270);
    EXPECT_FLOAT_EQ(node(CSceneSearch::kTagCat)->getPositionY(), 440);
    EXPECT_EQ(nameShown(), "샤샤");
    EXPECT_TRUE(node(CSceneSearch::kTagNewMark)->isVisible());
    EXPECT_FALSE(node(CSceneSearch::kTagResearch)->isVisible());
    tap(270, 342);  // where the search-again button would be
    wait(2.0);
    d = dump();
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["platform"], json::array());
    EXPECT_EQ(d["sounds"], json::array()) << "not taken, not even pressed";
    const std::string path = keepShot("search.png");
    // Probes: the green play button, the pink new-cat mark, the cat's lilac coat.
    testpictures::Surface s = testpictures::loadRgba(path);
    // An assertion, because the probes below read through the pointer and a picture that failed to
    // load must end the test here.
    ASSERT_TRUE(s);
    EXPECT_TRUE(near(s.get(), 170, 220, 110, 196, 150)) << "play button";
    EXPECT_TRUE(near(s.get(), 320, 640, 255, 148, 173)) << "new-cat mark";
    EXPECT_TRUE(near(s.get(), 280, 520, 200, 190, 230)) << "cat";
}

TEST_F(CSceneSearchTest, AWatchedVideoSearchesAgainForAnOwnedCat) {
    startSearch(13);  // the home cat, owned from the start
    wait(kRunIn);
    json d = dump();
    EXPECT_EQ(d["members"]["new_cat"], 0);
    EXPECT_EQ(d["members"]["video_ready"], 1);
    EXPECT_TRUE(node(CSceneSearch::kTagResearch)->isVisible());
    EXPECT_EQ(rectOf(node(CSceneSearch::kTagResearch)), kReady);
    tapButton(CSceneSearch::kButtonResearch);
    d = dump();
    EXPECT_EQ(d["state"], 12);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(d["platform"], (json{"HideBannerAd()", "ShowVideoAD(1)"}));
    EXPECT_EQ(d["music"], nullptr);
    // 0 reports the video as watched; the other values tried in this file leave the cat as it is.
    send(0);
    d = dump();
    // Checked before any wait: banner and music return with the answer itself, while the new
    // search is looked for 0.2 s later.
    EXPECT_EQ(d["platform"], json{"ShowBannerAd()"});
    EXPECT_EQ(d["music"], "sounds/bgm.mp3");
    wait(0.2);
    d = dump();
    EXPECT_EQ(d["state"], 11) << "the new cat runs in";
    EXPECT_EQ(d["toasts"], json{"재탐색 완료!"});
    const int found = d["members"]["found_cat"];
    EXPECT_EQ(d["record"]["search_cat"][0], found);
    EXPECT_EQ(found, 0) << "drawn anew: with one cat owned the first quest's cat comes first";
    EXPECT_FLOAT_EQ(node(CSceneSearch::kTagCat)->getPositionX() > 270 ? 1 : 0, 1);
    // 0.2 + 0.75 = 0.95 s after the answer. The dump above has already taken earlier sounds, so
    // this list holds just the one from the run-in.
    wait(0.75);
    EXPECT_EQ(dump()["sounds"], json{"sounds/eff_refind.mp3"}) << "0.8 s after the search";
    wait(0.3);
    d = dump();
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(nameShown(), cat_table[found].name);
    EXPECT_EQ(node(CSceneSearch::kTagNewMark)->isVisible(), found != 13);
    EXPECT_EQ(node(CSceneSearch::kTagResearch)->isVisible(), found == 13)
        << "a cat not owned yet cannot be searched away";
}

TEST_F(CSceneSearchTest, AVideoNotWatchedKeepsTheCat) {
    struct Case {
        int value;
        // Null means that no toast may appear.
        const char* toast;
    };
    const Case cases[] = {{1, "시청이 취소됐다옹!"}, {10, "동영상을 불러오지 못했습니다."},
                          {100, "네트워크 연결을 확인하라옹!"}, {-3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        startSearch(13);
        wait(kRunIn);
        tapButton(CSceneSearch::kButtonResearch);
        // Takes the banner-hiding and video calls out of the list, so the check below sees only
        // what the answer caused.
        dump();
        send(c.value);
        wait(1.5);
        const json d = dump();
        EXPECT_EQ(d["state"], 1);
        // This is the check that rules out a search: with one cat owned a new search offers cat 0
        // without a random draw, so a draw count of 0 would not show it.
        EXPECT_EQ(d["members"]["found_cat"], 13);
        EXPECT_EQ(d["record"]["search_cat"][0], 13);
        EXPECT_EQ(d["runtime"]["draw_count"], 0);
        EXPECT_EQ(d["toasts"], c.toast ? json{c.toast} : json::array());
        EXPECT_EQ(d["platform"], json{"ShowBannerAd()"});
        EXPECT_EQ(d["music"], "sounds/bgm.mp3");
    }
}

TEST_F(CSceneSearchTest, WithoutAVideoTheButtonWaitsAndPollsEverySecond) {
    // Set before the start, so that the screen's first poll already hears no.
    run("answer isLoadedVideo false");
    startSearch(13);
    wait(kRunIn);
    json d = dump();
    EXPECT_EQ(d["members"]["video_ready"], 0);
    EXPECT_TRUE(node(CSceneSearch::kTagResearch)->isVisible());
    EXPECT_EQ(rectOf(node(CSceneSearch::kTagResearch)), kWaiting);
    tapButton(CSceneSearch::kButtonResearch);
    d = dump();
    EXPECT_EQ(d["state"], 1) << "not taken while waiting";
    EXPECT_EQ(d["platform"], json::array());
    run("answer isLoadedVideo true");
    // One polling period, enough for the changed answer to be noticed without a touch.
    wait(1.0);
    EXPECT_EQ(dump()["members"]["video_ready"], 1);
    EXPECT_EQ(rectOf(node(CSceneSearch::kTagResearch)), kReady);
    tapButton(CSceneSearch::kButtonResearch);
    EXPECT_EQ(dump()["state"], 12);
}

TEST_F(CSceneSearchTest, TheWaysOut) {
    struct Case {
        const char* how;
        double beforeFade;  // the button waits 0.3 s, the back key leaves at once
        const char* to;
        bool coinCheck;
    };
    const Case cases[] = {{"back button", 0.3, "CSceneMain", false},
                          {"back key", 0.0, "CSceneMain", false},
                          {"play", 0.3, "CSceneGame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TearDown();
        SetUp();
        startSearch(-1);
        wait(kRunIn);
        // Cleared first, so that a true value at the end can come only from the way out under
        // test.
        app->coin_check_pending = false;
        dump();
        const std::string how = c.how;
        if (how == "back key")
            back();
        else
            tapButton(how == "play" ? CSceneSearch::kButtonPlay : CSceneSearch::kButtonBack);
        json d = dump();
        EXPECT_EQ(d["sounds"][0], "sounds/eff_button.mp3");
        if (c.beforeFade > 0) {
            EXPECT_EQ(d["scene"], "CSceneSearch");
            EXPECT_EQ(d["state"], 2);
            EXPECT_EQ(d["next"], how == "play" ? 2 : 0);
            // 0.3 s is 18 frames at 60 a second. After 18 - 2 = 16 the screen must still be here;
            // the 3 frames that follow carry it past the 18th.
            frames(static_cast<int>(c.beforeFade * 60) - 2);
            EXPECT_EQ(dump()["scene"], "CSceneSearch");
            frames(3);
            d = dump();
        }
        // During a fade the dump already names the incoming screen.
        EXPECT_EQ(d["scene"], c.to);
        EXPECT_EQ(d["transition"], true);
        EXPECT_EQ(d["runtime"]["coin_check_pending"], c.coinCheck);
        wait(0.3);
        EXPECT_EQ(dump()["transition"], false) << "a 0.3 s fade";
    }
}

TEST_F(CSceneSearchTest, ThePlayButtonShowsThePressOverItsBreathing) {
    startSearch(5);
    wait(kRunIn);
    engine::Node* play = screen()->buttonTable()->buttons[CSceneSearch::kButtonPlay].node;
    ASSERT_NE(play, nullptr);
    run("press 270 220");
    // Samples at 0.3, 0.6 and 0.9 s, so a breathing motion that merely passes through 0.9 once
    // cannot satisfy all three.
    for (int i = 0; i < 3; ++i) {
        wait(0.3);
        EXPECT_FLOAT_EQ(play->getScale(), 0.9f) << "held down " << 0.3 * (i + 1) << " s";
    }
    run("release 270 220");
    EXPECT_EQ(dump()["state"], CSceneSearch::kStateLeaving);
}

TEST_F(CSceneSearchTest, ARepeatedWatchedVideoSearchesOnceAndAnUnansweredOneEndsAsNotWatched) {
    startSearch(13);
    wait(kRunIn);
    tapButton(CSceneSearch::kButtonResearch);
    send(0);
    // The first answer has already ended the wait, so this one must land in the dropped list.
    send(0);
    wait(1.4);
    json d = dump();
    EXPECT_EQ(d["dropped"], json{0});
    EXPECT_EQ(d["toasts"], json{"재탐색 완료!"}) << "one search";
    // No dump was taken since the start, so the list also holds the earlier sounds; hence a count
    // and not a comparison of the whole list.
    EXPECT_EQ(std::count(d["sounds"].begin(), d["sounds"].end(), "sounds/eff_refind.mp3"), 1);
    ASSERT_EQ(d["state"], 1);

    TearDown();
    SetUp();
    startSearch(13);
    wait(kRunIn);
    {
        tapButton(CSceneSearch::kButtonResearch);
        // Just past the 120 s limit, with no answer sent.
        wait(120.1);
        d = dump();
        EXPECT_EQ(d["state"], 1) << "two minutes without an answer: not watched";
        EXPECT_EQ(d["music"], "sounds/bgm.mp3");
        // The toast follows the change of state, so it is expected in this second dump.
        wait(0.3);
        EXPECT_EQ(dump()["toasts"], json{"시청이 취소됐다옹!"});
        send(0);
        wait(1.5);
        d = dump();
        EXPECT_EQ(d["dropped"], json{0});
        EXPECT_EQ(d["toasts"], json::array()) << "the late answer searches nothing";
    }
}

}  // namespace
