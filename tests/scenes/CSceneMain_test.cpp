// The main room through the scene test kit: the entry sequence, the cats and
// their marks, the run-in, the touch spots, balloons and the coin check, the
// arrows and the purchase of a place, the buttons, the popups' results, platform
// values, leaving, and screenshots with pixel probes.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "game/core/AppManager.h"
#include "game/rooms/CLayerSmall.h"
#include "game/rooms/CSceneMain.h"
#include "tests/scenes/RoomsTestKit.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;
using roomstest::expectProbes;
using roomstest::findLabel;
using roomstest::findSprite;

// The marks of make_cat_mark: new, levelled up, quest action learnt.
const engine::Rect kMarkNew{0, 500, 184, 44};
// Starts at x 184, where the new mark ends, in the same row and with the same size. The x alone
// tells the two marks apart.
const engine::Rect kMarkLevelUp{184, 500, 184, 44};
const engine::Rect kMarkQuest{168, 420, 232, 48};
// Shares the row of the quest mark and ends where that one begins, at 120 + 48 = 168. The tests
// rely on these being different pictures, since a cat carries either the badge or the full mark.
const engine::Rect kQuestBadge{120, 420, 48, 48};
const engine::Rect kHint{0, 344, 400, 64};

// The tests prepare a record, start the room and compare both the live nodes and the dumped state.
// A dump empties the sounds, calls and dropped values collected so far, so where it stands decides
// which events a later check can see.
class CSceneMainTest : public SceneTest {
protected:
    // Null as soon as another scene is on screen. After leaving the room a test therefore has to
    // read the dump and not go through this pointer.
    CSceneMain* room() const { return dynamic_cast<CSceneMain*>(screen()); }
    engine::Node* roomNode() const { return room() ? room()->getChildByTag(CSceneMain::kTagRoom) : nullptr; }
    // Finds the standing cat by its tag. The result is null for a cat that is still running in, is
    // not owned or lives in another place, which several tests use as their proof.
    engine::Node* cat(int c) const {
        return roomNode() ? roomNode()->getChildByTag(CSceneMain::kTagCatFirst + c) : nullptr;
    }

    // A returning player (the welcome popup seen) owning `cats` at `level`.
    void givenCats(std::initializer_list<int> cats, int level = 1,
                   const std::function<void(AppManager&)>& more = nullptr) {
        // The extra changes run last, so they can override the defaults set here, such as an
        // arriving cat in last_cat or a different level for one cat. Cat 13 is part of a new
        // record even if it is not listed.
        givenRecord([&](AppManager& a) {
            a.welcome_shown() = 1;
            a.last_cat() = -1;
            a.review_step() = -1;  // answered: never asked again
            for (int c : cats) a.cat_level(c) = level;
            if (more) more(a);
        });
    }
    // Starts the room and runs its entry until it is ready.
    void startReady() {
        start("CSceneMain");
        // The entry ends 0.5 s after the start, so 0.6 s leaves a little room. A run-in may still
        // be going on after this, as being ready does not wait for it.
        wait(0.6);
        ASSERT_EQ(room()->state, CSceneMain::kStateReady);
        dump();  // the entry's sounds and calls are not the test's
    }
    // The list is turned into text so that a test can look for one file name without fixing the
    // order or the other sounds around it.
    std::string sounds(const json& d) const { return d["sounds"].dump(); }
};

// --- Entry ---------------------------------------------------------------------------

TEST_F(CSceneMainTest, ANewRecordsFirstEntryShowsTheWelcomeAndTheHomeCatStandingWithTheNewMark) {
    // No record is prepared here: the cats, the welcome flag and the arriving cat are those of a
    // new record.
    start("CSceneMain");
    frames(1);
    json d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateWelcomePopup);
    ASSERT_EQ(d["popups"].size(), 1u);
    EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagWelcomePopup);
    EXPECT_EQ(d["popups"][0]["kind"], 0);
    EXPECT_EQ(d["record"]["welcome_shown"], 1);
    // The arriving cat moves from the record into the scene's member on entry. The record is back
    // at -1 while arriving_cat still says 13, so the stored value is used up by this one visit.
    EXPECT_EQ(d["record"]["last_cat"], -1) << "taken over and saved on entry";
    EXPECT_EQ(d["members"]["arriving_cat"], 13);
    ASSERT_NE(cat(13), nullptr) << "cat 13 never runs in";
    EXPECT_EQ(roomNode()->getChildByTag(CSceneMain::kTagArrivingCat), nullptr);
    EXPECT_NE(findSprite(cat(13), kMarkNew), nullptr);
    EXPECT_FLOAT_EQ(cat(13)->getPositionX(), 270);

    // The steps are 0.8 s to open, 0.3 s to close and 0.5 s of entry animation. The state stays at
    // the welcome popup during the animation and changes to ready at its end.
    wait(0.8);  // the popup opens
    tapButton(0);
    wait(0.3);  // it closes: the review check (1 cat, not due), then the entry animation
    EXPECT_EQ(room()->state, CSceneMain::kStateWelcomePopup) << "ready only 0.5 s after the animation starts";
    wait(0.5);
    d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    EXPECT_EQ(d["popups"], json::array());
    EXPECT_FLOAT_EQ(room()->getChildByTag(CSceneMain::kTagTopBar)->getPositionY(), 934);
    EXPECT_FLOAT_EQ(room()->getChildByTag(CSceneMain::kTagBottomBar)->getPositionY(), 32);
}

