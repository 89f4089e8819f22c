// The general popup over a plain host layer: every kind through its buttons, the
// back key, the review rating, the coin-shortage video, closing and reopening,
// and a screenshot of each kind.
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/core/Navigation.h"
#include "game/rooms/CLayerPopMenu.h"
#include "game/ui/CDraw.h"
#include "tests/scenes/SceneFixture.h"
#include "tests/unit/render_fixture.h"
#include "tests/TestPaths.h"

namespace {

using nlohmann::json;

// The tag under which the host hangs its popup. Opening, lookup and the forwarding of values must
// agree on it, because the tests find the popup only through this tag.
constexpr int kPopupTag = 7;
// Has to differ from 1, the host's ready state, so that a test can see the state go back to 1 when
// the popup closes.
constexpr int kHostPopupState = 5;

// A plain screen that opens the popup on demand and keeps what comes back.
class PopMenuHost : public CZuLayer {
public:
    const char* className() const override { return "PopMenuHost"; }
    bool init() override {
        if (!CZuLayer::init()) return false;
        clearMenu(menu);
        registerListeners(kTouchButtonsOnly);
        // This fill is what the screenshots see around the popup. It is about (140, 191, 242) in
        // bytes, and the cover leaves a fifth of it, (28, 38, 48), which is kDimmedHost. Changing
        // the colour here means changing that constant too.
        draw->make_blind(this, 0, 0, 540, 960, engine::Color4F{0.55f, 0.75f, 0.95f, 1.0f});
        state = 1;
        return true;
    }
    // The popup's kind, value and cat travel through the AppManager fields, so they must be set
    // before OpenPopup runs. A refused kind gives null and leaves the host's state as it was.
    CLayerPopMenu* open(int kind, int value = 0, int cat = 0) {
        app->popup_type = kind;
        app->popup_value = value;
        app->popup_cat = cat;
        CLayerPopMenu* popup = OpenPopup<CLayerPopMenu>(this, kPopupTag);
        if (popup) state = kHostPopupState;
        return popup;
    }
    // The state is set to 1 before any reopening, so that open() can raise it to kHostPopupState
    // again. In the other order a reopened popup would sit over a host that counts as ready.
    void onClosePopupValue(int v) override {
        results.push_back(v);
        state = 1;
        if (reopen_kind >= 0) {
            const int kind = reopen_kind;
            // Cleared before opening, so one request reopens one popup. Otherwise the close of the
            // second popup would open a third.
            reopen_kind = -1;
            open(kind);
        }
    }
    // An open popup gets the first chance at a value. The host keeps only what the popup did not
    // take, or what arrives with no popup open.
    void onSendIntValue(int v) override {
        if (popup_open && forwardToPopup(kPopupTag, v)) return;
        values.push_back(v);
    }
    // Counts the touches that get past the popup. Tests expect zero here as proof that the popup
    // swallowed them, and returning false means the host never claims one itself.
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return false;
    }
    // Counts the key releases the popup did not consume, then passes them on to the base class so
    // its own handling still runs.
    void onKeyReleased(engine::KeyCode code, engine::KeyEvent* event) override {
        ++keys;
        CZuLayer::onKeyReleased(code, event);
    }

    S_SELECT_MENU menu{};
    std::vector<int> results{};
    std::vector<int> values{};
    int touches = 0;
    int keys = 0;
    // Minus one means no reopening, since the kinds start at 0.
    int reopen_kind = -1;
};

// Most tests go through openReady(). Those about opening itself, refused kinds or plain layout
// call start() and host()->open() on their own, because they need the popup before it is ready or
// not at all.
class CLayerPopMenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Registered after the base set-up and before any start("PopMenuHost"), which finds the
        // scene by this name. Tests that loop over cases call SetUp again, so this runs once for
        // each case there.
        RegisterSceneFactory("PopMenuHost", [] { return CreateLayerScene<PopMenuHost>(); });
    }
    PopMenuHost* host() const { return dynamic_cast<PopMenuHost*>(screen()); }
    // Needs the host on screen, as host() is used without a check. Null means that no
    // CLayerPopMenu hangs under the tag, which is how tests see that the popup has gone.
    CLayerPopMenu* popup() const { return dynamic_cast<CLayerPopMenu*>(host()->getChildByTag(kPopupTag)); }

    // Starts the host, opens the popup and waits until it is ready.
    CLayerPopMenu* openReady(int kind, int value = 0, int cat = 0) {
        start("PopMenuHost");
        dump();  // start-up's calls and sounds are not this test's
        CLayerPopMenu* p = host()->open(kind, value, cat);
        // EXPECT with a return by hand, because the ASSERT macros work only in functions returning
        // void. Callers that loop over cases check the null themselves.
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        EXPECT_EQ(p->state, CLayerPopMenu::kStateOpening);
        // Pins the exact frame: 47 frames are still opening and the 48th makes it ready, which is
        // 0.8 s at 60 frames a second. The frame counts in the other tests use the same rate.
        frames(47);
        EXPECT_EQ(p->state, CLayerPopMenu::kStateOpening) << "opening takes 0.8 s";
        frames(1);
        EXPECT_EQ(p->state, CLayerPopMenu::kStateReady);
        return p;
    }
};

