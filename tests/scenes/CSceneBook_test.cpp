// The cat book: rows of owned and missing cats, the arrows as far as the places
// the player can reach, the scroll offset across places, the shared touches, the
// way back, and a screenshot with pixel probes.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/scene/ScrollView.h"
#include "game/core/AppManager.h"
#include "game/rooms/CLayerPopMenu.h"
#include "game/rooms/CSceneBook.h"
#include "host/PointerInput.h"
#include "tests/scenes/RoomsTestKit.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;
using roomstest::findLabel;
using roomstest::findSprite;

// Both plates are 492 by 112 cuts of one picture, the missing one directly beneath the owned one.
// The tests tell an owned cat from a missing one by this cut alone, so a new picture layout must
// change both here.
const engine::Rect kOwnedPlate{0, 0, 492, 112};
const engine::Rect kMissingPlate{0, 112, 492, 112};

// The helpers look the book up afresh on each call, so they stay right after a test tears down and
// starts again. Once another screen is showing, book() is null and the other helpers must not be
// called; the leaving test reads the scene from dump() instead.
class CSceneBookTest : public SceneTest {
protected:
    CSceneBook* book() const { return dynamic_cast<CSceneBook*>(screen()); }
    engine::ScrollView* view() const {
        return dynamic_cast<engine::ScrollView*>(book()->getChildByTag(CSceneBook::kTagScrollView));
    }
    // A hidden arrow remains a child of the book, so its tag is still found and only its
    // visibility changes. A tag without a node would crash here.
    bool visible(int tag) const { return book()->getChildByTag(tag)->isVisible(); }
    float listY() const { return view()->getInnerContainerPosition().y; }
    // A wheel turn as the hosts hand it on, one frame.
    void wheel(engine::Vec2 at, float clicks) {
        engine::PointerAction a;
        a.kind = engine::PointerAction::Kind::Wheel;
        a.at = at;
        a.clicks = clicks;
        // The action is only queued; the frame after it delivers it. Successive calls therefore
        // land one frame apart, while an earlier step is still running.
        QueuePointer(a);
        frames(1);
    }
};

TEST_F(CSceneBookTest, RowsShowOwnedCatsWithLevelAndFrequencyAndShadowsForTheRest) {
    givenRecord([](AppManager& a) { a.cat_level(14) = 3; });  // coin class 1
    start("CSceneBook");
    ASSERT_EQ(book()->state, CSceneBook::kStateReady);
    engine::Node* list = book()->list_layer;
    ASSERT_EQ(list->getChildren().size(), 20u);
    int owned = 0;
    for (const auto& row : list->getChildren()) {
        auto* plate = dynamic_cast<engine::Sprite*>(row.get());
        ASSERT_NE(plate, nullptr);
        // The count alone would let a wrong cut pass as a missing cat. The check after it holds
        // every row to one of the two plates, so 2 owned means 18 missing.
        owned += plate->getTextureRect() == kOwnedPlate ? 1 : 0;
        EXPECT_TRUE(plate->getTextureRect() == kOwnedPlate || plate->getTextureRect() == kMissingPlate);
    }
    EXPECT_EQ(owned, 2) << "cat 13 of the new record and cat 14";
    engine::Node* row14 = list->getChildren()[14].get();
    // Rows stand 120 apart starting at 66, so row 14 is at 1746. Twenty rows take 2400, and the
    // container height checked below is 20 more than that.
    EXPECT_FLOAT_EQ(row14->getPositionY(), 66 + 120 * 14);
    EXPECT_NE(findLabel(row14, "3 (종종)"), nullptr);
    EXPECT_NE(findLabel(list->getChildren()[13].get(), "1 (어쩌다)"), nullptr);
    // Name pictures are cells of 150 by 40; this one is column 2, row 2, so the cut starts at 300,
    // 80.
    EXPECT_NE(findSprite(row14, engine::Rect(2 * 150, 2 * 40, 150, 40)), nullptr) << "cat 14's name picture";
    EXPECT_NE(findSprite(row14, engine::Rect(220, 0, 40, 28)), nullptr) << "the level's wide sign picture";
    // Digits are 20 wide and lie in order, so the 3 starts at 3 * 20 = 60.
    EXPECT_NE(findSprite(row14, engine::Rect(60, 0, 20, 28)), nullptr) << "the digit 3";
    EXPECT_EQ(findSprite(list->getChildren()[0].get(), engine::Rect(0, 320, 156, 156)), nullptr)
        << "no badge on a missing cat";
    EXPECT_FLOAT_EQ(view()->getInnerContainerSize().height, 2420);
    EXPECT_NE(findLabel(book()->getChildByTag(CSceneBook::kTagNamePlate), "집"), nullptr);
}

