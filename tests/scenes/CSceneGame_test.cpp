// The quiz scene driven through its states with pinned clocks: (state, input) ->
// state, members, record, sounds, platform calls and nodes.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/scenes/QuizTestSupport.h"

namespace {

using nlohmann::json;

// The words a verdict can show, by group: 0 right, 1 wrong, 2 clear.
const std::set<std::string> kWords[3] = {
    {"정답!", "굿!", "호오~", "맞혔다!", "딩동댕!"},
    {"땡!", "틀렸다!", "아닌데?", "까비!", "잘 생각해봐!"},
    {"클리어!", "나이스!", "잘한다!", "고인물인가?", "짱!"},
};
// Lit and unlit stars sit side by side in one picture: same row and size, with x at 0 or 156.
// Comparing a star's whole rect with one of these tells its state.
const engine::Rect kLit{0, 156, 156, 156};
const engine::Rect kUnlit{156, 156, 156, 156};

// `want` appears in `sounds` in this order (other sounds may come between).
bool playedInOrder(const json& sounds, const std::vector<std::string>& want) {
    // `i` is the index of the next name still wanted. It moves on only when a sound matches, so
    // sounds in between are skipped, a name listed twice must be heard twice, and an empty `want`
    // is met at once.
    size_t i = 0;
    for (const json& s : sounds)
        if (i < want.size() && s == want[i]) ++i;
    return i == want.size();
}
// A one-name list asks for presence alone, since there is no order left to check.
bool played(const json& sounds, const std::string& name) { return playedInOrder(sounds, {name}); }


// Reads the running quiz scene for the tests below. The lookups give null or an empty string when
// a node is missing, so a test fails on its expectation and not inside a helper.
class CSceneGameTest : public QuizSceneTest {
protected:
    // The stars, the coin box and the back button are children of the title bar and not of the
    // screen, so node() is used for the bar and the child is then looked up by its tag there.
    engine::Node* barChild(int tag) const {
        engine::Node* bar = node(CSceneGame::kTagTitleBar);
        return bar ? bar->getChildByTag(tag) : nullptr;
    }
    // Empty when there is no quiz or no board label, which matches neither a prompt nor a verdict
    // word.
    std::string boardText() const { return quiz() && quiz()->board_label ? quiz()->board_label->getString() : ""; }
    // A word that is not the current answer.
    std::string wrongWord() const { return answerNow() == "가나다" ? "라마바" : "가나다"; }
};

// --- Creation --------------------------------------------------------------------

TEST_F(CSceneGameTest, TheNodesAreBuiltAsTheLayoutSays) {
    // The record is set before start() because the scene picks the cat it plays for while it is
    // being created.
    givenRecord([](AppManager& a) { a.search_cat(0) = 0; });
    start("CSceneGame");
    struct Row {
        int tag;
        bool onBar;
        float x, y;
        bool visible;
        float scale;
        engine::Rect rect;  // empty: not checked
    };
    // Bar children are placed in the bar's own points. The bar is 540 by 56 and centred at (270,
    // 934), so its left edge is at 0 and its bottom at 906: a star at (224, 28) stands at (224,
    // 934) on the screen. The plate starts at scale 0, and the board and field start hidden,
    // because the entry animation brings them in.
    const Row rows[] = {
        {CSceneGame::kTagCat, false, 270, 440, true, 1, {}},
        {CSceneGame::kTagPlate, false, 270, 842, true, 0, {0, 284, 504, 80}},
        {CSceneGame::kTagBoard, false, 270, 686, false, 1, {0, 0, 436, 200}},
        {CSceneGame::kTagField, false, 270, 348, false, 1, {0, 0, 320, 68}},
        {CSceneGame::kTagTitleBar, false, 270, 934, true, 1, {0, 0, 540, 56}},
        {CSceneGame::kTagCoinBox, true, 452, 28, true, 1, {160, 124, 160, 52}},
        {CSceneGame::kTagStar0, true, 224, 28, true, 0.3f, {156, 156, 156, 156}},
        {CSceneGame::kTagStar0 + 1, true, 270, 28, true, 0.3f, {156, 156, 156, 156}},
        {CSceneGame::kTagStar0 + 2, true, 316, 28, true, 0.3f, {156, 156, 156, 156}},
        {CSceneGame::kTagVideoButton, false, 94, 142, true, 1, {0, 200, 168, 84}},
        {CSceneGame::kTagHintButton, false, 270, 142, true, 1, {168, 200, 168, 84}},
        {CSceneGame::kTagPassButton, false, 446, 142, true, 1, {336, 200, 168, 84}},
    };
    // The trace names the tag of a failing row. A missing node ends the whole test, since the
    // lines after it read through the pointer.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        engine::Node* n = r.onBar ? barChild(r.tag) : node(r.tag);
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ(n->getPositionX(), r.x);
        EXPECT_FLOAT_EQ(n->getPositionY(), r.y);
        EXPECT_EQ(n->isVisible(), r.visible);
        EXPECT_FLOAT_EQ(n->getScale(), r.scale);
        // A default rect has width 0 and marks a row whose picture is not compared, as for the
        // cat.
        if (r.rect.width > 0) {
            EXPECT_EQ(rectOf(n), r.rect);
        }
    }
    EXPECT_TRUE(node(CSceneGame::kTagCat)->isFlippedX()) << "the cat faces the way it runs off";
    EXPECT_NE(node(CSceneGame::kTagSearchBg), nullptr);
    EXPECT_NE(barChild(CSceneGame::kTagBackButton), nullptr);
    // The buttons fade in from nothing; the badge shows the video reward.
    EXPECT_EQ(node(CSceneGame::kTagHintButton)->getOpacity(), 0);
    // The reward text is two levels down: the badge belongs to the video button and the label to
    // the badge. Each level is asserted before it is used.
    engine::Node* badge = node(CSceneGame::kTagVideoButton)->getChildByTag(CSceneGame::kTagBadge);
    ASSERT_NE(badge, nullptr);
    auto* reward = dynamic_cast<engine::Label*>(badge->getChildByTag(CSceneGame::kTagBadgeLabel));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getString(), "10");
    EXPECT_EQ(quiz()->placeholder_label->getString(), "정답입력");
    EXPECT_EQ(quiz()->category_label->getString(), quiz_table[quiz()->quiz_index].category);
    // One second covers the entry effects: the buttons go from opacity 0 to 255 and the plate from
    // scale 0 to 1.
    wait(1.0);
    EXPECT_EQ(node(CSceneGame::kTagHintButton)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node(CSceneGame::kTagPlate)->getScale(), 1);
}