TEST_F(CSceneMainTest, AWonLevelOneCatRunsInFromLeftOfTheScreenThenGetsTheNewMark) {
    struct Case {
        int cat;
        double seconds;  // max(1, x / 150)
    };
    // Cat 0 takes the minimum of one second, 60 frames. Cat 3 has its place at x 470 and needs 470
    // / 150 = 3.13 s, about 188 frames.
    for (const Case& c : {Case{0, 1.0}, Case{3, 470.0 / 150.0}}) {
        SCOPED_TRACE(c.cat);
        TearDown();
        SetUp();
        givenCats({13}, 1, [&](AppManager& a) {
            a.cat_level(c.cat) = 1;
            a.last_cat() = c.cat;
        });
        start("CSceneMain");
        // Looked up right after the start with no frame run, so the container and the runner's
        // starting position are checked as built, before any movement.
        engine::Node* container = roomNode()->getChildByTag(CSceneMain::kTagArrivingCat);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(cat(c.cat), nullptr);
        // The placeholder and the runner, which starts one frame width left of the screen.
        ASSERT_EQ(container->getChildren().size(), 2u);
        // The runner is picked by its index, which is why the size is asserted first. A change in
        // the order of the two children would make this read the placeholder.
        engine::Node* runner = container->getChildren()[1].get();
        EXPECT_FLOAT_EQ(runner->getPositionX(), static_cast<float>(-cat_table[c.cat].frame_w));
        EXPECT_FLOAT_EQ(runner->getPositionY(), static_cast<float>(cat_table[c.cat].room_y));

        const int arrival = static_cast<int>(std::ceil(c.seconds * 60.0));
        // Stops one frame short of the arrival and then runs two, so the check brackets the moment
        // and still allows for one frame of rounding in the ceil.
        frames(arrival - 1);
        EXPECT_NE(roomNode()->getChildByTag(CSceneMain::kTagArrivingCat), nullptr) << "still running";
        EXPECT_EQ(room()->state, CSceneMain::kStateReady) << "ready 0.5 s after the start, run-in or not";
        // Clears the sounds of the entry and the run, so the voice found below must belong to the
        // arrival.
        dump();
        frames(2);
        EXPECT_EQ(roomNode()->getChildByTag(CSceneMain::kTagArrivingCat), nullptr);
        ASSERT_NE(cat(c.cat), nullptr);
        EXPECT_NE(findSprite(cat(c.cat), kMarkNew), nullptr);
        const json d = dump();
        // With the run over no cat is arriving any more. The standing node, the mark and the voice
        // all belong to this same step.
        EXPECT_EQ(d["members"]["arriving_cat"], -1);
        const std::string voice = std::string("sounds/eff_cat") + std::to_string(cat_table[c.cat].sound) + ".mp3";
        EXPECT_NE(sounds(d).find(voice), std::string::npos) << sounds(d);
    }
}

TEST_F(CSceneMainTest, ALevelledUpCatIsShownAtOnceWithTheLevelUpMark) {
    // The level decides the staging: an arriving cat at level 1 runs in, while at level 2 it
    // stands in its place from the first build and gets the other mark.
    givenCats({13}, 1, [](AppManager& a) {
        a.cat_level(2) = 2;
        a.last_cat() = 2;
    });
    start("CSceneMain");
    EXPECT_EQ(roomNode()->getChildByTag(CSceneMain::kTagArrivingCat), nullptr);
    ASSERT_NE(cat(2), nullptr);
    EXPECT_NE(findSprite(cat(2), kMarkLevelUp), nullptr);
    EXPECT_EQ(findSprite(cat(13), kMarkNew), nullptr) << "only the arriving cat is marked";
}

TEST_F(CSceneMainTest, MarksFollowTheirPrecedence) {
    // Quest 0 (cat 13, home, goal 3) is cleared with three cats at home.
    givenCats({13, 0, 1}, 1, [](AppManager& a) {
        a.cat_level(1) = 2;
        a.last_cat() = 1;
    });
    // Set on the app after the record is written, as this is a runtime value and not part of the
    // save. It has to be there before the start, because the marks are chosen while the room is
    // built.
    app->main_quest_cat = 13;
    start("CSceneMain");
    EXPECT_NE(findSprite(cat(1), kMarkLevelUp), nullptr) << "the new cat first";
    EXPECT_NE(findSprite(cat(13), kMarkQuest), nullptr) << "then the quest cat while no goal is pending";
    // The full quest mark takes the place of the badge. Cat 13 would carry the badge with the same
    // three cats if it were not the staged quest cat.
    EXPECT_EQ(findSprite(cat(13), kQuestBadge), nullptr);
    EXPECT_EQ(findSprite(cat(0), kMarkNew), nullptr);
}

TEST_F(CSceneMainTest, AQuestCatWithoutStagingCarriesTheBadge) {
    // The same three home cats clear quest 0, but neither last_cat nor main_quest_cat stages
    // anything. The badge therefore depends on the quest alone and goes to the quest's cat, not to
    // the others.
    givenCats({13, 0, 1});
    start("CSceneMain");
    EXPECT_NE(findSprite(cat(13), kQuestBadge), nullptr);
    EXPECT_EQ(findSprite(cat(0), kQuestBadge), nullptr);
}