TEST_F(CSceneBookTest, ArrowsReachTheFirstPlaceNotBoughtAndStopThere) {
    struct Case {
        int bought;  // places bought after the home
        int place_count;
    };
    // With nothing bought the book shows the home and the first place still for sale, so 2. With
    // three bought it shows the home and those three, and no further place is added, so 4.
    for (const Case& c : {Case{0, 2}, Case{3, 4}}) {
        SCOPED_TRACE(c.bought);
        TearDown();
        SetUp();
        givenRecord([&](AppManager& a) {
            for (int p = 1; p <= c.bought; ++p) a.place_open(p) = 1;
        });
        start("CSceneBook");
        EXPECT_EQ(book()->place_count, c.place_count);
        EXPECT_FALSE(visible(CSceneBook::kTagLeftArrow));
        // A raw position is tapped because the arrow is hidden: hiding it must also stop its
        // touch, or book_place would fall below 0.
        tap(94, 842);  // the hidden left arrow
        EXPECT_EQ(book()->book_place, 0);
        for (int p = 1; p < c.place_count; ++p) {
            ASSERT_TRUE(visible(CSceneBook::kTagRightArrow));
            tapButton(CSceneBook::kButtonRightArrow);
            EXPECT_EQ(book()->book_place, p);
            EXPECT_TRUE(visible(CSceneBook::kTagLeftArrow));
        }
        EXPECT_FALSE(visible(CSceneBook::kTagRightArrow));
        tap(446, 842);
        EXPECT_EQ(book()->book_place, c.place_count - 1);
        EXPECT_NE(findLabel(book()->getChildByTag(CSceneBook::kTagNamePlate),
                            place_table[static_cast<size_t>(c.place_count - 1)].name),
                  nullptr);
        // Row 0 is back at 66 after the switches, so each place's rows are laid out from the same
        // start.
        EXPECT_FLOAT_EQ(book()->list_layer->getChildren()[0]->getPositionY(), 66);
    }
}

TEST_F(CSceneBookTest, TheBookOpensOnTheRoomsPlaceAndKeepsTheScrollOffsetAcrossPlaces) {
    givenRecord([](AppManager& a) { a.place_open(1) = 1; });
    app->main_return_place = 1;
    start("CSceneBook");
    EXPECT_EQ(book()->book_place, 1);
    // The finger moves 500 down and the list follows it, which makes the container's y negative.
    // The wait lets any fling run out, so the offset stored next is a settled one and can be
    // compared exactly after the switch.
    run("drag 270 700 270 200 0.5");
    wait(1.5);
    const float offset = view()->getInnerContainerPosition().y;
    EXPECT_LT(offset, -100) << "the list scrolled";
    EXPECT_EQ(book()->state, CSceneBook::kStateReady) << "a drag over nothing does nothing";
    tapButton(CSceneBook::kButtonLeftArrow);
    EXPECT_EQ(book()->book_place, 0);
    EXPECT_FLOAT_EQ(view()->getInnerContainerPosition().y, offset);
}