// Walks the entry by time. At 0 s the state is 0, at 0.8 s the question text is set but the state
// is still 0, and at 1.3 s the field appears and the state becomes 1.
TEST_F(CSceneGameTest, TheQuizBecomesReadyAfterItsEntryThoughTheAdvertisementWasLoaded) {
    givenRecord([](AppManager& a) { a.search_cat(0) = 0; });
    start("CSceneGame");
    // Sounds, platform calls and toasts are reported per dump: each dump holds what came since the
    // one before. The later expectations in these tests depend on that, so adding or removing a
    // dump shifts what the next one sees.
    json d = dump();
    EXPECT_EQ(d["state"], 0);
    EXPECT_EQ(d["platform"], (json{"CallAppInfo()", "ShowBannerAd()", "LoadADFront()"}));
    EXPECT_EQ(d["music"], "sounds/bgm.mp3");
    EXPECT_EQ(d["sounds"], json{"sounds/eff_quiz.mp3"});
    EXPECT_EQ(d["members"]["quiz_cat"], 0);
    EXPECT_EQ(d["members"]["quiz_salt"], 2);
    wait(0.8);  // plate grown, then the question pops in
    d = dump();
    EXPECT_EQ(d["sounds"], json{"sounds/eff_pop.mp3"});
    EXPECT_EQ(d["members"]["quiz_text"], promptNow());
    EXPECT_EQ(d["state"], 0);
    EXPECT_FALSE(node(CSceneGame::kTagField)->isVisible());
    wait(0.5);
    d = dump();
    EXPECT_EQ(d["state"], 1) << "nothing the advertisement load does holds the quiz back";
    EXPECT_TRUE(node(CSceneGame::kTagField)->isVisible());
    EXPECT_EQ(boardText(), promptNow());
    EXPECT_EQ(d["platform"], json::array());
    // The picture checks sample one pixel inside each element, away from its centre text. The
    // plate, for instance, is 504 by 80 around (270, 842) and so covers x 18 to 522 and y 802 to
    // 882, with (120, 842) well inside.
    testpictures::Surface s = testpictures::loadRgba(keepShot("quiz_question.png"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(near(s.get(), 120, 842, 150, 120, 200)) << "the category plate";
    EXPECT_TRUE(near(s.get(), 420, 740, 255, 255, 255)) << "the quiz board";
    EXPECT_TRUE(near(s.get(), 150, 348, 240, 230, 220)) << "the answer field";
    EXPECT_TRUE(near(s.get(), 250, 120, 238, 169, 60)) << "the hint button";
}

// --- The answer ------------------------------------------------------------------------

TEST_F(CSceneGameTest, ARightAnswerLightsAStarAndAsksTheNextQuestion) {
    // Follows one right answer from the verdict to the next question. The step counts up at once,
    // while the star's picture changes only 0.8 s later, when the flying star arrives.
    startQuiz();
    typeAnswer(answerNow());
    json d = dump();
    EXPECT_EQ(d["state"], 10);
    EXPECT_EQ(d["members"]["quiz_step"], 1);
    EXPECT_TRUE(playedInOrder(d["sounds"], {"sounds/eff_star.mp3", "sounds/eff_pop.mp3", "sounds/eff_right.mp3"}))
        << d["sounds"];
    EXPECT_TRUE(kWords[0].count(boardText())) << boardText();
    // The verdict word is drawn at three quarters size, and the label must be back at 1 when the
    // next question uses it.
    EXPECT_FLOAT_EQ(quiz()->board_label->getScale(), 0.75f);
    engine::Node* mark = node(CSceneGame::kTagResultMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(rectOf(mark), (engine::Rect{0, 0, 156, 156}));
    EXPECT_FLOAT_EQ(mark->getPositionX(), 414);
    EXPECT_FLOAT_EQ(mark->getPositionY(), 348);
    EXPECT_EQ(rectOf(barChild(CSceneGame::kTagStar0)), kUnlit) << "redrawn only when the star lands";
    // The sample point is 56 to the right of the mark's centre at x 414, so it meets the ring only
    // while the mark is grown. That is why the shot is taken at this moment.
    wait(0.45);  // the mark at its largest
    {
        testpictures::Surface s = testpictures::loadRgba(keepShot("quiz_verdict.png"));
        ASSERT_TRUE(s);
        EXPECT_TRUE(near(s.get(), 470, 348, 240, 110, 120)) << "the right mark's ring";
    }

    // 0.45 and 0.35 make 0.8 s since the answer, the flight time that the later waits subtract
    // from the verdict.
    wait(0.35);  // the flying star lands on the first star
    EXPECT_EQ(rectOf(barChild(CSceneGame::kTagStar0)), kLit);
    EXPECT_EQ(rectOf(barChild(CSceneGame::kTagStar0 + 1)), kUnlit);
    bool burst = false;
    // The burst has no tag, so it is recognised by its draw order and place: (224, 934) is the
    // first star's position in the title bar turned into screen points.
    for (engine::Node* n : screen()->sortedChildren())
        if (n->getLocalZOrder() == 1000 && n->getPositionX() == 224 && n->getPositionY() == 934) burst = true;
    EXPECT_TRUE(burst) << "the star bursts where it landed";

    // 0.8 s of the verdict have already passed, so this ends 0.5 s after the verdict does.
    wait(kVerdict - 0.8 + 0.5);  // board hides, 0.5 s, next question shown
    // The step is now 1, so the prompt must be the second entry of the shuffled pair order, within
    // the same quiz row.
    EXPECT_EQ(promptNow(), quiz_table[quiz()->quiz_index].prompt[quiz()->pair_order[1]]);
    EXPECT_EQ(boardText(), promptNow());
    EXPECT_FLOAT_EQ(quiz()->board_label->getScale(), 1);
    // The question is already on the board, but input opens half a second later. Answering before
    // state 1 would be too early, so a right answer needs kVerdict + 1.0 in total.
    wait(0.5);
    d = dump();
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["members"]["quiz_text"], promptNow());
    EXPECT_EQ(d["runtime"]["answer_text"], "");
    EXPECT_FALSE(quiz()->answer_label->isVisible());
}

// The verdict on words typed for a pinned question: the answer or one of its own
// spellings is right, with single spaces between syllables forgiven (names are
// officially written spaced); a near miss, another pair's spelling, a leading or
// doubled space and every other blank inside stay wrong.
TEST_F(CSceneGameTest, AnAcceptedSpellingOrASpacedFormIsRightAndANearMissWrong) {
    // `row` selects the quiz in the table and `pair` one prompt and answer within it. Both are
    // written straight into the scene, so the cases do not depend on the random choice.
    struct Case {
        int row;
        int pair;
        const char* typed;  // script escapes
        bool right;
    };
    // The tab and carriage return are written with a doubled backslash, so typeAnswer receives a
    // backslash and a letter. The form feed is passed as the real character.
    const Case cases[] = {
        {1, 1, "팔레트", true},             // the printed answer
        {1, 1, "파레트", true},             // its accepted spelling
        {1, 1, "파 레트", true},            // the spelling, spaced
        {1, 1, "파래트", false},            // a near miss
        {1, 1, "ㅍ레트", false},            // a prompt letter for a syllable
        {18, 1, "체리주빌레", true},        // 쥬 typed as 주
        {18, 3, "엄마는 외계인", true},     // the official, spaced name
        {12, 3, "북촌 한옥마을", true},
        {12, 3, "북촌 한옥 마을", true},
        {12, 3, "북촌한옥마을", true},
        {12, 3, " 북촌한옥마을", false},    // a leading space
        {12, 3, "북촌  한옥마을", false},   // a doubled space
        {12, 3, "북촌\\t한옥마을", false},  // a tab inside
        {12, 3, "북촌\\r한옥마을", false},  // a carriage return inside
        {12, 3, "북촌\f한옥마을", false},    // a form feed inside
        {198, 2, "노랑색", true},
        {198, 4, "빨강색", true},
        {198, 4, "노랑색", false},          // another pair's spelling
        {198, 4, "빨강새", false},
        {3, 1, "촉각", false},              // the other answer of the same prompt
        // The longest answers with their official spaces still fit the input's 12 characters.
        {12, 4, "동대문 디자인 플라자", true},
        {154, 4, "중앙아프리카 공화국", true},
        {25, 4, "호식이 두마리 치킨", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("row ") + std::to_string(c.row) + " pair " + std::to_string(c.pair) + " '" +
                     c.typed + "'");
        // The framework runs SetUp once per test and not per loop pass, so each case rebuilds the
        // fixture by hand. Without this the step, the record and the sounds of one case would leak
        // into the next.
        TearDown();
        SetUp();
        startQuiz();
        // Must come after startQuiz, which makes its own choice, and before typeAnswer, which is
        // judged against these values. Entry 0 is the one in use because no question has been
        // answered yet.
        quiz()->quiz_index = c.row;
        quiz()->pair_order[0] = c.pair;
        typeAnswer(c.typed);
        const json d = dump();
        // The state is 10 for right and wrong alike. The step and the sound tell the two apart.
        EXPECT_EQ(d["state"], 10) << "a verdict runs";
        EXPECT_EQ(d["members"]["quiz_step"], c.right ? 1 : 0);
        EXPECT_TRUE(played(d["sounds"], c.right ? "sounds/eff_right.mp3" : "sounds/eff_wrong.mp3")) << d["sounds"];
    }
}

TEST_F(CSceneGameTest, AWrongAnswerKeepsTheQuestionEveryTime) {
    startQuiz();
    // Taken before the first attempt, so every pass is compared with the original question and not
    // with whatever the last verdict left behind.
    const std::string prompt = promptNow();
    // Repeated to show that mistakes do not add up: after each one the step is still 0, the stars
    // are unlit and the same prompt returns.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        typeAnswer(wrongWord());
        json d = dump();
        EXPECT_EQ(d["state"], 10);
        EXPECT_TRUE(played(d["sounds"], "sounds/eff_wrong.mp3"));
        EXPECT_FALSE(played(d["sounds"], "sounds/eff_star.mp3")) << "no flying star";
        EXPECT_TRUE(kWords[1].count(boardText())) << boardText();
        EXPECT_EQ(rectOf(node(CSceneGame::kTagResultMark)), (engine::Rect{156, 0, 156, 156}));
        // wrongWord() gives the same word again here because the answer has not changed since it
        // was typed.
        EXPECT_EQ(quiz()->answer_label->getString(), wrongWord()) << "the typed word shows during the verdict";
        if (attempt == 0) keepShot("quiz_wrong.png");
        // After a wrong answer the quiz is ready 0.5 s past the verdict, sooner than after a right
        // one, where a new question has to be shown first.
        wait(kVerdict + 0.5);
        d = dump();
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["members"]["quiz_step"], 0);
        EXPECT_EQ(d["members"]["quiz_text"], prompt);
        EXPECT_EQ(boardText(), prompt);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rectOf(barChild(CSceneGame::kTagStar0 + i)), kUnlit);
    }
}