TEST_F(CSceneMainTest, AnEmptyBoughtRoomShowsTheHintAndPops) {
    // Both values are needed: cur_place chooses the park and place_open makes it bought. With
    // cur_place alone the room would be covered and offer the purchase. Cat 13 lives at home, so
    // the park is empty.
    givenCats({13}, 1, [](AppManager& a) {
        a.place_open(1) = 1;
        a.cur_place() = 1;
    });
    start("CSceneMain");
    engine::Sprite* hint = findSprite(roomNode(), kHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_FLOAT_EQ(hint->getPositionX(), 270);
    EXPECT_FLOAT_EQ(hint->getPositionY(), 526);
    EXPECT_NE(sounds(dump()).find("sounds/eff_pop.mp3"), std::string::npos);
    // The pointer found above stays good over this wait because nothing rebuilds the room in
    // between.
    wait(2.0);
    EXPECT_NEAR(hint->getScale(), 1.1f, 0.01f) << "pulses to 1.1 in 2 s";
}

TEST_F(CSceneMainTest, APlaceNotBoughtIsCoveredWithThePurchasePopupAndTheScreenStaysReady) {
    givenCats({13}, 1, [](AppManager& a) { a.cur_place() = 1; });
    start("CSceneMain");
    wait(1.0);
    const json d = dump();
    // The purchase panel is the one popup here that leaves the room in its ready state, so the
    // arrows and the bottom buttons go on working around it. The panel keeps a state of its own,
    // checked below.
    EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    ASSERT_EQ(d["popups"].size(), 1u);
    EXPECT_EQ(d["popups"][0]["class"], "CLayerSmall");
    EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagPurchasePopup);
    EXPECT_EQ(d["popups"][0]["state"], CLayerSmall::kStateReady);
    auto* cover = roomNode()->getChildByTag(CSceneMain::kTagCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(room()->share_enabled);
    // The main button holds two versions of itself, and exactly one should show: the play version
    // in a bought place and the locked one here.
    EXPECT_FALSE(room()->getChildByTag(CSceneMain::kTagMainButton)->getChildByTag(CSceneMain::kTagPlayContainer)->isVisible());
    EXPECT_TRUE(room()->getChildByTag(CSceneMain::kTagMainButton)->getChildByTag(CSceneMain::kTagLockedButton)->isVisible());

    // The locked main button does not react; the back key is the popup's.
    tap(270, 150);
    // If the room took this key it would open the quit question and leave the ready state. A next
    // of -1 shows that the tap did not start a departure either.
    back();
    wait(0.4);
    EXPECT_EQ(dump()["state"], CSceneMain::kStateReady);
    EXPECT_EQ(room()->next, -1);
}

// --- Touching the room ---------------------------------------------------------------------

TEST_F(CSceneMainTest, ACatsSpotHoldsItsEdgesAndTheLowerNumberWinsAnOverlap) {
    givenCats({13, 2, 4});
    startReady();
    struct Case {
        int x, y;
        int touched;  // -1: the touch finds no cat
    };
    // The spot of cat 13 is open at its edges: 49 to either side of x 270 hits and 50 misses, and
    // the y values 482 and 602 miss while 483 and 601 hit. At (160, 750) cats 2 and 4 both match
    // and 2 is taken.
    const Case cases[] = {
        {270 + 49, 482 + 119, 13}, {270 - 49, 482 + 1, 13}, {270 + 50, 482 + 50, -1},
        {270, 482, -1},            {270, 482 + 120, -1},    {160, 750, 2},  // spots of 2 and 4 overlap
        {334, 800, 1},  // cat 1 is not owned: its voice and nothing else
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Reset before each tap, since a miss leaves the member alone and the cat of the previous
        // case would otherwise look like a hit.
        room()->touched_cat = -1;
        tap(static_cast<float>(c.x), static_cast<float>(c.y));
        const json d = dump();
        EXPECT_EQ(d["members"]["touched_cat"], c.touched);
        if (c.touched < 0) {
            EXPECT_EQ(d["sounds"], json::array());
        } else {
            // The file is named after the sound number in the cat table, not after the cat's own
            // number.
            const std::string voice = "eff_cat" + std::to_string(cat_table[c.touched].sound) + ".mp3";
            EXPECT_NE(sounds(d).find(voice), std::string::npos) << sounds(d);
        }
        EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    }
}

// A balloon is worth the level of its cat, so cat 2 at level 3 takes the coins from 10 to 13.
// Flag, node and saved record have to change together in that one tap.
TEST_F(CSceneMainTest, CollectingABalloonAddsTheLevelAndSavesAtOnce) {
    givenCats({13}, 1, [](AppManager& a) {
        a.cat_level(2) = 3;
        a.coin() = 10;
    });
    // The flag lives in the app and not in the record. It is set before the start so that the room
    // finds it while building its cats.
    app->coin_balloon[2] = true;
    startReady();
    engine::Node* balloon = cat(2)->getChildByTag(CSceneMain::kTagBalloon);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible()) << "a balloon flagged before the room was built shows at once";

    tap(200, 760);
    json d = dump();
    EXPECT_EQ(d["record"]["coin"], 13);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_NE(sounds(d).find("sounds/eff_coin.wav"), std::string::npos);
    EXPECT_FALSE(app->coin_balloon[2]);
    // Reads the stored record back over the one in memory. If the tap had changed just the memory,
    // this would bring back the 10.
    app->Load();
    EXPECT_EQ(app->coin(), 13) << "saved at once";

    tap(200, 760);
    d = dump();
    EXPECT_EQ(d["record"]["coin"], 13) << "the second tap is the voice only";
    EXPECT_EQ(sounds(d).find("eff_coin"), std::string::npos);

    // The record has the new sum at the tap, while the number in the top bar follows when the coin
    // has flown there. The two differ for that moment.
    wait(0.6);  // the coin arrives at the box
    EXPECT_NE(findLabel(room()->getChildByTag(CSceneMain::kTagTopBar), "13"), nullptr);
}

TEST_F(CSceneMainTest, TheCoinCheckDrawsForEveryEligibleCatEveryTenSeconds) {
    // Five cats of coin class 0; the arriving home cat sits the first check out.
    givenCats({0, 1, 2, 3, 13}, 1, [](AppManager& a) { a.last_cat() = 13; });
    start("CSceneMain");
    // The first check belongs to the entry, so its draws are counted before any frame has run.
    const int first = app->draw_count;
    EXPECT_EQ(first, 4) << "cat 13 is arriving and takes no part";
    int balloons = 0;
    for (int c = 0; c < CAT_COUNT; ++c) balloons += app->coin_balloon[static_cast<size_t>(c)] ? 1 : 0;
    // Ten seconds are 600 frames at 60 a second. After 599 the count must stand still, and the
    // next frame must bring the second check.
    frames(599);
    EXPECT_EQ(app->draw_count, first);
    frames(1);
    // With one balloon out after the first check, three of the four would be drawn now and the
    // total would be 4 + 3 = 7.
    EXPECT_EQ(app->draw_count, first + 4 - balloons) << "cats with a balloon are not drawn again";
}

TEST_F(CSceneMainTest, CoinBalloonsComeOutAsTheSeedSays) {
    // The draw for cat c with counter k is seeded with place + now + c + k.
    givenCats({18, 19, 39, 59, 61}, 1);  // coin class 2 in every place: 90 per cent
    start("CSceneMain");
    int balloons = 0;
    for (int c : {18, 19, 39, 59, 61}) balloons += app->coin_balloon[static_cast<size_t>(c)] ? 1 : 0;
    // At 90 per cent, three of five is a loose bound that accepts two misses. A broken chance
    // would still fall below it.
    EXPECT_GE(balloons, 3) << "90 per cent each";
    wait(0.3);  // the balloons pop up
    // The flag exists for a cat in any place, but a node exists just for the place on screen. Cats
    // 18 and 19 are at home, so theirs are the balloons that can be compared.
    for (int c : {18, 19}) {
        ASSERT_NE(cat(c), nullptr);
        EXPECT_EQ(app->coin_balloon[static_cast<size_t>(c)], cat(c)->getChildByTag(CSceneMain::kTagBalloon)->isVisible());
    }
}

TEST_F(CSceneMainTest, ReturningFromTheBookStartsNoCoinCheck) {
    givenCats({13, 0, 1});
    startReady();
    // All three cats take part, cat 13 too, because givenCats leaves no cat arriving. This shows
    // that checks do run on a normal entry, which gives the unchanged count further down its
    // meaning.
    EXPECT_EQ(app->draw_count, 3);
    tapButton(CSceneMain::kButtonBook);
    wait(0.3 + 0.3);
    ASSERT_EQ(dump()["scene"], "CSceneBook");
    back();
    wait(0.4);
    ASSERT_EQ(dump()["scene"], "CSceneMain");
    // Taken after the return, and the 21 s that follow cover two periods of ten seconds. A timer
    // started by this entry would have fired twice.
    const int before = app->draw_count;
    wait(21);
    EXPECT_EQ(app->draw_count, before);
}

// --- Places ----------------------------------------------------------------------------------

