// The quest reward screen: the quest consumed at creation, the timed reveal, OK
// and the back key, the share flow, and a screenshot with pixel probes.
#include <nlohmann/json.hpp>

#include <string>

#include "game/core/AppManager.h"
#include "game/rooms/CSceneReward.h"
#include "tests/scenes/RoomsTestKit.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

// Reveal: 1.0 s to the cat, 0.3 s to the cheer, 0.9 s of plates and buttons.
constexpr int kReadyFrame = 132;

class CSceneRewardTest : public SceneTest {
protected:
    // Null as soon as the current screen is of another class, so once the scene has changed the
    // tests look at dump() instead.
    CSceneReward* reward() const { return dynamic_cast<CSceneReward*>(screen()); }
    // Quest 5 (cat 39, the park) was just reached.
    void givenQuestReached(int quest = 5) {
        // The quest is captured by value and written before the scene starts, since the screen
        // reads and clears it at creation.
        givenRecord([quest](AppManager& a) {
            a.welcome_shown() = 1;
            a.review_step() = -1;
            a.last_cat() = -1;
            a.quest_clear() = quest;
        });
    }
};

TEST_F(CSceneRewardTest, TheRewardIsConsumedAtCreationEvenWhenLeftAtOnce) {
    givenQuestReached();
    start("CSceneReward");
    // Taken before any frame is stepped: the screen already keeps the quest and its cat in its own
    // members, while the record is back to -1, meaning no quest is waiting.
    json d = dump();
    EXPECT_EQ(d["members"]["reward_quest"], 5);
    EXPECT_EQ(d["members"]["reward_cat"], 39);
    EXPECT_EQ(d["record"]["quest_clear"], -1);
    // Loading replaces the values in memory with the stored ones, so the -1 checked next comes
    // from the save and not from the running game.
    app->Load();
    EXPECT_EQ(app->quest_clear(), -1) << "saved at once";
    const std::string s = d["sounds"].dump();
    EXPECT_NE(s.find("eff_invite_lvup.mp3"), std::string::npos) << s;
    EXPECT_NE(s.find("eff_invite_shine.mp3"), std::string::npos) << s;

    // 132 frames are 2.2 s, the sum of the reveal's 1.0, 0.3 and 0.9 s; before that the back key
    // would be ignored.
    frames(kReadyFrame);
    back();
    d = dump();
    EXPECT_EQ(d["scene"], "CSceneMain") << "the back key leaves at once";
    EXPECT_EQ(d["transition"], true);
    wait(0.3);
    d = dump();
    // With quest_clear still at 5 the main room would announce the same quest a second time; the
    // cleared record prevents it.
    EXPECT_NE(d["state"], 19) << "the main room shows no quest-complete popup again";
    for (const auto& popup : d["popups"]) EXPECT_NE(popup["kind"], 9);
}

TEST_F(CSceneRewardTest, TheRevealTakesItsTimeAndIgnoresInputUntilReady) {
    givenQuestReached();
    start("CSceneReward");
    dump();
    // 95 frames are about 1.58 s, just past the 90 frames at which the idle cat is gone.
    frames(95);  // past 1.5 s: the cheer and the voice at 1.3 s, the idle cat gone at 1.5 s
    json d = dump();
    const std::string s = d["sounds"].dump();
    EXPECT_NE(s.find("eff_invite_wow.mp3"), std::string::npos) << s;
    EXPECT_NE(s.find("eff_cat6.mp3"), std::string::npos) << "cat 39's voice: " << s;
    EXPECT_EQ(reward()->getChildByTag(CSceneReward::kTagIdleCat), nullptr) << "the idle cat shrank away";
    EXPECT_TRUE(reward()->getChildByTag(CSceneReward::kTagActionCat)->isVisible());

    // Both ways out are tried in mid-reveal; neither may act now or be remembered for later.
    back();
    tapButton(CSceneReward::kButtonOk);
    // 132 - 95 - 5 is 32 frames, which stops a little short of the end of the reveal. The 5 leave
    // room for the frames that the two inputs above take up themselves.
    frames(kReadyFrame - 95 - 5);
    EXPECT_EQ(reward()->state, CSceneReward::kStateRevealing);
    EXPECT_EQ(dump()["scene"], "CSceneReward");
    frames(3);
    EXPECT_EQ(reward()->state, CSceneReward::kStateReady);
    EXPECT_FLOAT_EQ(reward()->getChildByTag(CSceneReward::kTagShareButton)->getPositionX(), 512);

    tapButton(CSceneReward::kButtonOk);
    // OK only records where to go and starts the 0.3 s wait, so the scene is the same for 17
    // frames and changes on the 18th.
    EXPECT_EQ(reward()->state, CSceneReward::kStateLeaving);
    EXPECT_EQ(reward()->next, CSceneReward::kNextMain);
    frames(17);
    EXPECT_EQ(dump()["transition"], false);
    frames(1);
    EXPECT_EQ(dump()["scene"], "CSceneMain") << "OK leaves 0.3 s later";
}