// --- Buttons by kind ---------------------------------------------------------------

struct ButtonCase {
    int kind;
    // Index into the popup's own menu.buttons, so the same index means different buttons in
    // different kinds.
    int button;
    int result;
};

// Left out are the buttons that do not simply close: button 0 of kind 1 starts the video, button 0
// of kind 8 shows a toast, and buttons 2 to 6 of kind 4 are the rating stars. They have tests of
// their own below.
TEST_F(CLayerPopMenuTest, EveryKindsButtonsCloseWithTheirResultPointThreeSecondsLater) {
    const ButtonCase cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {2, 1, 1}, {3, 0, 0}, {3, 1, 1}, {4, 1, 8},
        {5, 0, 0}, {6, 0, 0}, {6, 1, 9}, {7, 0, 0}, {7, 1, 1}, {8, 1, 1}, {9, 0, 0},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " button " << c.button);
        // A fresh fixture for each case, so results, sounds and the record of one case cannot leak
        // into the next.
        TearDown();
        SetUp();
        CLayerPopMenu* p = openReady(c.kind, 1, 5);
        ASSERT_NE(p, nullptr);
        // Reading a dump also empties its lists. This one takes away the opening sound, so the
        // next dump holds only what the tap caused.
        dump();
        tapButton(c.button);
        EXPECT_EQ(p->state, CLayerPopMenu::kStateClosing);
        EXPECT_EQ(p->next, c.result);
        json d = dump();
        EXPECT_EQ(d["sounds"], json{"sounds/eff_button.mp3"});
        // 17 and 1 frames make 18, or 0.3 s. The result is already fixed in next at the tap, but
        // the host hears of it only on the last of these frames.
        frames(17);
        EXPECT_TRUE(host()->results.empty());
        frames(1);
        EXPECT_EQ(host()->results, std::vector<int>{c.result});
        EXPECT_EQ(popup(), nullptr);
        EXPECT_FALSE(host()->popup_open);
        EXPECT_EQ(host()->state, 1);
        EXPECT_EQ(dump()["popups"], json::array());
    }
}

TEST_F(CLayerPopMenuTest, ButtonsLieWhereTheTableSays) {
    struct Area {
        int x_min, x_max, y_min, y_max;
    };
    // Four times -1 marks a button without a touch area; it stays in the list so the later indices
    // do not shift. In kind 4 the stars are 80 wide but only 72 apart, so neighbours overlap by 8:
    // 86 to 166 and 158 to 238 share 158 to 166.
    const struct {
        int kind;
        std::vector<Area> areas;
    } cases[] = {
        {0, {{178, 362, 368, 456}}},
        {1, {{178, 362, 368, 456}, {414, 514, 639, 723}}},
        {4, {{-1, -1, -1, -1}, {400, 500, 549, 633}, {86, 166, 375, 455}, {158, 238, 375, 455},
             {230, 310, 375, 455}, {302, 382, 375, 455}, {374, 454, 375, 455}}},
        {5, {{178, 362, 367, 455}}},
        {6, {{82, 266, 367, 455}, {274, 458, 367, 455}}},
        {7, {{72, 256, 368, 456}, {264, 448, 368, 456}}},
        {8, {{110, 450, 363, 463}, {414, 514, 639, 723}}},
        {9, {{110, 450, 363, 463}, {-1, -1, -1, -1}}},
    };
    start("PopMenuHost");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The value 3 must also be a valid quest number, because kinds 8 and 9 read it as one and
        // open() would return null otherwise.
        CLayerPopMenu* p = host()->open(c.kind, 3, 2);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->menu.button_count, static_cast<int>(c.areas.size()));
        for (size_t i = 0; i < c.areas.size(); ++i) {
            const TouchButton& b = p->menu.buttons[i];
            EXPECT_EQ(b.x_min, c.areas[i].x_min) << "button " << i;
            EXPECT_EQ(b.x_max, c.areas[i].x_max) << "button " << i;
            EXPECT_EQ(b.y_min, c.areas[i].y_min) << "button " << i;
            EXPECT_EQ(b.y_max, c.areas[i].y_max) << "button " << i;
        }
        // Taken off the tree directly, without waiting for a close, so that the next kind can use
        // the same tag.
        p->removeFromParent();
    }
}