TEST_F(CSceneMainTest, ArrowsStopAtTheirEnds) {
    givenCats({13});
    startReady();
    // The limit is a count, so the places 0 and 1 can be shown: home, and the next one that can be
    // bought. Buying the park raises it to 3.
    EXPECT_EQ(room()->max_place, 2);
    EXPECT_FALSE(room()->getChildByTag(CSceneMain::kTagLeftArrow)->isVisible());
    EXPECT_TRUE(room()->getChildByTag(CSceneMain::kTagRightArrow)->isVisible());
    // Keeps the node itself for comparison. A rebuild would put a different node under the same
    // tag even if the place number stayed 0.
    engine::Node* home = roomNode();
    tapButton(CSceneMain::kButtonLeftArrow);
    EXPECT_EQ(room()->show_place, 0);
    EXPECT_EQ(roomNode(), home) << "nothing rebuilt";

    tapButton(CSceneMain::kButtonRightArrow);
    EXPECT_EQ(room()->show_place, 1);
    EXPECT_NE(roomNode()->getChildByTag(CSceneMain::kTagCover), nullptr);
    EXPECT_EQ(dump()["popups"][0]["class"], "CLayerSmall");
    EXPECT_TRUE(room()->getChildByTag(CSceneMain::kTagLeftArrow)->isVisible());
    EXPECT_FALSE(room()->getChildByTag(CSceneMain::kTagRightArrow)->isVisible());
    // The same comparison for the right end: the hidden arrow must not take the touch and must not
    // rebuild the park.
    engine::Node* park = roomNode();
    tap(476, 160);  // the hidden right arrow
    EXPECT_EQ(room()->show_place, 1);
    EXPECT_EQ(roomNode(), park);

    // The left arrow works while the purchase panel is open. The switch has to remove the panel
    // and clear popup_open itself, because no button of the panel was pressed.
    tap(64, 160);  // back home: the panel goes without a result
    EXPECT_EQ(room()->show_place, 0);
    const json d = dump();
    EXPECT_EQ(d["popups"], json::array());
    EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    EXPECT_FALSE(room()->popup_open);
    EXPECT_NE(cat(13), nullptr);
}

TEST_F(CSceneMainTest, SwitchingPlacesLetsThePreviousPlacesSpritesGo) {
    givenCats({13, 0, 1, 2}, 1, [](AppManager& a) {
        a.place_open(1) = 1;
        a.cat_level(20) = 1;
    });
    startReady();
    auto* sheet = dynamic_cast<engine::Sprite*>(cat(13));
    ASSERT_TRUE(sheet && sheet->getTexture());
    // The path is copied out before the switch. The sprite dies with the old room, and sheet must
    // not be used after that.
    const std::string home = sheet->getTexture()->getPath();
    EXPECT_GT(engine::TextureCache::get().getTextureForKey(home)->users(), 0);
    tapButton(CSceneMain::kButtonRightArrow);
    frames(1);  // the old room is freed at the end of the frame
    EXPECT_EQ(cat(13), nullptr);
    EXPECT_NE(cat(20), nullptr);
    // One child means that no home cat was carried over and that the hint for an empty room is not
    // shown.
    EXPECT_EQ(roomNode()->getChildren().size(), 1u) << "only the park's own cat is in the room";
    const engine::Texture* left = engine::TextureCache::get().getTextureForKey(home);
    // Both outcomes are fine: the cache has dropped the sheet already, or still keeps it with no
    // users. Just a node that still holds it would be wrong.
    EXPECT_TRUE(left == nullptr || left->users() == 0) << "no node holds cat 13's sheet: the cache may let it go";
}

TEST_F(CSceneMainTest, AfterAMomentInTheRoomTheNextPlacesCatsAreDecodedAhead) {
    givenCats({13}, 1, [](AppManager& a) {
        a.place_open(1) = 1;
        a.cat_level(20) = 1;
    });
    startReady();
    auto* sheet = dynamic_cast<engine::Sprite*>(cat(13));
    ASSERT_TRUE(sheet && sheet->getTexture());
    // The park sheet's path is made from that of cat 13, by replacing the last six characters that
    // name the file. Searching from the end leaves the directories alone. This relies on both
    // sheets differing in nothing but the number.
    std::string park = sheet->getTexture()->getPath();
    park.replace(park.rfind("13.png"), 6, "20.png");
    EXPECT_EQ(engine::TextureCache::get().getTextureForKey(park), nullptr) << "nothing asked for the park yet";
    wait(1.1);
    const engine::Texture* ahead = engine::TextureCache::get().getTextureForKey(park);
    ASSERT_NE(ahead, nullptr) << "the park's cat is asked for while the home stands still";
    // No users tells the decoding ahead apart from a park cat that was actually built into the
    // room.
    EXPECT_EQ(ahead->users(), 0) << "decoded ahead, shown by no node";
}

TEST_F(CSceneMainTest, ASwitchDuringTheRunInAbandonsIt) {
    givenCats({13}, 1, [](AppManager& a) {
        a.cat_level(3) = 1;
        a.last_cat() = 3;
    });
    // Cat 3 needs about 3.1 s to reach its place and this takes 0.6 s, so the room is ready while
    // the cat is still on its way. That is the moment the switch has to hit.
    startReady();
    tapButton(CSceneMain::kButtonRightArrow);
    // Cleared by the switch itself. If it stayed at 3, coming back home would start the run again
    // where the cat should simply stand.
    EXPECT_EQ(room()->arriving_cat, -1);
    tap(64, 160);
    ASSERT_NE(cat(3), nullptr) << "shown normally when its place is built again";
    EXPECT_EQ(roomNode()->getChildByTag(CSceneMain::kTagArrivingCat), nullptr);
}

// One attempt to buy the park and the message it should bring. The toast doubles as the switch
// between the refused and the successful path of the test.
struct PurchaseCase {
    int cats;
    int coins;
    const char* toast;  // null: bought
};