// The mouse wheel over the book: a step of the list per click, no fling after
// it, clicks during a step add up, never past the list's ends, and only over
// the list itself. The container at y 0 shows the first cats (the lowest rows),
// at -1700 the last; wheel down (negative clicks) goes towards the last.
TEST_F(CSceneBookTest, TheWheelMovesTheListUnderThePointerAStepAClick) {
    struct Case {
        const char* what;
        float from;
        engine::Vec2 at;
        std::vector<float> clicks;  // one a frame
        float to;
    };
    const engine::Vec2 list{270, 420}, coverAbove{270, 850}, coverBelow{270, 30};
    // Clicks add to the step's target, not to the spot reached so far; otherwise "down and back"
    // would not end on -900 exactly. From -1650 only 50 is left before the end at -1700, so that
    // step is cut short.
    const Case cases[] = {
        {"one click down", 0, list, {-1}, -kWheelStep},
        {"three clicks while the first still runs", 0, list, {-1, -1, -1}, -3 * kWheelStep},
        {"two clicks up from the middle", -900, list, {1, 1}, -900 + 2 * kWheelStep},
        {"down and back", -900, list, {-1, 1}, -900},
        {"half a click of a smooth wheel", -900, list, {-0.5f}, -900 - kWheelStep / 2},
        {"up at the first cats", 0, list, {1}, 0},
        {"down next to the last cats stops at them", -1650, list, {-1}, -1700},
        {"over the cover above the list", -900, coverAbove, {-1}, -900},
        {"over the cover below the list", -900, coverBelow, {1}, -900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start("CSceneBook");
        view()->setInnerContainerPosition({0, c.from});
        for (float clicks : c.clicks) wheel(c.at, clicks);
        wait(0.5);
        EXPECT_NEAR(listY(), c.to, 0.01f);
        EXPECT_FALSE(view()->isAutoScrolling());
        // The first wait lets the step finish; this second one would show a fling or a late
        // correction moving the list on.
        wait(1.0);
        EXPECT_NEAR(listY(), c.to, 0.01f) << "nothing carries on after the step";
        EXPECT_EQ(book()->state, CSceneBook::kStateReady);
        EXPECT_TRUE(dump()["popups"].empty());
    }
}

// What is over the list or holding it keeps the wheel off it; and a screen with
// no list takes no wheel at all.
TEST_F(CSceneBookTest, TheWheelLeavesTheListUnderAPopupOrAFingerAndOtherScreensAlone) {
    start("CSceneBook");
    view()->setInnerContainerPosition({0, -900});
    CLayerPopMenu::open(book(), 99, CLayerPopMenu::kKindThanks);
    frames(1);
    ASSERT_TRUE(book()->popup_open);
    // TurnWheel is called directly here, not through the queue, because its result matters: false
    // says that nothing took the click.
    EXPECT_FALSE(TurnWheel({270, 420}, -1));
    wait(0.5);
    EXPECT_FLOAT_EQ(listY(), -900);

    TearDown();
    SetUp();
    start("CSceneBook");
    view()->setInnerContainerPosition({0, -900});
    // The press is left without a release, so the touch is still held when the wheel turns. The
    // release comes only after the check, so it cannot affect the offset compared.
    run("press 270 420");
    wheel({270, 420}, -1);
    wait(0.5);
    EXPECT_FLOAT_EQ(listY(), -900) << "the finger holds the list";
    run("release 270 420");

    for (const char* screenClass : {"CSceneMain", "CSceneStart", "CSceneOption"}) {
        SCOPED_TRACE(screenClass);
        TearDown();
        SetUp();
        start(screenClass);
        const json before = dump();
        EXPECT_FALSE(TurnWheel({270, 420}, -1));
        EXPECT_FALSE(TurnWheel({270, 420}, 1));
        const json after = dump();
        EXPECT_EQ(after["scene"], before["scene"]);
        EXPECT_EQ(after["state"], before["state"]);
        EXPECT_EQ(after["popups"], before["popups"]);
    }
}

TEST_F(CSceneBookTest, TheBackButtonLeavesAfterAMomentAndTheBackKeyAtOnce) {
    start("CSceneBook");
    tapButton(CSceneBook::kButtonBack);
    EXPECT_EQ(book()->state, CSceneBook::kStateLeaving);
    // The button leaves 18 frames after the tap, 0.3 s at 60 frames a second: after 17 the book is
    // still up, and one more brings the main room.
    frames(17);
    EXPECT_EQ(dump()["scene"], "CSceneBook");
    frames(1);
    EXPECT_EQ(dump()["scene"], "CSceneMain");

    TearDown();
    SetUp();
    start("CSceneBook");
    back();
    // With the back key there is no such delay: dump() already names the main room while the
    // transition to it is still running.
    const json d = dump();
    EXPECT_EQ(d["scene"], "CSceneMain");
    EXPECT_EQ(d["transition"], true);
}

TEST_F(CSceneBookTest, Screenshot) {
    // Cat 0 is owned and cat 1 is not, so the two lowest rows, in view without scrolling, show one
    // plate of each kind.
    givenRecord([](AppManager& a) {
        a.cat_level(0) = 2;
        a.cat_level(14) = 3;
    });
    start("CSceneBook");
    wait(0.2);
    // The plate probes at y 146 and 266 are one row pitch of 120 apart at the same x, so they
    // compare the same spot on an owned and a missing row.
    roomstest::expectProbes(shot("book.png"), {
                                 {270, 934, {217, 117, 146}, "the title bar"},
                                 {270, 842, {255, 253, 248}, "the name plate"},
                                 {400, 146, {255, 253, 248}, "the first row's plate, owned"},
                                 {100, 246, {125, 109, 118}, "the second row's shadow"},
                                 {400, 266, {232, 228, 230}, "the second row's dark plate"},
                             });
}

}  // namespace