TEST_F(CLayerPopMenuTest, EveryTouchIsThePopupsInEveryStateAndOnlyAReadyButtonActs) {
    // A quick double tap reached the question under a popup still opening.
    start("PopMenuHost");
    CLayerPopMenu* p = host()->open(CLayerPopMenu::kKindGiveUp);
    dump();
    // The centre of button 0 of this kind: x from 72 to 256 gives 164, y from 368 to 456 gives
    // 412. The other point, (20, 20), lies outside both buttons.
    tap(164, 412);  // on button 0 while opening
    tap(20, 20);
    EXPECT_EQ(host()->touches, 0) << "claimed and swallowed while opening";
    EXPECT_EQ(p->state, CLayerPopMenu::kStateOpening);
    wait(0.8);
    tap(20, 20);
    EXPECT_EQ(host()->touches, 0) << "a miss is claimed and swallowed";
    wait(1.0);
    EXPECT_TRUE(host()->results.empty());
    EXPECT_EQ(p->state, CLayerPopMenu::kStateReady);
    EXPECT_EQ(dump()["sounds"], json::array()) << "a miss makes no button sound";
    tapButton(0);
    EXPECT_EQ(p->state, CLayerPopMenu::kStateClosing);
    tap(20, 20);
    // A second tap on the same button while the popup closes. It must not add another result,
    // which the single 0 at the end confirms.
    tap(164, 412);
    EXPECT_EQ(host()->touches, 0) << "claimed and swallowed while closing";
    wait(0.4);
    EXPECT_EQ(host()->results, std::vector<int>{0}) << "one result";
}

TEST_F(CLayerPopMenuTest, CoinsShortVideoButtonWaitsForThePlatform) {
    CLayerPopMenu* p = openReady(CLayerPopMenu::kKindCoinsShort, 20, 3);
    tapButton(0);
    EXPECT_EQ(p->state, CLayerPopMenu::kStateVideo);
    EXPECT_EQ(dump()["platform"], json{"ShowVideoAD(1)"});
    wait(2.0);
    EXPECT_TRUE(host()->results.empty());
    // Button 1 is the close button, which gives result 1 when the popup is ready. During the video
    // it must do nothing, or the popup would be gone before the platform's answer arrives.
    tapButton(1);
    wait(0.5);
    EXPECT_TRUE(host()->results.empty()) << "no button works while the video runs";
    EXPECT_NE(popup(), nullptr);
}

TEST_F(CLayerPopMenuTest, QuestPlateToastsTheCatsStillMissingAndStays) {
    // Quest 1: place 0, goal 6; a new game owns one cat there.
    CLayerPopMenu* p = openReady(CLayerPopMenu::kKindQuest, 1);
    tapButton(0);
    EXPECT_EQ(p->state, CLayerPopMenu::kStateReady);
    frames(1);
    const json d = dump();
    // Goal 6 less the one cat owned gives the 5 in the text.
    EXPECT_EQ(d["toasts"], json{"냥이 5마리를 더 초대하세요!"});
    wait(3.0);
    EXPECT_TRUE(host()->results.empty());
    EXPECT_NE(popup(), nullptr);
}

// --- Creation and layouts ----------------------------------------------------------------

// The labels of a subtree, depth first.
void collectTexts(const engine::Node& node, std::vector<std::string>& out) {
    // A node's own text comes before those of its children, and siblings keep their order in
    // getChildren(). The layout tests compare whole lists, so a change in the order of the labels
    // fails them too.
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) out.push_back(label->getString());
    for (const auto& child : node.getChildren()) collectTexts(*child, out);
}

// The first sprite under `node` showing `rect`, or null.
const engine::Sprite* findRect(const engine::Node& node, engine::Rect rect) {
    // A picture is recognised by its rectangle alone, not by its texture. Two sheets using the
    // same rectangle look alike here, so search from the smallest subtree that will do.
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node); s && s->getTexture() && s->getTextureRect() == rect)
        return s;
    for (const auto& child : node.getChildren())
        if (const engine::Sprite* s = findRect(*child, rect)) return s;
    return nullptr;
}