TEST_F(CSceneMainTest, BuyingTheParkNeedsCatsFirstThenCoins) {
    // Nine cats with plenty of coins must hear about the cats, which fixes the order of the two
    // checks. Then 999 coins is one short, and exactly 1000 is enough and leaves 0.
    const PurchaseCase cases[] = {
        {9, 5000, "냥이가 부족하다옹!"},
        {10, 999, "동전이 부족하다옹!"},
        {10, 1000, nullptr},
    };
    // A fresh start on the park with the case's cats (and no other) and coins.
    auto startOnThePark = [this](const PurchaseCase& c) {
        // Takes the fixture down first because gtest, or the previous case, has already set one
        // up. Cat 13 is taken away, so the loop's cats 0 to c.cats - 1 are the whole count.
        TearDown();
        SetUp();
        givenRecord([&](AppManager& a) {
            a.welcome_shown() = 1;
            a.last_cat() = -1;
            a.cur_place() = 1;
            a.coin() = c.coins;
            a.cat_level(13) = 0;  // the home cat of a new record: counted here
            for (int cat = 0; cat < c.cats; ++cat) a.cat_level(cat) = 1;
        });
        start("CSceneMain");
        wait(0.9);
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.cats) + " cats, " + std::to_string(c.coins) + " coins");
        startOnThePark(c);
        // The panel must be on top and finished with opening, or the tap on its buy button would
        // be lost and the case would fail for the wrong reason.
        ASSERT_EQ(dynamic_cast<CLayerSmall*>(inputLayer())->state, CLayerSmall::kStateReady);
        dump();
        tapButton(CLayerSmall::kButtonBuy);
        wait(0.4);
        json d = dump();
        // A refusal leaves the panel, the place and the coins untouched. The continue skips the
        // timing part, which applies to a purchase alone.
        if (c.toast) {
            EXPECT_EQ(d["toasts"], json{c.toast});
            EXPECT_EQ(d["popups"].size(), 1u) << "the panel stays";
            EXPECT_EQ(d["record"]["place_open"][1], 0);
            EXPECT_EQ(d["record"]["coin"], c.coins);
            continue;
        }
        // The result comes 0.3 s after the touch; the room is rebuilt 0.1 s later.
        startOnThePark(c);
        // The purchase is played a second time from a fresh start, since the 0.4 s above have
        // already run past the steps to be watched. Here 17 frames lie just before the 0.3 s, the
        // 18th brings the result, and 6 more make the 0.1 s until the rebuild.
        tapButton(CLayerSmall::kButtonBuy);
        frames(17);
        EXPECT_EQ(room()->state, CSceneMain::kStateReady);
        frames(1);
        d = dump();
        EXPECT_EQ(d["state"], CSceneMain::kStatePlaceBought);
        EXPECT_EQ(d["popups"], json::array());
        EXPECT_EQ(d["record"]["coin"], 0);
        EXPECT_EQ(d["record"]["place_open"][1], 1);
        EXPECT_EQ(d["members"]["max_place"], 3);
        // Paying and rebuilding are separate steps. For these 0.1 s the record already has the
        // park open while the cover is still on screen, and the state is not ready.
        EXPECT_NE(roomNode()->getChildByTag(CSceneMain::kTagCover), nullptr) << "not rebuilt yet";
        frames(6);
        d = dump();
        EXPECT_EQ(d["state"], CSceneMain::kStateReady);
        EXPECT_EQ(roomNode()->getChildByTag(CSceneMain::kTagCover), nullptr);
        EXPECT_NE(findSprite(roomNode(), kHint), nullptr) << "the park has no cat yet";
        EXPECT_TRUE(room()->share_enabled);
    }
}

// --- Buttons -----------------------------------------------------------------------------------

TEST_F(CSceneMainTest, BooksButtonWinsItsOverlapWithOptionsAndLeavesWithTheShownPlace) {
    givenCats({13});
    startReady();
    // This x lies between the two points used for the buttons in the next test, 396 for the book
    // and 490 for the options, where their areas overlap.
    tap(436, 48);
    // The state changes with the tap, but the scene follows 0.3 s later. next remembers in between
    // where the room is going.
    EXPECT_EQ(room()->state, CSceneMain::kStateLeaving);
    EXPECT_EQ(room()->next, CSceneMain::kNextBook);
    wait(0.3);
    const json d = dump();
    EXPECT_EQ(d["scene"], "CSceneBook");
    EXPECT_EQ(d["runtime"]["main_return_place"], 0);
}

TEST_F(CSceneMainTest, BookAndOptionsLeaveAfterAMomentAndBringThePlayerBackToTheShownPlace) {
    struct Case {
        int x, y;
        int next;
        const char* scene;
    };
    for (const Case& c : {Case{396, 48, CSceneMain::kNextBook, "CSceneBook"},
                          Case{490, 48, CSceneMain::kNextOption, "CSceneOption"}}) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        givenCats({13});
        startReady();
        // Moves the shown place to 1 while the record stays at 0. Without this step the two values
        // checked at the end would be equal and could not be told apart.
        tapButton(CSceneMain::kButtonRightArrow);  // the park, not bought: the buttons still work
        tap(static_cast<float>(c.x), static_cast<float>(c.y));
        EXPECT_EQ(room()->next, c.next);
        // The departure takes 0.3 s, 18 frames: after 17 the room is still there, and the next
        // frame changes the scene.
        frames(17);
        EXPECT_EQ(dump()["transition"], false);
        frames(1);
        const json d = dump();
        EXPECT_EQ(d["scene"], c.scene);
        // The place to come back to is a runtime value, apart from cur_place in the record. The
        // main button's way to the search, tested below, does write cur_place.
        EXPECT_EQ(d["runtime"]["main_return_place"], 1);
        EXPECT_EQ(d["record"]["cur_place"], 0) << "only the search moves the current place";
    }
}

TEST_F(CSceneMainTest, BadgesCountEveryOwnedCatOnceWhenTheScreenIsBuilt) {
    struct Case {
        int cats;
        int badges;
    };
    // The counts 9 and 10 enclose the first step, and 69 and 70 the last. At 30 cats the second
    // badge is there.
    for (const Case& c : {Case{9, 0}, Case{10, 1}, Case{30, 2}, Case{69, 3}, Case{70, 4}}) {
        SCOPED_TRACE(c.cats);
        TearDown();
        SetUp();
        givenRecord([&](AppManager& a) {
            a.welcome_shown() = 1;
            a.review_step() = -1;
            a.last_cat() = -1;
            // Writes a level for each cat, the zeros too, so that cat 13 of a new record does not
            // add one to the small counts.
            for (int cat = 0; cat < CAT_COUNT; ++cat) a.cat_level(cat) = cat < c.cats ? 1 : 0;
        });
        start("CSceneMain");
        engine::Node* bar = room()->getChildByTag(CSceneMain::kTagBottomBar);
        int shown = 0;
        for (int tag = CSceneMain::kTagBadgeFirst; tag < CSceneMain::kTagBadgeFirst + 4; ++tag) {
            shown += bar->getChildByTag(tag) ? 1 : 0;
        }
        EXPECT_EQ(shown, c.badges);
        if (c.badges < 4) {
            // The badges have to fill up in order, so the first tag past the shown ones must be
            // empty. With four shown there is no further badge to look for.
            EXPECT_EQ(bar->getChildByTag(CSceneMain::kTagBadgeFirst + c.badges), nullptr);
        }
    }
}