TEST_F(CSceneGameTest, TheBackKeyDuringTheVerdictDoesNothing) {
    startQuiz();
    typeAnswer(wrongWord());
    // Empties the sounds recorded while typing, so the button sound checked below can come from
    // the back presses alone.
    dump();
    back();
    wait(1.0);
    back();
    json d = dump();
    EXPECT_EQ(d["popups"], json::array());
    EXPECT_EQ(d["state"], 10);
    EXPECT_FALSE(played(d["sounds"], "sounds/eff_button.mp3"));
    // With the second already spent, kVerdict + 1.0 has passed since the answer, more than the
    // kVerdict + 0.5 a wrong answer takes to return to ready.
    wait(kVerdict);
    EXPECT_EQ(dump()["state"], 1);
}

// Plays a whole game. The record changes when the game clears, before the closing animation, and
// the scene changes only after the cat has run off.
TEST_F(CSceneGameTest, ThreeRightAnswersWinTheCatAndLeaveForTheInvite) {
    startQuiz(10, 0);
    // The x of each star in the title bar. Answer q must burst at star q, so the stars fill from
    // left to right.
    const float landings[3] = {224, 270, 316};
    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        typeAnswer(answerNow());
        wait(0.8);
        bool burst = false;
        for (engine::Node* n : screen()->sortedChildren())
            if (n->getLocalZOrder() == 1000 && n->getPositionX() == landings[q]) burst = true;
        EXPECT_TRUE(burst);
        // After the first two answers this reaches the ready state of the next question. After the
        // third it is skipped, so the clear sequence can be followed from 0.8 s into the verdict.
        if (q < 2) wait(kVerdict - 0.8 + 1.0);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rectOf(barChild(CSceneGame::kTagStar0 + i)), kLit);
    wait(kVerdict - 0.8);
    EXPECT_FALSE(node(CSceneGame::kTagField)->isVisible()) << "hidden after the third question";
    wait(0.5);  // the game clear
    // The game started with 10 coins and the clear pays 5, giving 15. The cat's search entry turns
    // from 0 to -1 and its level from 0 to 1.
    json d = dump();
    EXPECT_EQ(d["record"]["search_cat"][0], -1);
    EXPECT_EQ(d["record"]["cat_level"][0], 1);
    EXPECT_EQ(d["record"]["last_cat"], 0);
    EXPECT_EQ(d["record"]["coin"], 15) << "the reward is paid at once";
    wait(0.25);
    d = dump();
    EXPECT_TRUE(kWords[2].count(boardText())) << boardText();
    EXPECT_TRUE(playedInOrder(d["sounds"], {"sounds/eff_pop.mp3", "sounds/eff_clear.mp3"}));
    wait(1.5);
    // The cat was built flipped. Losing the flip, together with the hidden board, shows that the
    // run has begun.
    engine::Node* cat = node(CSceneGame::kTagCat);
    ASSERT_NE(cat, nullptr);
    EXPECT_FALSE(cat->isFlippedX());
    EXPECT_FALSE(node(CSceneGame::kTagBoard)->isVisible());
    d = dump();
    EXPECT_TRUE(played(d["sounds"], "sounds/eff_coin.wav"));
    EXPECT_NE(d["scene"], "CSceneInvite");
    // Caught in the middle of the run: past its starting x of 270 but not yet at the edge at 540.
    // The cat pointer is read before the next wait, during which the scene is replaced.
    wait(0.4);
    EXPECT_GT(cat->getPositionX(), 300) << "running to the right edge";
    EXPECT_LT(cat->getPositionX(), 540);
    EXPECT_FLOAT_EQ(cat->getPositionY(), 440);
    wait(0.45);
    d = dump();
    EXPECT_EQ(d["scene"], "CSceneInvite");
    EXPECT_EQ(d["transition"], false);
    EXPECT_EQ(d["music"], nullptr) << "the music stops with the quiz";
    EXPECT_TRUE(std::find(d["platform"].begin(), d["platform"].end(), "HideBannerAd()") != d["platform"].end());
}