TEST_F(CLayerPopMenuTest, OpeningPlaysThePopupSoundAndTheQuestCompleteOneToo) {
    start("PopMenuHost");
    dump();
    host()->open(CLayerPopMenu::kKindThanks);
    EXPECT_EQ(dump()["sounds"], json{"sounds/eff_popup.mp3"});
    // Removed before the second open so that popup() cannot find the old one. The two lists of
    // sounds stay apart because each dump empties them.
    popup()->removeFromParent();
    host()->open(CLayerPopMenu::kKindQuestComplete, 0);
    EXPECT_EQ(dump()["sounds"], (json{"sounds/eff_popup.mp3", "sounds/eff_popup_quest.mp3"}));
}

TEST_F(CLayerPopMenuTest, EachLayoutHasItsPieces) {
    start("PopMenuHost");
    {
        SCOPED_TRACE("welcome: the home cat and the message");
        CLayerPopMenu* p = host()->open(CLayerPopMenu::kKindWelcome);
        std::vector<std::string> texts;
        collectTexts(*p, texts);
        EXPECT_EQ(texts, std::vector<std::string>{CLayerPopMenu::messageText(0)});
        EXPECT_NE(findRect(*p->popup_node, engine::Rect(0, 200, 180, 200)), nullptr) << "cat 13 idle";
        p->removeFromParent();
    }
    {
        SCOPED_TRACE("hint: the searched cat running, the price");
        CLayerPopMenu* p = host()->open(CLayerPopMenu::kKindHint, 30, 21);  // cat 21: 200 x 200
        std::vector<std::string> texts;
        collectTexts(*p, texts);
        // The second text is the value given to open(), shown as the price.
        EXPECT_EQ(texts, (std::vector<std::string>{"힌트를 사용하겠냐옹?\n정답 한글자를 볼 수 있다옹!", "30"}));
        const engine::Sprite* cat = findRect(*p->popup_node, engine::Rect(0, 0, 200, 200));
        ASSERT_NE(cat, nullptr);
        EXPECT_TRUE(cat->isFlippedX());
        EXPECT_FLOAT_EQ(cat->getScale(), 0.8f);
        EXPECT_EQ(cat->getPosition(), engine::Vec2(234, 276));
        const engine::Sprite* plate = findRect(*p->popup_node, engine::Rect(184, 176, 184, 88));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getPosition(), engine::Vec2(234, 170));
        p->removeFromParent();
    }
    {
        SCOPED_TRACE("quest: header, cat, title, count, locked plate, lock, close");
        CLayerPopMenu* p = host()->open(CLayerPopMenu::kKindQuest, 1);  // cat 0, place 0, goal 6
        std::vector<std::string> texts;
        collectTexts(*p, texts);
        EXPECT_EQ(texts, (std::vector<std::string>{"[집]냥이 6마리를 모으면?", "현재:1마리", "춤을 춘다옹!"}));
        EXPECT_NE(findRect(*p->popup_node, engine::Rect(328, 124, 92, 52)), nullptr) << "header";
        EXPECT_NE(findRect(*p->popup_node, engine::Rect(0, 240, 188, 240)), nullptr) << "cat 0 idle";
        const engine::Sprite* plate = findRect(*p->popup_node, engine::Rect(0, 88, 328, 88));
        ASSERT_NE(plate, nullptr) << "the locked look";
        // The touch button is tied to the plate itself, so the lock and the label, being its
        // children, belong to the same node as the button.
        EXPECT_EQ(p->menu.buttons[0].node, plate);
        EXPECT_NE(findRect(*plate, engine::Rect(420, 124, 52, 52)), nullptr) << "lock icon";
        // Only direct children of the plate are looked at, and the last label among them wins.
        // That is enough because the plate is expected to carry a single text.
        const engine::Label* action = nullptr;
        for (const auto& child : plate->getChildren())
            if (auto* label = dynamic_cast<const engine::Label*>(child.get())) action = label;
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->getTextColor(), (engine::Color4B{80, 80, 80, 255}));
        // The stamp belongs to the quest-complete kind, so an unfinished quest must have no node
        // under that tag.
        EXPECT_EQ(p->popup_node->getChildByTag(CLayerPopMenu::kTagStamp), nullptr);
        p->removeFromParent();
    }
}