TEST_F(CSceneMainTest, ACatWhoseQuestIsClearPerformsItsActionOnceATap) {
    givenCats({13, 0, 1});  // quest 0 of cat 13: three at home
    startReady();
    tap(270, 540);
    engine::Node* node = cat(13);
    // The cat's own node is hidden, not removed, while a separate actor plays. The node pointer
    // therefore stays valid and shows again when the actor has gone.
    EXPECT_FALSE(node->isVisible()) << "the action plays instead";
    // Counted with the actor already in the room, so a second actor from the next tap would raise
    // it and the actor's end lowers it by one.
    const size_t children = roomNode()->getChildren().size();
    tap(270, 540);  // during the action: its voice only
    EXPECT_EQ(roomNode()->getChildren().size(), children);
    wait(20 * 0.2 + 0.1);  // 20 frames of 0.2 s
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(roomNode()->getChildren().size(), children - 1) << "the actor is gone";
}

TEST_F(CSceneMainTest, NeitherTheQuestActionNorThePlayButtonBlanksForAFrame) {
    // A node counts as drawn when its description has a texture and a rectangle wider than 0. A
    // sprite that is present but has no frame yet fails this, which is the blank moment the test
    // looks for.
    auto drawn = [](engine::Node* node) {
        engine::NodeDescription d;
        if (node) node->describe(d);
        return !d.texture.empty() && d.hasRect && d.rect.width > 0;
    };
    givenCats({13, 0, 1});  // quest 0 of cat 13: three at home
    startReady();
    const size_t before = roomNode()->getChildren().size();
    tap(270, 540);
    ASSERT_FALSE(cat(13)->isVisible());
    ASSERT_EQ(roomNode()->getChildren().size(), before + 1);
    // The actor was just added, so it is the last child. No frame has run since the tap, which
    // means that it needs its picture on creation and not from the first animation step.
    EXPECT_TRUE(drawn(roomNode()->getChildren().back().get())) << "the actor shows its first frame at once";

    // The play button's cycle rebuilds its sprite every 3.4 s: in no frame of two
    // cycles is the button without a picture.
    engine::Node* container = room()->getChildByTag(CSceneMain::kTagMainButton)->getChildByTag(CSceneMain::kTagPlayContainer);
    ASSERT_NE(container, nullptr);
    int blank = 0;
    // One cycle of 3.4 s is 204 frames at 60 a second, so this looks at 408 frames one by one. A
    // gap of a single frame at the rebuild would be counted.
    for (int f = 0; f < 2 * 204; ++f) {
        frames(1);
        bool any = false;
        // One drawn child is enough, whichever sprite in the container happens to show the button
        // in this frame.
        for (const auto& child : container->getChildren()) any = any || drawn(child.get());
        if (!any) ++blank;
    }
    EXPECT_EQ(blank, 0) << "frames without a play button picture";
}

TEST_F(CSceneMainTest, TheMainButtonLeavesForTheSearchAndClearsTheStaging) {
    givenCats({13, 0}, 1, [](AppManager& a) {
        a.place_open(1) = 1;
        a.cat_level(20) = 1;
        // The arriving cat is staged on entry as main_new_cat. That gives the test a value to see
        // unchanged after 17 frames and cleared in the 18th.
        a.last_cat() = 20;
    });
    start("CSceneMain");
    wait(0.6);
    tapButton(CSceneMain::kButtonLeftArrow);  // at place 0 already: nothing
    tapButton(CSceneMain::kButtonRightArrow);
    tapButton(CSceneMain::kButtonMain);
    frames(17);
    EXPECT_EQ(app->main_new_cat, 20) << "nothing is set before the 0.3 s";
    frames(1);
    const json d = dump();
    // The search goes to the place on screen, so the record moves from 0 to the park's 1 in the
    // same step that clears the staging and changes the scene.
    EXPECT_EQ(d["record"]["cur_place"], 1);
    EXPECT_EQ(d["runtime"]["main_new_cat"], -1);
    EXPECT_EQ(d["runtime"]["main_quest_cat"], -1);
    EXPECT_EQ(d["scene"], "CSceneSearch");
}

TEST_F(CSceneMainTest, TheQuestBubbleShowsTheCurrentQuestAndOpensItsPopup) {
    givenCats({13, 0});  // quest 0: from 2 to 3 cats at home
    startReady();
    engine::Node* bubble = room()->getChildByTag(CSceneMain::kTagQuestBubble);
    ASSERT_TRUE(bubble->isVisible());
    EXPECT_NE(findLabel(bubble, "[집]\n냥이 3마리를 모으면?"), nullptr);
    EXPECT_TRUE(bubble->getChildByTag(CSceneMain::kTagQuestNew)->isVisible());
    tapButton(CSceneMain::kButtonQuestBubble);
    json d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateQuestPopup);
    EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagQuestPopup);
    EXPECT_EQ(d["popups"][0]["kind"], 8);
    // The popup learns which quest to show through this shared runtime value, which holds the
    // quest's index.
    EXPECT_EQ(d["runtime"]["popup_value"], 0);
    EXPECT_FALSE(bubble->isVisible());
    // Written on opening and not on closing. The sign for a new quest is therefore gone when the
    // bubble comes back.
    EXPECT_EQ(d["record"]["quest_seen"][0], 1) << "seen from now on";
    wait(0.8);
    back();
    d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_FALSE(bubble->getChildByTag(CSceneMain::kTagQuestNew)->isVisible());
}

TEST_F(CSceneMainTest, TheQuestBubbleIsHiddenAndTakesNoTouchWhileAGoalIsPending) {
    struct Case {
        int quest_clear;
        std::initializer_list<int> cats;
    };
    // A goal pending; and a place with no current quest (one cat: quest 0 starts at 2).
    for (const Case& c : {Case{0, {13, 0, 1}}, Case{-1, {13}}}) {
        SCOPED_TRACE(c.quest_clear);
        TearDown();
        SetUp();
        givenCats(c.cats, 1, [&](AppManager& a) { a.quest_clear() = c.quest_clear; });
        start("CSceneMain");
        EXPECT_FALSE(room()->getChildByTag(CSceneMain::kTagQuestBubble)->isVisible());
        // Forces the state in which taps are taken. Otherwise the unfinished entry would swallow
        // the touch, and the test would pass without saying anything about the bubble.
        room()->state = CSceneMain::kStateReady;
        tap(270, 252);
        EXPECT_NE(room()->state, CSceneMain::kStateQuestPopup);
    }
}