// --- Coins -------------------------------------------------------------------------------

TEST_F(CSceneGameTest, TheFreeCoinsVideoPaysOnlyWhenWatched) {
    // Each value the platform can answer with, sent while the scene waits in state 13. From 10
    // coins only 0 pays, giving 20. The unknown value 5 also ends the wait, but without a toast.
    struct Case {
        int value;
        int coins;
        const char* toast;
    };
    const Case cases[] = {
        {0, 20, "동전 획득!"},
        {1, 10, "시청이 취소됐다옹!"},
        {10, 10, "동영상을 불러오지 못했습니다."},
        {100, 10, "네트워크 연결을 확인하라옹!"},
        {5, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        startQuiz(10);
        tapButton(CSceneGame::kButtonVideo);
        json d = dump();
        EXPECT_EQ(d["state"], 13);
        EXPECT_EQ(d["platform"], json{"ShowVideoAD(1)"});
        EXPECT_EQ(d["music"], nullptr);
        send(c.value);
        wait(1.0);
        d = dump();
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["record"]["coin"], c.coins);
        EXPECT_EQ(d["music"], "sounds/bgm.mp3");
        // The reward sound belongs to the end of the wait and plays for every result, while the
        // coin sound must go with a payment and with nothing else.
        EXPECT_TRUE(played(d["sounds"], "sounds/eff_reward.mp3"));
        EXPECT_EQ(played(d["sounds"], "sounds/eff_coin.wav"), c.value == 0);
        EXPECT_EQ(d["toasts"], c.toast ? json{c.toast} : json::array());
        // The exact list shows that the banner came back and that no second video was asked for.
        EXPECT_EQ(d["platform"], json{"ShowBannerAd()"});
        auto* box = barChild(CSceneGame::kTagCoinBox);
        auto* label = box ? dynamic_cast<engine::Label*>(box->getChildByTag(1000)) : nullptr;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(c.coins)) << "the coin box after the coin flight";
    }
}