TEST_F(CLayerPopMenuTest, QuestCompleteStampLandsAfterTheOpening) {
    CLayerPopMenu* p = nullptr;
    start("PopMenuHost");
    p = host()->open(CLayerPopMenu::kKindQuestComplete, 0);
    engine::Node* stamp = p->popup_node->getChildByTag(CLayerPopMenu::kTagStamp);
    ASSERT_NE(stamp, nullptr);
    EXPECT_FALSE(stamp->isVisible());
    EXPECT_FLOAT_EQ(stamp->getScale(), 2.0f);
    EXPECT_NE(findRect(*p->popup_node, engine::Rect(0, 0, 328, 88)), nullptr) << "the open action plate";
    // The stamp shows after the 48 frames of the opening, then shrinks from scale 2 to 1 in 30
    // frames, or 0.5 s. The checks at 29 and 30 frames pin down the end of that shrinking.
    frames(48);
    EXPECT_TRUE(stamp->isVisible());
    frames(29);
    EXPECT_GT(stamp->getScale(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(stamp->getScale(), 1.0f);
}

// --- Back key ------------------------------------------------------------------------

TEST_F(CLayerPopMenuTest, BackClosesEveryKindButQuestCompleteAtOnceWithEight) {
    for (int kind = 0; kind < CLayerPopMenu::kKindCount; ++kind) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        // The value 2 serves as a price for some kinds and as a quest number for kinds 8 and 9, so
        // it has to be valid as both.
        CLayerPopMenu* p = openReady(kind, 2, 4);
        ASSERT_NE(p, nullptr);
        dump();
        back();
        if (kind == CLayerPopMenu::kKindQuestComplete) {
            EXPECT_TRUE(host()->results.empty());
            EXPECT_EQ(host()->keys, 1) << "not consumed: the host hears it";
            EXPECT_EQ(p->state, CLayerPopMenu::kStateReady);
            EXPECT_EQ(dump()["sounds"], json::array());
        } else {
            // No frames pass between the key and this check. Unlike a button, the back key skips
            // the 0.3 s of closing.
            EXPECT_EQ(host()->results, std::vector<int>{8}) << "at once";
            EXPECT_EQ(host()->keys, 0) << "consumed";
            EXPECT_EQ(dump()["sounds"], json{"sounds/eff_button.mp3"});
            EXPECT_EQ(popup(), nullptr);
        }
    }
}

TEST_F(CLayerPopMenuTest, BackWhileOpeningDoesNothing) {
    start("PopMenuHost");
    host()->open(CLayerPopMenu::kKindWelcome);
    back();
    // Longer than the 0.8 s of opening, so a key that was kept and acted on later would show up as
    // a result.
    wait(1.0);
    EXPECT_TRUE(host()->results.empty());
}

// --- Review rating ---------------------------------------------------------------------

// Filled stars on the panel, and how many are fully in.
std::pair<int, int> filledStars(const CLayerPopMenu& p) {
    int count = 0, full = 0;
    for (const auto& child : p.popup_node->getChildren()) {
        auto* s = dynamic_cast<const engine::Sprite*>(child.get());
        // The filled star is told from the empty one by its rectangle. The first number counts
        // such sprites as soon as they exist, while the second counts only those that have
        // finished fading in.
        if (s && s->getTextureRect() == engine::Rect(0, 156, 156, 156)) {
            ++count;
            if (s->getOpacity() == 255) ++full;
        }
    }
    return {count, full};
}

TEST_F(CLayerPopMenuTest, OneStarReturnsTwoAfterOnePointOneSecondsAndTheRequestNeverReturns) {
    // Set to 3 first so that the change to -1 can be seen, and set before the popup opens.
    givenRecord([](AppManager& a) { a.review_step() = 3; });
    CLayerPopMenu* p = openReady(CLayerPopMenu::kKindReview);
    dump();
    // Star n is button n + 1, because button 0 has no area and button 1 is the later button. The
    // result is the button's index, so one star gives 2.
    tapButton(2);
    EXPECT_EQ(p->state, CLayerPopMenu::kStateClosing);
    EXPECT_EQ(dump()["record"]["review_step"], -1);
    // Saved at once: a fresh load reads it.
    app->Load();
    EXPECT_EQ(app->review_step(), -1);
    EXPECT_EQ(filledStars(*p), std::make_pair(1, 0));
    frames(18);
    EXPECT_EQ(filledStars(*p), std::make_pair(1, 1));
    // 18 + 47 + 1 frames make 66, or 1.1 s: 0.1 s for each star and 1.0 s more. Four stars follow
    // the same rule with 1.4 s, or 84 frames.
    frames(47);
    EXPECT_TRUE(host()->results.empty());
    frames(1);
    EXPECT_EQ(host()->results, std::vector<int>{2});
    EXPECT_EQ(dump()["platform"], json::array()) << "no store page below five stars";
}

TEST_F(CLayerPopMenuTest, FourStarsReturnFive) {
    CLayerPopMenu* p = openReady(CLayerPopMenu::kKindReview);
    tapButton(5);
    EXPECT_EQ(filledStars(*p), std::make_pair(4, 0));
    frames(36);  // the fourth star waits 0.3 s, then fades in for 0.3 s
    EXPECT_EQ(filledStars(*p), std::make_pair(4, 4));
    frames(83 - 36);
    EXPECT_TRUE(host()->results.empty());
    frames(1);
    EXPECT_EQ(host()->results, std::vector<int>{5}) << "after 0.4 + 1.0 s";
}

TEST_F(CLayerPopMenuTest, FiveStarsOpenTheStorePageAfterOneSecondAndReturnEightHalfASecondLater) {
    CLayerPopMenu* p = openReady(CLayerPopMenu::kKindReview);
    dump();
    tapButton(6);
    EXPECT_EQ(filledStars(*p), std::make_pair(5, 0));
    EXPECT_EQ(app->review_step(), -1);
    // Five stars have their own timing. The store page opens on frame 60, and the result follows
    // 30 frames later, 1.5 s after the tap.
    frames(59);
    EXPECT_EQ(dump()["platform"], json::array());
    frames(1);
    EXPECT_EQ(dump()["platform"], json{"CallMarketBrowser()"});
    // The same result as the later button and the back key, so the host cannot tell five stars
    // from a postponed rating by the value alone.
    EXPECT_EQ(p->next, 8);
    frames(29);
    EXPECT_TRUE(host()->results.empty());
    frames(1);
    EXPECT_EQ(host()->results, std::vector<int>{8});
}

// --- Coin-shortage video ---------------------------------------------------------------------

struct VideoCase {
    // The value sent while the popup waits for its video. In the cases below only 0 closes the
    // popup, with result 10. The others make it ready again, and -1, -2 and 7 do so without a
    // toast.
    int value;
    int state_after;           // the popup's, when it stays
    int result;                // -1: the popup stays
    const char* toast;         // null: none
};

TEST_F(CLayerPopMenuTest, VideoResultsOnTheCoinShortagePopup) {
    const VideoCase cases[] = {
        {0, CLayerPopMenu::kStateClosing, 10, nullptr},
        {1, CLayerPopMenu::kStateReady, -1, "시청이 취소됐다옹!"},
        {10, CLayerPopMenu::kStateReady, -1, "동영상을 불러오지 못했습니다."},
        {100, CLayerPopMenu::kStateReady, -1, "네트워크 연결을 확인하라옹!"},
        {-1, CLayerPopMenu::kStateReady, -1, nullptr},
        {-2, CLayerPopMenu::kStateReady, -1, nullptr},
        {7, CLayerPopMenu::kStateReady, -1, nullptr},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        CLayerPopMenu* p = openReady(CLayerPopMenu::kKindCoinsShort, 20, 3);
        ASSERT_NE(p, nullptr);
        tapButton(0);
        // The music is off while the video runs. Each answer must bring it back, whether or not
        // the video was watched.
        EXPECT_EQ(dump()["music"], nullptr);
        send(c.value);
        EXPECT_EQ(p->state, c.state_after);
        EXPECT_EQ(dump()["music"], "sounds/bgm.mp3") << "the music comes back after the video";
        frames(9);  // the toast is made 0.15 s later and its plate appears in the next frame
        EXPECT_EQ(dump()["toasts"], json::array());
        frames(1);
        EXPECT_EQ(dump()["toasts"], c.toast ? json{c.toast} : json::array());
        // 9 + 1 + 8 frames make 18, the 0.3 s of closing, so the result for value 0 is due exactly
        // here.
        frames(8);  // 0.3 s after the value
        if (c.result >= 0) {
            EXPECT_EQ(host()->results, std::vector<int>{c.result});
            EXPECT_EQ(popup(), nullptr);
        } else {
            EXPECT_TRUE(host()->results.empty());
            // Compared with p, so that it is the same popup that stayed and not a new one under
            // the same tag.
            ASSERT_EQ(popup(), p);
            // Open for another try.
            tapButton(0);
            EXPECT_EQ(p->state, CLayerPopMenu::kStateVideo);
        }
    }
}

TEST_F(CLayerPopMenuTest, AValueWhileNoVideoRunsIsIgnored) {
    CLayerPopMenu* p = openReady(CLayerPopMenu::kKindCoinsShort, 20, 3);
    // During a video this value would close the popup with 10, so it is the one that matters most
    // when no video was asked for.
    send(0);
    wait(1.0);
    EXPECT_EQ(p->state, CLayerPopMenu::kStateReady);
    EXPECT_TRUE(host()->results.empty());
    EXPECT_EQ(dump()["toasts"], json::array());
}

// --- Closing and reopening ----------------------------------------------------------------

TEST_F(CLayerPopMenuTest, APopupReopenedFromTheCloseKeepsPopupOpen) {
    openReady(CLayerPopMenu::kKindHint, 10, 3);
    // The second popup is opened inside the first one's close callback. The first popup's closing
    // must not reset popup_open or remove the new popup, although both use the same tag.
    host()->reopen_kind = CLayerPopMenu::kKindCoinsShort;
    tapButton(0);
    wait(0.3);
    EXPECT_EQ(host()->results, std::vector<int>{0});
    EXPECT_TRUE(host()->popup_open);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->kind, CLayerPopMenu::kKindCoinsShort);
    const json d = dump();
    ASSERT_EQ(d["popups"].size(), 1u);
    EXPECT_EQ(d["popups"][0]["kind"], 1);
    EXPECT_EQ(d["popups"][0]["class"], "CLayerPopMenu");
    // The new popup has to finish opening first, since the back key is ignored until then.
    wait(0.8);
    back();
    EXPECT_FALSE(host()->popup_open);
}