TEST_F(CSceneMainTest, AReachedGoalOutsideTheQuestTableCountsAsNone) {
    // A damaged save with 50 hid the bubble for good.
    for (int damaged : {20, 50, -2, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(damaged);
        TearDown();
        SetUp();
        givenCats({13, 0, 1}, 1, [&](AppManager& a) { a.quest_clear() = damaged; });
        startReady();
        // Asserted first because the tap below needs the bubble. A damaged value taken for a
        // pending goal would hide it.
        ASSERT_TRUE(room()->getChildByTag(CSceneMain::kTagQuestBubble)->isVisible());
        tap(270, 252);
        EXPECT_EQ(room()->state, CSceneMain::kStateQuestPopup);
        EXPECT_EQ(dump()["popups"].size(), 1u) << "only the quest popup, no quest-complete one";
    }
}

TEST_F(CSceneMainTest, AReachedGoalOpensTheQuestCompletePopupAfterTheRunInAndLeadsToTheReward) {
    // The third home cat completes quest 0 (cat 13).
    givenCats({13, 0}, 1, [](AppManager& a) {
        a.cat_level(1) = 1;
        a.last_cat() = 1;
        a.quest_clear() = 0;
    });
    start("CSceneMain");
    // Cat 1 runs to x 334: 334 / 150 = 2.23 s, and 0.5 s more makes 2.73 s or 164 frames. The
    // checks stand two frames before and one frame after that.
    const int runIn = static_cast<int>(std::ceil((334.0 / 150.0 + 0.5) * 60.0));
    frames(runIn - 2);
    // With a goal pending the room does not become ready at 0.5 s as it does for a plain run-in.
    // The player cannot leave or open anything before the popup arrives.
    EXPECT_EQ(room()->state, CSceneMain::kStateBuilding);
    frames(3);
    json d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateQuestCompletePopup);
    EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagQuestCompletePopup);
    EXPECT_EQ(d["popups"][0]["kind"], 9);
    EXPECT_EQ(d["runtime"]["popup_value"], 0);
    // Opening the popup also stages the quest's cat for its mark. The mark itself waits until the
    // goal is no longer pending.
    EXPECT_EQ(d["runtime"]["main_quest_cat"], 13);
    EXPECT_EQ(findSprite(cat(13), kMarkQuest), nullptr) << "no mark while the goal is pending";
    back();
    EXPECT_EQ(dump()["state"], CSceneMain::kStateQuestCompletePopup) << "this popup ignores the back key";
    wait(0.8);
    tapButton(0);
    wait(0.3);
    d = dump();
    EXPECT_EQ(d["scene"], "CSceneReward");
    // Taken back to none on the way to the reward, so the same goal is not announced again when
    // the room returns.
    EXPECT_EQ(d["record"]["quest_clear"], -1);
    EXPECT_EQ(d["runtime"]["main_return_place"], 0) << "the room comes back to the place it showed";
}

// review_step holds the cat count at which the next question is due, with 0 standing for the first
// question at three cats and -1 for one that has been answered. step_after is the value expected
// once the room has started.
struct ReviewCase {
    int cats;
    int review_step;
    bool asked;
    int step_after;
};

TEST_F(CSceneMainTest, TheReviewRequestComesAtThreeCatsAndAfterLaterAtFive) {
    const ReviewCase cases[] = {
        {3, 0, true, 5},
        {4, 5, false, 5},
        {5, 5, true, 10},
        {5, -1, false, -1},
    };
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.cats) + " cats, step " + std::to_string(c.review_step));
        TearDown();
        SetUp();
        givenRecord([&](AppManager& a) {
            a.welcome_shown() = 1;
            a.last_cat() = -1;
            a.review_step() = c.review_step;
            // Without this the home cat would be counted on top of the loop's cats, and each case
            // would have one cat too many.
            a.cat_level(13) = 0;  // the home cat of a new record: counted here
            for (int cat = 0; cat < c.cats; ++cat) a.cat_level(cat) = 1;
        });
        start("CSceneMain");
        json d = dump();
        // Read right after the start and before any button, so the step moves on when the question
        // is shown and not when it is answered. From 0 it goes to 5, and from 5 to 10.
        EXPECT_EQ(d["record"]["review_step"], c.step_after);
        if (!c.asked) {
            EXPECT_EQ(d["popups"], json::array());
            continue;
        }
        EXPECT_EQ(d["state"], CSceneMain::kStateReviewPopup);
        EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagReviewPopup);
        EXPECT_EQ(d["popups"][0]["kind"], 4);
        wait(0.8);
        tapButton(1);  // later
        // Closing takes 0.3 s. The entry animation starts after that and needs its own 0.5 s, as
        // it does behind the welcome popup.
        wait(0.3 + 0.5);
        d = dump();
        EXPECT_EQ(d["state"], CSceneMain::kStateReady);
        EXPECT_EQ(d["popups"], json::array());
    }
}

TEST_F(CSceneMainTest, OneToFourStarsLeadToTheThankYouPopup) {
    givenRecord([](AppManager& a) {
        a.welcome_shown() = 1;
        a.last_cat() = -1;
        a.cat_level(13) = 0;
        for (int cat = 0; cat < 3; ++cat) a.cat_level(cat) = 1;
    });
    start("CSceneMain");
    wait(0.8);
    tapButton(2);  // one star
    // Covers the closing of the star popup and the opening of the next one, which the room starts
    // itself in answer to the result.
    wait(1.1);
    json d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateThanksPopup);
    EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagThanksPopup);
    EXPECT_EQ(d["popups"][0]["kind"], 5);
    wait(0.8);
    tapButton(0);
    // The room becomes ready only after this second popup has closed and the entry has run, so
    // both times are added.
    wait(0.3 + 0.5);
    EXPECT_EQ(dump()["state"], CSceneMain::kStateReady);
}

TEST_F(CSceneMainTest, TheBackKeyOffersToQuitAndQuittingEndsTheMainLoop) {
    givenCats({13});
    startReady();
    back();
    json d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateQuitPopup);
    EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagQuitPopup);
    EXPECT_EQ(d["popups"][0]["kind"], 6);
    wait(0.8);
    tapButton(0);  // stay
    wait(0.3);
    EXPECT_EQ(dump()["state"], CSceneMain::kStateReady);
    EXPECT_FALSE(engine::Director::get().hasEnded());
    // Asked a second time to show that staying has put the room fully back, so that the back key
    // opens the question again.
    back();
    wait(0.8);
    tapButton(1);  // quit
    wait(0.3);
    EXPECT_TRUE(engine::Director::get().hasEnded());
    // Quitting leaves the state as it is. The room does not become ready again in the frames that
    // may still run before the loop stops.
    EXPECT_EQ(room()->state, CSceneMain::kStateQuitPopup);
}