TEST_F(CSceneGameTest, AHintIsRefusedWhenEverySyllableIsOpen) {
    startQuiz(100);
    CSceneGame* g = quiz();
    // Marks every syllable as revealed directly, without buying hints. With 100 coins in hand, the
    // refusal cannot be due to the price.
    g->hint_open.fill(true);
    tapButton(CSceneGame::kButtonHint);
    wait(0.5);
    const json d = dump();
    EXPECT_EQ(d["popups"], json::array()) << "refused before any popup opens";
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["toasts"], json{"더 이상 힌트가 없다옹!"});
    EXPECT_EQ(d["record"]["coin"], 100);
    EXPECT_FALSE(played(d["sounds"], "sounds/eff_button.mp3")) << "the press is not taken";
}

// --- Offers through the general popup ------------------------------------------------------

class CSceneGameOfferTest : public CSceneGameTest {
protected:
    // The popup grows in for 0.8 s before it takes touches; its result closes it 0.3 s later.
    static constexpr double kPopupOpen = 0.85;
    // Both waits are 0.05 s longer than the animations they cover, so the popup is past them when
    // the next step runs.
    static constexpr double kPopupClose = 0.35;
    // Waits before the tap because a popup that is still growing ignores touches, and after it so
    // that the result has reached the scene. It must not be used on a popup that is already open
    // and has to be pressed at once.
    void pressPopup(int index) {
        wait(kPopupOpen);
        tapButton(index);
        wait(kPopupClose);
    }
    json popups() { return dump()["popups"]; }
    // Builds the complete expected list with one entry, so comparing with it also proves that no
    // second popup is open.
    static json popup(int tag, int kind, int state = 0) {
        return json{{{"class", "CLayerPopMenu"}, {"tag", tag}, {"state", state}, {"kind", kind}}};
    }
};