TEST_F(CLayerPopMenuTest, AKindOutsideTheTableOpensNothing) {
    start("PopMenuHost");
    // One past the last kind, then one before the first. In each refusal the host must stay as if
    // nothing had been asked.
    EXPECT_EQ(host()->open(10), nullptr);
    EXPECT_EQ(host()->open(-1), nullptr);
    EXPECT_EQ(host()->open(CLayerPopMenu::kKindQuest, 20), nullptr) << "no quest 20";
    EXPECT_FALSE(host()->popup_open);
}

TEST_F(CLayerPopMenuTest, TheCoinShortageVideoTakesOneAnswerAndEndsAsNotWatchedAfterTwoMinutes) {
    CLayerPopMenu* p = openReady(CLayerPopMenu::kKindCoinsShort, 20, 3);
    tapButton(0);
    ASSERT_EQ(p->state, CLayerPopMenu::kStateVideo);
    // 119.9 s and then 0.2 s step across the two-minute limit without relying on its exact frame.
    wait(119.9);
    EXPECT_EQ(p->state, CLayerPopMenu::kStateVideo);
    wait(0.2);
    EXPECT_EQ(p->state, CLayerPopMenu::kStateReady) << "not watched: open for another try";
    dump();
    send(0);  // the late "watched"
    wait(1.0);
    json d = dump();
    EXPECT_EQ(d["dropped"], json{0});
    EXPECT_TRUE(host()->results.empty()) << "no reward for a video the time-out ended";
    tapButton(0);
    // The cancel ends this request, so the 0 right after it finds none waiting. It must land in
    // the dropped list and must not close the popup with a reward.
    send(1);
    send(0);  // a second answer to the same request
    wait(1.0);
    d = dump();
    EXPECT_EQ(d["dropped"], json{0});
    EXPECT_TRUE(host()->results.empty());
    EXPECT_EQ(p->state, CLayerPopMenu::kStateReady);
}

}  // namespace