TEST_F(CSceneMainTest, APlatformValueOutsideTheSharesWaitIsDroppedAndChangesNothing) {
    // Made ready by a stray value under the quest-complete popup, the room let a
    // quick second tap answer a stacked quit question and skip the reward.
    struct Case {
        int state;
        int value;
    };
    const Case cases[] = {
        {CSceneMain::kStateWelcomePopup, 5},
        {CSceneMain::kStateQuestPopup, -1},
        {CSceneMain::kStateQuestCompletePopup, 0},
        {CSceneMain::kStateReady, 1000},
        {CSceneMain::kStateQuitPopup, 1000},
        {CSceneMain::kStateSharing, 1000},  // sharing without a question asked
        {CSceneMain::kStatePlaceBought, 100},
    };
    // One room serves all the cases, because a dropped value has to leave it unchanged. The state
    // is written by hand, so no real popup is open.
    givenCats({13});
    startReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " <- " + std::to_string(c.value));
        room()->state = c.state;
        send(c.value);
        const json d = dump();
        EXPECT_EQ(d["state"], c.state);
        // The value must be reported as dropped and not just ignored. Even 1000, which grants a
        // share, ends up here in the sharing state when no question was asked.
        EXPECT_EQ(d["dropped"], json{c.value});
        EXPECT_EQ(d["platform"], json::array()) << "no capture outside the share";
    }
}

TEST_F(CSceneMainTest, TheShareTakesOnlyTheFirstAnswerToItsQuestion) {
    struct Case {
        const char* what;
        int first;
        int second;
        int shares;
    };
    const Case cases[] = {
        {"granted twice", 1000, 1000, 1},
        {"refused, then granted", 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything is prepared inside the loop, since the fixture is rebuilt at its end. The
        // canned answer says that no permission is held, which makes the button ask.
        givenCats({13});
        answer("isCapturePermission", "0");
        startReady();
        tapButton(CSceneMain::kButtonShare);
        send(c.first);
        frames(3);
        send(c.second);
        wait(1.5);
        const json d = dump();
        EXPECT_EQ(d["state"], CSceneMain::kStateReady);
        // Just the second value is listed, so the first one was accepted as the answer even when
        // it was a refusal. After that the wait is closed.
        EXPECT_EQ(d["dropped"], json{c.second});
        const std::string calls = d["platform"].dump();
        size_t shares = 0;
        // Counts the calls by searching on from one character behind the last match. Testing for
        // presence alone would not notice a second share.
        for (size_t at = calls.find("CallAppShareWithImage"); at != std::string::npos;
             at = calls.find("CallAppShareWithImage", at + 1))
            ++shares;
        EXPECT_EQ(shares, static_cast<size_t>(c.shares)) << calls;
        // The rebuild stands at the end of the round here. The last SetUp leaves a fresh fixture
        // for the TearDown that gtest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(CSceneMainTest, AnUnansweredPermissionQuestionCountsAsRefusedAfterThirtySeconds) {
    givenCats({13});
    answer("isCapturePermission", "0");
    startReady();
    tapButton(CSceneMain::kButtonShare);
    // The two waits enclose the limit: 29.5 s is still inside it, and 30.1 s in all is just past.
    wait(29.5);
    EXPECT_EQ(room()->state, CSceneMain::kStateSharing) << "still waiting";
    wait(0.6);
    EXPECT_EQ(room()->state, CSceneMain::kStateReady) << "the time-out ends the wait as a refusal";
    // Drops the calls of the question, so the platform list read after the late grant can contain
    // nothing but its effects.
    dump();
    send(1000);
    wait(1.5);
    const json d = dump();
    EXPECT_EQ(d["dropped"], json{1000}) << "the late grant finds nothing waiting";
    EXPECT_EQ(d["platform"].dump().find("CallAppShareWithImage"), std::string::npos) << d["platform"];
}

TEST_F(CSceneMainTest, ThePurchasePopupOpenedOnEntryLeavesTheRoomBuildingUntilItsEntryEnds) {
    // Made ready by the popup, the room took the back key (the quit question), and
    // the entry's end made it ready again under that question: a second one opened.
    givenCats({13}, 1, [](AppManager& a) { a.cur_place() = 1; });
    start("CSceneMain");
    frames(2);
    ASSERT_NE(room()->getChildByTag(CSceneMain::kTagPurchasePopup), nullptr);
    EXPECT_EQ(room()->state, CSceneMain::kStateBuilding) << "not ready before its entry ends";
    // Both presses fall inside the 0.5 s of the entry, at about 0.03 s and 0.23 s. Neither may
    // open the quit question underneath or on top of the panel.
    back();
    wait(0.2);
    back();
    wait(2.0);
    const json d = dump();
    // Asserting a single popup catches the stacked question, and the tag makes sure that the one
    // left is the purchase panel. The state is ready now because the entry has ended.
    ASSERT_EQ(d["popups"].size(), 1u) << d["popups"];
    EXPECT_EQ(d["popups"][0]["tag"], CSceneMain::kTagPurchasePopup);
    EXPECT_EQ(room()->state, CSceneMain::kStateReady);
}

TEST_F(CSceneMainTest, ShareAsksForThePermissionThenCapturesOnGranted) {
    givenCats({13});
    answer("isCapturePermission", "0");
    startReady();
    tapButton(CSceneMain::kButtonShare);
    json d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateSharing);
    EXPECT_NE(d["platform"].dump().find("setCapturePermission()"), std::string::npos) << d["platform"];
    send(1000);
    frames(3);
    // The grant starts the capture, which takes some frames before the picture is passed on. The
    // state stays at sharing until then.
    wait(0.7);
    d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    EXPECT_NE(d["platform"].dump().find("CallAppShareWithImage"), std::string::npos) << d["platform"];
}

// --- Screenshots ---------------------------------------------------------------------------------

TEST_F(CSceneMainTest, ScreenshotOfTheHomeWithCatsABalloonAndTheQuestBubble) {
    givenCats({13, 2, 4, 10, 18}, 2);
    // Set before the start so that the balloon is part of the built room and is in the picture at
    // a known place.
    app->coin_balloon[13] = true;
    startReady();
    // Each probe gives a point, the colour expected there and a name for the message. Moving one
    // of these parts on screen means moving its probe as well.
    expectProbes(shot("home.png"), {
                                       {330, 130, {255, 157, 143}, "the play button"},
                                       {270, 587, {255, 201, 213}, "cat 13's balloon"},
                                       {340, 225, {255, 252, 245}, "the quest bubble"},
                                       {10, 10, {217, 117, 146}, "the bottom bar"},
                                   });
}

TEST_F(CSceneMainTest, ScreenshotOfAPlaceNotBoughtWithItsPurchasePopup) {
    givenCats({13}, 1, [](AppManager& a) { a.cur_place() = 1; });
    startReady();
    // The panel was opened during the entry and needs longer than startReady waits. Half a second
    // more lets it reach its final size before the shot.
    wait(0.5);
    expectProbes(shot("park_locked.png"), {
                                              {270, 700, {100, 90, 77}, "the darkened park"},
                                              {300, 560, {255, 252, 245}, "the purchase panel"},
                                              {10, 10, {217, 117, 146}, "the bottom bar over the cover"},
                                          });
}

}  // namespace