TEST_F(CSceneGameOfferTest, AHintBoughtWithExactlyItsPriceLeavesNoCoins) {
    startQuiz(10);  // the hint costs 10 with one cat owned
    const std::string answer = answerNow();
    const std::string prompt = promptNow();
    tapButton(CSceneGame::kButtonHint);
    json d = dump();
    EXPECT_EQ(d["popups"], popup(36, 2));
    EXPECT_EQ(d["state"], 14);
    EXPECT_EQ(d["runtime"]["popup_value"], 10);
    EXPECT_EQ(d["runtime"]["popup_cat"], 0);
    EXPECT_EQ(d["platform"], json{"HideBannerAd()"});
    pressPopup(0);  // accept
    wait(0.3);
    d = dump();
    EXPECT_EQ(d["popups"], json::array());
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["record"]["coin"], 0);
    EXPECT_TRUE(played(d["sounds"], "sounds/eff_hint.mp3"));
    // One syllable of the answer shows in place of its letter; the toast names it.
    const std::string text = d["members"]["quiz_text"];
    // Hangul syllables and single letters take three bytes each in UTF-8, so byte 3 * i starts
    // character i in the answer, the prompt and the shown text. An answer of three syllables has 9
    // bytes and gives n = 3.
    const size_t n = answer.size() / 3;
    int revealed = -1, shown = 0;
    for (size_t i = 0; i < n; ++i) {
        // A place counts as revealed when the text now agrees with the answer and the prompt did
        // not. Syllables the prompt already gave away are left out.
        if (text.compare(3 * i, 3, answer, 3 * i, 3) == 0 && prompt.compare(3 * i, 3, answer, 3 * i, 3) != 0) {
            revealed = static_cast<int>(i);
            ++shown;
        }
    }
    // Stops the test unless exactly one place was found, since `revealed` is still -1 otherwise
    // and could not be used as an offset below.
    ASSERT_EQ(shown, 1) << text;
    // Behind the answer's characters the text keeps a " ?" while syllables remain hidden. A
    // one-syllable answer is complete after the hint, so nothing follows it.
    EXPECT_EQ(text.substr(3 * n), n > 1 ? " ?" : "");
    EXPECT_EQ(boardText(), text) << "the board shows it at once";
    EXPECT_EQ(d["toasts"], json{"힌트 한글자는 '" + answer.substr(3 * revealed, 3) + "' !"});
    EXPECT_EQ(d["platform"], json{"ShowBannerAd()"});
    testpictures::Surface s = testpictures::loadRgba(keepShot("quiz_hint.png"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(near(s.get(), 150, 260, 100, 85, 90)) << "the hint's toast plate";
}

TEST_F(CSceneGameOfferTest, DecliningAnOfferCostsNothing) {
    for (int button : {CSceneGame::kButtonHint, CSceneGame::kButtonPass}) {
        SCOPED_TRACE(button);
        TearDown();
        SetUp();
        // 100 coins would cover either offer, so an unchanged balance comes from declining and not
        // from a shortage.
        startQuiz(100);
        tapButton(button);
        pressPopup(1);  // the close button
        const json d = dump();
        EXPECT_EQ(d["popups"], json::array());
        EXPECT_EQ(d["state"], 1);
        EXPECT_EQ(d["record"]["coin"], 100);
        EXPECT_EQ(d["members"]["quiz_step"], 0);
    }
}

// Takes the long way to a purchase: offer, shortage popup, cancelled video, watched video, the
// same offer again, accept. The scene has to remember which offer to reopen, which is why hint and
// pass have separate shortage states.
TEST_F(CSceneGameOfferTest, TheCoinShortageVideoReopensTheSameOffer) {
    struct Case {
        int button;
        int offerTag, offerKind, offerState, shortState;
        int coins;  // short of the price; the video reward brings it up to exactly the price
    };
    // The hint costs 10 and starts from 0 coins, the pass costs 20 and starts from 10. One video
    // adds 10, so each balance lands exactly on its price and ends at 0.
    const Case cases[] = {{CSceneGame::kButtonHint, 36, 2, 14, 11, 0}, {CSceneGame::kButtonPass, 37, 3, 15, 12, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        startQuiz(c.coins);
        tapButton(c.button);
        pressPopup(0);  // accept without the coins
        json d = dump();
        EXPECT_EQ(d["popups"], popup(35, 1));
        EXPECT_EQ(d["state"], c.shortState);
        EXPECT_EQ(d["runtime"]["popup_value"], 10) << "the video reward";
        EXPECT_EQ(d["record"]["coin"], c.coins);
        wait(kPopupOpen);
        tapButton(0);  // watch the video
        d = dump();
        EXPECT_EQ(d["platform"], json{"ShowVideoAD(1)"});
        send(1);  // cancelled: the popup stays for another try
        wait(0.5);
        d = dump();
        EXPECT_EQ(d["popups"], popup(35, 1, 1));
        EXPECT_EQ(d["toasts"], json{"시청이 취소됐다옹!"});
        EXPECT_EQ(d["record"]["coin"], c.coins);
        // Tapped without the opening wait, because the popup stayed open through the cancelled
        // video.
        tapButton(0);
        send(0);  // watched: forwarded to the popup, which closes with 10
        wait(kPopupClose);
        d = dump();
        EXPECT_EQ(d["record"]["coin"], c.coins + 10);
        EXPECT_TRUE(played(d["sounds"], "sounds/eff_coin.wav"));
        EXPECT_EQ(d["popups"], popup(c.offerTag, c.offerKind)) << "the same offer again";
        EXPECT_EQ(d["state"], c.offerState);
        // The toast comes shortly after the popup has closed, so it is looked for in a dump of its
        // own.
        wait(0.2);
        EXPECT_EQ(dump()["toasts"], json{"동전 획득!"});
        pressPopup(0);  // now it can be accepted
        d = dump();
        EXPECT_EQ(d["record"]["coin"], 0) << "bought with exactly its price";
        EXPECT_EQ(d["popups"], json::array());
    }
}

// A pass counts as a solved question without a verdict. On the third question the clear therefore
// follows directly, and its reward is booked by the time the popup has closed.
TEST_F(CSceneGameOfferTest, APassOnTheThirdQuestionGoesStraightToTheClear) {
    startQuiz(100);
    for (int q = 0; q < 2; ++q) {
        typeAnswer(answerNow());
        wait(kVerdict + 1.0);
    }
    ASSERT_EQ(dump()["state"], 1);
    tapButton(CSceneGame::kButtonPass);
    pressPopup(0);
    json d = dump();
    EXPECT_EQ(d["members"]["quiz_step"], 3);
    EXPECT_EQ(d["record"]["coin"], 100 - 20 + 5) << "pass price paid, clear reward added";
    EXPECT_EQ(d["record"]["search_cat"][0], -1);
    EXPECT_EQ(d["state"], 15);
    EXPECT_FALSE(node(CSceneGame::kTagField)->isVisible());
    EXPECT_TRUE(played(d["sounds"], "sounds/eff_star.mp3"));
    EXPECT_FALSE(played(d["sounds"], "sounds/eff_right.mp3")) << "no verdict";
    EXPECT_EQ(d["toasts"], json{"몰라 패스!!"});
    wait(0.9);
    EXPECT_EQ(rectOf(barChild(CSceneGame::kTagStar0 + 2)), kLit);
    // From the pass on: 0.25 s to the clear word, 1.5 s showing it and 0.8 s for the run, less the
    // 0.9 s already waited and with 0.1 s to spare, 1.75 s in all.
    wait(0.25 + 1.5 + 0.8 - 0.9 + 0.1);
    EXPECT_EQ(dump()["scene"], "CSceneInvite");
}

TEST_F(CSceneGameOfferTest, APassOnTheFirstQuestionAsksTheNext) {
    // Exactly the price of a pass, so the balance must reach 0. No clear reward is added, because
    // this is only the first of three questions.
    startQuiz(20);
    tapButton(CSceneGame::kButtonPass);
    pressPopup(0);
    json d = dump();
    EXPECT_EQ(d["record"]["coin"], 0);
    EXPECT_EQ(d["members"]["quiz_step"], 1);
    EXPECT_EQ(d["members"]["quiz_text"], promptNow());
    EXPECT_EQ(d["state"], 15) << "until the next question is ready";
    wait(0.5);
    EXPECT_EQ(dump()["state"], 1);
}

TEST_F(CSceneGameOfferTest, GivingUpAtTheFirstQuestionKeepsTheCoinsSpent) {
    startQuiz(30);
    tapButton(CSceneGame::kButtonHint);
    pressPopup(0);
    wait(0.3);
    ASSERT_EQ(dump()["record"]["coin"], 20);
    back();
    json d = dump();
    EXPECT_EQ(d["popups"], popup(39, 7));
    EXPECT_EQ(d["state"], 16);
    EXPECT_EQ(d["runtime"]["popup_cat"], 0);
    EXPECT_TRUE(played(d["sounds"], "sounds/eff_button.mp3"));
    // In this popup index 0 stays and index 1 leaves, so the first button keeps the player in the
    // quiz.
    pressPopup(0);  // stay
    EXPECT_EQ(dump()["state"], 1);
    tapButton(CSceneGame::kButtonBack);  // the title bar's back button asks the same
    EXPECT_EQ(dump()["popups"], popup(39, 7));
    pressPopup(1);  // give up
    // Giving up leaves the search entry at 0 and the level at 0, unlike a clear, which sets them
    // to -1 and 1. The 10 coins paid for the hint are not returned.
    d = dump();
    EXPECT_EQ(d["scene"], "CSceneAD");
    EXPECT_EQ(d["transition"], false);
    EXPECT_EQ(d["record"]["coin"], 20);
    EXPECT_EQ(d["record"]["search_cat"][0], 0) << "the same cat is offered again";
    EXPECT_EQ(d["record"]["cat_level"][0], 0);
    EXPECT_EQ(d["music"], nullptr);
}

// --- Platform values outside the video's wait ---------------------------------------

TEST_F(CSceneGameOfferTest, AValueDuringTheLastVerdictIsDroppedAndTheGameClearsOnce) {
    // Made ready by a stray value during the last right verdict, the buttons took a
    // pass, which cleared the game a second time: reward paid twice, last_cat -1.
    startQuiz(100);
    for (int q = 0; q < 2; ++q) {
        typeAnswer(answerNow());
        wait(kVerdict + 1.0);
    }
    typeAnswer(answerNow());
    // Confirms that the verdict is running before the value is sent. In any other state the test
    // would prove nothing about it.
    ASSERT_EQ(quiz()->state, CSceneGame::kStateAnswer);
    send(5);
    frames(1);
    EXPECT_EQ(quiz()->state, CSceneGame::kStateAnswer) << "the verdict still runs";
    // The press must open nothing. If the value had made the buttons ready, this and the popup
    // press below would buy a pass for 20 and clear the game again.
    tapButton(CSceneGame::kButtonPass);
    pressPopup(0);
    wait(kVerdict + 0.5 + 0.25 + 1.5 + 0.9);
    const json d = dump();
    EXPECT_EQ(d["scene"], "CSceneInvite");
    EXPECT_EQ(d["dropped"], json{5});
    EXPECT_EQ(d["record"]["cat_level"][0], 1);
    EXPECT_EQ(d["record"]["last_cat"], 0);
    EXPECT_EQ(d["record"]["coin"], 105) << "the clear reward once, no pass paid";
}

// Sends 0, the value that pays when a video is awaited, in states where none is. It must end up in
// the dropped list, with the state, the coins and the toasts unchanged.
TEST_F(CSceneGameOfferTest, OnlyTheVideoWaitsTakeAValue) {
    struct Case {
        const char* what;
        int button;   // -1: none
        int accept;   // a popup button pressed after it opened, -1: none
        int state;    // while the value comes
        int popup_state;
    };
    const Case cases[] = {
        {"ready", -1, -1, CSceneGame::kStateReady, -1},
        {"hint offer opening", CSceneGame::kButtonHint, -1, CSceneGame::kStateHintOffer, 0},
        {"give-up question", CSceneGame::kButtonBack, -1, CSceneGame::kStateGiveUp, 0},
        // The coin-shortage popup gets the value but waits for no video yet.
        {"coin shortage, no video asked", CSceneGame::kButtonPass, 0, CSceneGame::kStateShortPass, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // With no coins, accepting the pass leads to the shortage popup, and a reward paid by
        // mistake would show as a balance above 0.
        startQuiz(0);
        if (c.button >= 0) tapButton(c.button);
        if (c.accept >= 0) pressPopup(c.accept);
        dump();
        ASSERT_EQ(quiz()->state, c.state);
        send(0);
        wait(0.5);
        const json d = dump();
        EXPECT_EQ(d["state"], c.state);
        EXPECT_EQ(d["dropped"], json{0});
        EXPECT_EQ(d["record"]["coin"], 0) << "no video reward";
        EXPECT_EQ(d["toasts"], json::array());
    }
}

TEST_F(CSceneGameTest, AVideoNeverAnsweredEndsAsNotWatchedAfterTwoMinutesAndALateAnswerIsDropped) {
    startQuiz(10);
    tapButton(CSceneGame::kButtonVideo);
    // Brackets the limit of 120 s: still waiting at 119.9 s, ended at 120.1 s. The scene then
    // continues as after a cancelled video, with its music and its toast.
    wait(119.9);
    EXPECT_EQ(quiz()->state, CSceneGame::kStateVideo);
    wait(0.2);
    json d = dump();
    EXPECT_EQ(d["state"], 1);
    EXPECT_EQ(d["music"], "sounds/bgm.mp3");
    wait(0.5);
    EXPECT_EQ(dump()["toasts"], json{"시청이 취소됐다옹!"});
    // The value that would have paid 10 coins arrives after the wait has ended, so the balance
    // stays at 10 and no toast follows.
    send(0);
    wait(1.0);
    d = dump();
    EXPECT_EQ(d["dropped"], json{0});
    EXPECT_EQ(d["record"]["coin"], 10) << "the late answer pays nothing";
    EXPECT_EQ(d["toasts"], json::array());
}

TEST_F(CSceneGameTest, ALongAnswerShrinksToFitTheField) {
    // Nine syllables at the field's size are 360 wide in a field of 320.
    struct Case {
        const char* typed;
        bool shrinks;
    };
    // At 40 points a syllable, three take 120 and keep their size, while nine take 360 and must be
    // scaled down. Whether the word is right does not matter, since the typed text shows during
    // either verdict.
    for (const Case& c : {Case{"가나다", false}, Case{"가나다라마바사아자", true}}) {
        SCOPED_TRACE(c.typed);
        TearDown();
        SetUp();
        startQuiz(10);
        typeAnswer(c.typed);
        engine::Label* label = quiz()->answer_label;
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->isVisible());
        // The box includes the label's scale and is given in the parent's points. The field is 320
        // wide and centred at 270, so its left edge is at 110 on the screen, and 392 - 110 gives
        // the limit of 282.
        const engine::Rect shown = label->getBoundingBox();
        EXPECT_GE(shown.x, 10.0f);
        // In the field's own points: its centre is at 160, the mark's picture starts
        // at 392 on the screen, 282 here.
        EXPECT_LE(shown.x + shown.width, 282.0f) << "clear of the result mark";
        // Checked in both directions, so a short word that was shrunk without need fails as well.
        EXPECT_EQ(label->getScale() < 1.0f, c.shrinks);
    }
}

}  // namespace