// --- Screenshots -----------------------------------------------------------------------------

// A pixel of a PNG, read back from the file the driver wrote.
engine::Color4B pixelOf(const std::string& path, int x, int y_up) {
    // A file that cannot be read or converted gives four zeros. No colour expected in these tests
    // is near that, so the probe fails instead of crashing.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {0, 0, 0, 0};
    // Converted so that the bytes lie as red, green, blue, alpha on any machine, whatever format
    // the PNG was loaded in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return {0, 0, 0, 0};
    // Turns design points with y up into picture rows counted from the top, scaled to the real
    // picture size. At a height of 960, y 680 becomes row 279. Points must stay within 0 to 539
    // and 0 to 959, or the read leaves the picture.
    const int row = s->h - 1 - y_up * s->h / 960;
    const int col = x * s->w / 540;
    const auto* p = static_cast<const uint8_t*>(s->pixels) + row * s->pitch + col * 4;
    // Copied out before the surface is freed, because p points into its pixels.
    const engine::Color4B c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return c;
}

struct Probe {
    int kind;
    int x, y;  // design points, y up
    engine::Color4B color;
    const char* what;
};

// Colours of the package's pictures at points well inside them.
constexpr engine::Color4B kDimmedHost{28, 38, 48, 255};
constexpr engine::Color4B kSky{223, 242, 252, 255};
constexpr engine::Color4B kCream{255, 252, 245, 255};
constexpr engine::Color4B kClosePink{217, 117, 146, 255};
constexpr engine::Color4B kPricePlate{255, 246, 202, 255};
constexpr engine::Color4B kGreyButton{170, 160, 165, 255};

