// The invite screen: the new-cat and level-up presentations with their timed
// reveal and sounds, the share flow, and where the continue button leads.
#include <nlohmann/json.hpp>


#include "engine/scene/Label.h"
#include "game/core/AppManager.h"
#include "game/quiz/CSceneInvite.h"
#include "tests/scenes/QuizTestSupport.h"

namespace {

using nlohmann::json;

// Each test writes a record, starts the invite scene on it and moves time on by hand, then reads
// the result through dump(). A dump also empties the collected sounds, platform calls and dropped
// values, so each one reports just what happened since the dump before it.
class CSceneInviteTest : public QuizLoopTest {
protected:
    // 0.5 s after the entry, then the reveal; ready 2.2 s later.
    static constexpr double kUntilReady = 2.75;

    // The record right after winning cat 0 at `level` (1: new), with `owned` cats in all.
    void startInvite(int level, int owned = 2, int reviewStep = 0) {
        // Cat 13 belongs to a new record already and cat 0 is the one just won, so the loop adds
        // owned - 2 more. For owned = 4 it sets cats 1 and 2, which with 0 and 13 makes four. The
        // bound of 13 keeps the loop off the home cat.
        givenRecord([=](AppManager& a) {
            a.cat_level(0) = level;
            for (int cat = 1; cat < owned - 1 && cat < 13; ++cat) a.cat_level(cat) = 1;
            a.last_cat() = 0;
            a.review_step() = reviewStep;
            a.search_cat(0) = -1;
        });
        start("CSceneInvite");
    }
    // Gives an empty string when the bar is missing, has no children or does not start with a
    // label, so a broken bar shows up as a failed comparison and not as a crash. The label has to
    // be the bar's first child.
    std::string barText(int tag) const {
        engine::Node* bar = node(tag);
        if (!bar || bar->getChildren().empty()) return "";
        auto* label = dynamic_cast<engine::Label*>(bar->getChildren().front().get());
        return label ? label->getString() : "";
    }
    // Nodes on the layer standing at (x, y).
    int nodesAt(float x, float y) const {
        int n = 0;
        for (engine::Node* c : screen()->sortedChildren())
            if (c->getPositionX() == x && c->getPositionY() == y) ++n;
        return n;
    }
};

// Follows one timeline for both presentations: silent at 0.45 s, revealed at 0.55 s, the cat's
// voice by 2.05 s and ready at 2.75 s. The waits add up, so changing one shifts the checks after
// it.
TEST_F(CSceneInviteTest, TheTwoPresentations) {
    struct Case {
        int level;
        engine::Rect header;
        float catFrameY;  // walking frames from row 0, idle frames from row 1
        engine::Rect mark;
        std::vector<std::string> sounds;
        int plusNumbers;
        const char* shotName;
        int headerRgb[3];  // the header ribbon: pink for a new cat, orange for a level-up
    };
    const Case cases[] = {
        {1, {0, 0, 440, 108}, 0, {0, 500, 184, 44},
         {"sounds/eff_invite_new.mp3", "sounds/eff_invite_wow.mp3", "sounds/eff_invite_shine.mp3"}, 0,
         "invite_new.png", {255, 148, 173}},
        {3, {0, 108, 440, 108}, 240, {184, 500, 184, 44},
         {"sounds/eff_invite_lvup.mp3", "sounds/eff_invite_shine.mp3"}, 2, "invite_levelup.png", {238, 169, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // gtest has run SetUp once before the test body, so each round first takes that fixture
        // down and then builds a new one. The calls stay paired, and gtest's own TearDown closes
        // the last round.
        TearDown();
        SetUp();
        startInvite(c.level);
        json d = dump();
        EXPECT_EQ(d["members"]["invite_cat"], 0);
        EXPECT_EQ(d["members"]["invite_level"], c.level);
        EXPECT_EQ(d["members"]["level_up"], c.level > 1 ? 1 : 0);
        EXPECT_EQ(d["music"], nullptr) << "no music here";
        EXPECT_EQ(d["state"], 0);
        EXPECT_EQ(rectOf(node(CSceneInvite::kTagHeader)), c.header);
        // Walks the tags from header to share as one unbroken range, so a node tagged between them
        // has to start hidden as well.
        for (int tag = CSceneInvite::kTagHeader; tag <= CSceneInvite::kTagShare; ++tag)
            EXPECT_FALSE(node(tag)->isVisible()) << tag;
        EXPECT_EQ(barText(CSceneInvite::kTagBar0), "LV " + std::to_string(c.level));
        EXPECT_EQ(barText(CSceneInvite::kTagBar1), std::to_string(c.level));
        EXPECT_EQ(barText(CSceneInvite::kTagBar2), "어쩌다");

        wait(0.45);
        EXPECT_EQ(dump()["sounds"], json::array());
        wait(0.1);
        d = dump();
        EXPECT_EQ(d["sounds"], json(c.sounds));
        // The two heights are counted together: a level-up puts one number at each, giving 2, and
        // a new cat gives 0.
        EXPECT_EQ(nodesAt(350, 322) + nodesAt(350, 290), c.plusNumbers) << "the rising 1 beside the level bars";
        EXPECT_TRUE(node(CSceneInvite::kTagHeader)->isVisible());
        EXPECT_TRUE(node(CSceneInvite::kTagCat)->isVisible());
        EXPECT_FALSE(node(CSceneInvite::kTagName)->isVisible()) << "the name comes 0.5 s later";
        EXPECT_FLOAT_EQ(rectOf(node(CSceneInvite::kTagCat)).y, c.catFrameY);

        // Both the button and the back key are tried while the state is still 0. The scene and
        // state checks 1.5 s later show that neither was kept and carried out afterwards.
        tapButton(CSceneInvite::kButtonContinue);  // ignored until ready
        back();
        wait(1.5);
        d = dump();
        EXPECT_EQ(d["sounds"], json{"sounds/eff_cat5.mp3"}) << "the cat's voice when it has grown in";
        EXPECT_EQ(d["scene"], "CSceneInvite");
        EXPECT_EQ(d["state"], 0);
        // The mark is recognised by its position together with its picture rectangle, as no tag is
        // used for it here. The rectangle is what tells the new mark from the level-up mark at the
        // same spot.
        bool mark = false;
        for (engine::Node* n : screen()->sortedChildren())
            if (n->getPositionX() == 270 && n->getPositionY() == 438 && rectOf(n) == c.mark) mark = true;
        EXPECT_TRUE(mark);

        // What is left of the 2.75 s after the waits of 0.45, 0.1 and 1.5 s, that is 0.7 s.
        wait(kUntilReady - 0.55 - 1.5);
        EXPECT_EQ(dump()["state"], 1);
        EXPECT_FLOAT_EQ(node(CSceneInvite::kTagBar0)->getPositionX(), 270);
        EXPECT_FLOAT_EQ(node(CSceneInvite::kTagBar2)->getPositionY(), 258);
        EXPECT_EQ(node(CSceneInvite::kTagBar2)->getOpacity(), 255);
        EXPECT_FLOAT_EQ(node(CSceneInvite::kTagShare)->getPositionX(), 512);
        EXPECT_FLOAT_EQ(node(CSceneInvite::kTagContinue)->getScale(), 1);
        const std::string path = keepShot(c.shotName);
        // The picture is read back from the saved file, and the assertion stops the test before a
        // missing surface is probed. The header colour differs by case, while the other three
        // probes are shared.
        testpictures::Surface s = testpictures::loadRgba(path);
        ASSERT_TRUE(s);
        EXPECT_TRUE(near(s.get(), 120, 700, c.headerRgb[0], c.headerRgb[1], c.headerRgb[2])) << "header";
        EXPECT_TRUE(near(s.get(), 270, 166, 116, 199, 157)) << "continue button";
        EXPECT_TRUE(near(s.get(), 330, 322, 154, 123, 196)) << "first info bar slid in";
        EXPECT_TRUE(near(s.get(), 520, 390, 171, 146, 224)) << "share tab slid in";
    }
}

TEST_F(CSceneInviteTest, TheContinueButtonLeadsOnByTheReviewRequest) {
    struct Case {
        int owned;
        int reviewStep;
        bool byBackKey;
        const char* to;
        bool fade;
    };
    // The request is due at three owned cats with step 0, but not at two or at four. The back key
    // must take the same way as the button, so both are tried on the fading and on the plain
    // change.
    const Case cases[] = {
        {3, 0, false, "CSceneMain", true},   // the review request is due: the main room asks for it
        {3, 0, true, "CSceneMain", true},
        {2, 0, false, "CSceneAD", false},
        {3, -1, false, "CSceneAD", false},   // answered once: never again
        {4, 0, true, "CSceneAD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " owned, review step " + std::to_string(c.reviewStep));
        TearDown();
        SetUp();
        startInvite(1, c.owned, c.reviewStep);
        wait(kUntilReady);
        ASSERT_EQ(dump()["state"], 1);
        if (c.byBackKey)
            back();
        else
            tapButton(CSceneInvite::kButtonContinue);
        const json d = dump();
        EXPECT_EQ(d["scene"], c.to);
        EXPECT_EQ(d["transition"], c.fade);
        // The step has to arrive in the main room as it was. The room decides by it whether to
        // ask, and moves it on itself, for example from 0 to 5 at three cats.
        EXPECT_EQ(d["record"]["review_step"], c.reviewStep) << "nothing is advanced here";
    }
}

TEST_F(CSceneInviteTest, SharingAsksForThePermissionThenFlashesAndHandsThePictureOn) {
    // With no permission held, the share button has to ask first. That opens the wait in state 11
    // which send() then answers.
    run("answer isCapturePermission false");
    startInvite(1);
    wait(kUntilReady);
    // Empties the calls made during the entry, so the comparison after the tap can demand exactly
    // the two permission calls.
    dump();
    tapButton(CSceneInvite::kButtonShare);
    json d = dump();
    EXPECT_EQ(d["state"], 11);
    EXPECT_EQ(d["platform"], (json{"isCapturePermission()", "setCapturePermission()"}));
    // Here 1000 is the answer that grants. The 3 ends the wait in state 1 without a further
    // platform call, and the button can be used again.
    send(3);  // refused
    d = dump();
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["platform"], json::array());

    tapButton(CSceneInvite::kButtonShare);
    send(1000);  // granted
    frames(2);
    d = dump();
    EXPECT_EQ(d["state"], 11);
    EXPECT_TRUE(std::find(d["sounds"].begin(), d["sounds"].end(), "sounds/eff_share.mp3") != d["sounds"].end());
    wait(0.6);
    d = dump();
    EXPECT_EQ(d["state"], 1);
    const std::string share = "CallAppShareWithImage(" + dir + "external/screenshot.jpg)";
    bool shared = false;
    // Matching on the file name alone keeps the check independent of the directory in front of it.
    // The full expected call is printed if no call matches.
    for (const json& call : d["platform"]) shared = shared || call.get<std::string>().find("screenshot.jpg") != std::string::npos;
    EXPECT_TRUE(shared) << d["platform"] << " " << share;
    EXPECT_TRUE(node(CSceneInvite::kTagShare)->isVisible());
}

TEST_F(CSceneInviteTest, ARepeatedGrantSharesOnceAndAnUnansweredQuestionEndsAsARefusal) {
    run("answer isCapturePermission false");
    startInvite(1);
    wait(kUntilReady);
    tapButton(CSceneInvite::kButtonShare);
    send(1000);
    frames(2);
    send(1000);  // the platform answered twice
    wait(1.0);
    // The first dump of this test, so its platform list reaches back to the start and a second
    // share would be counted. The first grant is used up by the wait, which leaves the repeated
    // one as the single dropped value.
    json d = dump();
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["dropped"], json{1000});
    size_t shares = 0;
    const std::string calls = d["platform"].dump();
    for (size_t at = calls.find("CallAppShareWithImage"); at != std::string::npos;
         at = calls.find("CallAppShareWithImage", at + 1))
        ++shares;
    EXPECT_EQ(shares, 1u) << calls;

    tapButton(CSceneInvite::kButtonShare);
    wait(30.1);
    // This dump also empties the dropped list, so the one checked after the late grant holds that
    // grant alone.
    EXPECT_EQ(dump()["state"], 1) << "30 s without an answer count as refused";
    send(1000);
    wait(1.0);
    d = dump();
    EXPECT_EQ(d["dropped"], json{1000});
    EXPECT_EQ(d["platform"].dump().find("CallAppShareWithImage"), std::string::npos) << "the late grant shares nothing";
}

}  // namespace