TEST_F(CSceneRewardTest, SharingWaitsForThePermissionAndAnyOtherValueReturnsToReady) {
    struct Case {
        int value;
        int state;
        const char* call;  // what the platform sees after the value, or null
    };
    // Only 1000 counts as a grant. Zero and a negative number are both tried, so that a check for
    // merely non-zero values would be caught.
    const Case cases[] = {
        {1000, CSceneReward::kStateSharing, nullptr},  // granted: the capture runs
        {0, CSceneReward::kStateReady, nullptr},
        {-5, CSceneReward::kStateReady, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        givenQuestReached();
        // The platform reports that the permission is not held, which makes the share button ask
        // for it and wait instead of capturing at once.
        answer("isCapturePermission", "0");
        start("CSceneReward");
        frames(kReadyFrame);
        dump();
        send(7);  // outside the share: ignored
        EXPECT_EQ(reward()->state, CSceneReward::kStateReady);
        tapButton(CSceneReward::kButtonShare);
        json d = dump();
        EXPECT_EQ(d["state"], CSceneReward::kStateSharing);
        EXPECT_NE(d["platform"].dump().find("setCapturePermission()"), std::string::npos) << d["platform"];
        send(c.value);
        EXPECT_EQ(reward()->state, c.state);
        // One second is enough for the granted share to capture, call the platform and return to
        // ready, so all three rows end in the same state and differ only in whether the share call
        // was made.
        wait(1.0);
        d = dump();
        EXPECT_EQ(d["state"], CSceneReward::kStateReady);
        // Searched for by name in the dumped text, because the call is recorded together with its
        // arguments.
        const bool shared = d["platform"].dump().find("CallAppShareWithImage") != std::string::npos;
        EXPECT_EQ(shared, c.value == 1000) << d["platform"];
    }
}

TEST_F(CSceneRewardTest, StartedWithoutAReachedQuestItShowsTheFirstAndGrantsNothing) {
    // 77 matches no quest, so the screen falls back to quest 0 and its cat 13 instead of indexing
    // with it, and still resets the record to -1.
    givenRecord([](AppManager& a) { a.quest_clear() = 77; });
    start("CSceneReward");
    const json d = dump();
    EXPECT_EQ(d["members"]["reward_quest"], 0);
    EXPECT_EQ(d["members"]["reward_cat"], 13);
    EXPECT_EQ(d["record"]["quest_clear"], -1);
}

TEST_F(CSceneRewardTest, Screenshot) {
    givenQuestReached(0);
    start("CSceneReward");
    // Waits 30 frames, or 0.5 s, beyond the end of the reveal before taking the picture.
    frames(kReadyFrame + 30);
    roomstest::expectProbes(shot("reward.png"), {
                                 {270, 166, {116, 199, 157}, "the OK button"},
                                 {270, 934, {217, 117, 146}, "the title bar"},
                             });
}

TEST_F(CSceneRewardTest, ARepeatedGrantSharesOnce) {
    givenQuestReached();
    answer("isCapturePermission", "0");
    start("CSceneReward");
    frames(kReadyFrame);
    tapButton(CSceneReward::kButtonShare);
    send(1000);
    frames(2);
    // The second grant comes 2 frames after the first, while that share is still under way. It has
    // to be dropped: the dump below lists one dropped 1000, so the first was accepted and the
    // second was not.
    send(1000);
    wait(1.5);
    const json d = dump();
    EXPECT_EQ(d["state"], CSceneReward::kStateReady);
    EXPECT_EQ(d["dropped"], json{1000});
    size_t shares = 0;
    const std::string calls = d["platform"].dump();
    // Counts every occurrence by searching again from one character past the last match; a plain
    // find would not tell one share from two.
    for (size_t at = calls.find("CallAppShareWithImage"); at != std::string::npos;
         at = calls.find("CallAppShareWithImage", at + 1))
        ++shares;
    EXPECT_EQ(shares, 1u) << calls;
}

}  // namespace