// Some points are probed to show that a piece is absent. (476, 680) is pink where there is a close
// button but plain panel in kind 0, and (476, 700) shows the dimmed host in kinds 4 and 5, whose
// small panel does not reach that high.
const Probe kProbes[] = {
    {0, 100, 680, kSky, "medium panel"},
    {0, 476, 680, kSky, "no close button"},
    {0, 200, 400, {116, 199, 157, 255}, "confirm button"},
    {1, 476, 680, kClosePink, "close button"},
    {1, 300, 476, kPricePlate, "price plate"},
    {1, 300, 400, {127, 191, 230, 255}, "video button"},
    {2, 476, 680, kClosePink, "close button"},
    {2, 300, 476, kPricePlate, "price plate"},
    {2, 300, 400, {238, 169, 60, 255}, "hint button"},
    {3, 300, 476, kPricePlate, "price plate"},
    {3, 300, 400, {255, 157, 143, 255}, "pass button"},
    {4, 124, 400, {220, 213, 216, 255}, "empty star"},
    {4, 455, 568, kClosePink, "later button"},
    {4, 476, 700, kDimmedHost, "small panel"},
    {5, 300, 440, {157, 216, 186, 255}, "confirm button"},
    {5, 476, 700, kDimmedHost, "small panel"},
    {6, 100, 400, kGreyButton, "stay button"},
    {6, 430, 400, kClosePink, "quit button"},
    {7, 100, 680, kSky, "medium panel"},
    {7, 200, 400, kGreyButton, "cancel button"},
    {7, 430, 400, kClosePink, "give-up button"},
    {7, 300, 476, kCream, "no price plate"},
    {8, 300, 420, {232, 228, 230, 255}, "locked action plate"},
    {8, 476, 680, kClosePink, "close button"},
    {9, 300, 420, {255, 245, 197, 255}, "action plate"},
    {9, 440, 700, {242, 116, 122, 255}, "stamp"},
};

TEST_F(CLayerPopMenuTest, ScreenshotOfEveryKind) {
    const std::string keep = testpaths::binaryDir() + "/shots/";
    std::filesystem::create_directories(keep);
    for (int kind = 0; kind < CLayerPopMenu::kKindCount; ++kind) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        // Kinds 8 and 9 read the value as a quest number, and 40 would be refused since there is
        // no quest 20 or above. The other kinds take it as a plain amount.
        openReady(kind, kind >= CLayerPopMenu::kKindQuest ? 3 : 40, 21);
        // The stamp needs 0.5 s after the opening to reach its final size, so a shorter wait would
        // catch it still shrinking.
        wait(0.6);  // the stamp and the first frames of the cats
        const std::string path = shot("popmenu_kind" + std::to_string(kind) + ".png");
        // Overwriting is asked for because copy_file otherwise throws when a picture from an
        // earlier run is already there.
        std::filesystem::copy_file(path, keep + "popmenu_kind" + std::to_string(kind) + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
        // The host's colour dimmed to a fifth by the cover, away from the panel.
        EXPECT_TRUE(rendertest::ColorNear(pixelOf(path, 30, 60), kDimmedHost, 8));
        EXPECT_TRUE(rendertest::ColorNear(pixelOf(path, 500, 900), kDimmedHost, 8));
        for (const Probe& probe : kProbes) {
            // All probes sit in one table, so each picture is checked only against the rows of its
            // own kind.
            if (probe.kind != kind) continue;
            EXPECT_TRUE(rendertest::ColorNear(pixelOf(path, probe.x, probe.y), probe.color, 12)) << probe.what;
        }
    }
}
