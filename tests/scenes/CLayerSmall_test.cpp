// The place purchase popup over the main room: touches beside the button reach
// the room, the back key is taken while ready and not while opening, and a place
// switch removes the panel without a result. The purchase rules themselves are
// in the main room's tests, which see the whole round trip.
#include <nlohmann/json.hpp>

#include "game/core/AppManager.h"
#include "game/rooms/CLayerSmall.h"
#include "game/rooms/CSceneMain.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

class CLayerSmallTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A returning player with a home cat and the park on show.
        givenRecord([](AppManager& a) {
            a.welcome_shown() = 1;
            a.review_step() = -1;
            a.last_cat() = -1;
            a.cur_place() = 1;
        });
    }
    CSceneMain* room() const { return dynamic_cast<CSceneMain*>(screen()); }
    CLayerSmall* panel() const {
        return room() ? dynamic_cast<CLayerSmall*>(room()->getChildByTag(CSceneMain::kTagPurchasePopup)) : nullptr;
    }
};

TEST_F(CLayerSmallTest, ThePanelOpensWithItsPlaceAndBecomesReadyAfterItsAnimation) {
    start("CSceneMain");
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->place, 1);
    EXPECT_EQ(panel()->state, CLayerSmall::kStateOpening);
    const TouchButton& buy = panel()->menu.buttons[CLayerSmall::kButtonBuy];
    EXPECT_EQ(panel()->menu.button_count, 1);
    EXPECT_EQ(buy.x_min, 178);
    EXPECT_EQ(buy.x_max, 362);
    EXPECT_EQ(buy.y_min, 367);
    EXPECT_EQ(buy.y_max, 455);
    frames(47);
    EXPECT_EQ(panel()->state, CLayerSmall::kStateOpening);
    frames(2);
    EXPECT_EQ(panel()->state, CLayerSmall::kStateReady);
}

TEST_F(CLayerSmallTest, TheBackKeyIsTakenWhileReadyAndReachesTheRoomWhileOpening) {
    start("CSceneMain");
    wait(0.6);  // the room is ready, the panel still opening
    back();
    json d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateQuitPopup) << "the room offers to quit";
    back();  // the quit popup is still opening: nothing
    wait(0.8);
    back();  // it closes with "stay"
    wait(0.4);
    ASSERT_EQ(room()->state, CSceneMain::kStateReady);
    ASSERT_EQ(panel()->state, CLayerSmall::kStateReady);
    dump();
    back();
    d = dump();
    EXPECT_EQ(d["state"], CSceneMain::kStateReady) << "the ready panel takes the key";
    EXPECT_EQ(d["popups"].size(), 1u);
    EXPECT_EQ(d["sounds"], json::array());
}

TEST_F(CLayerSmallTest, WhileThePurchaseGoesThroughTheBackKeyAndEveryTouchAreThePanels) {
    // The back key opened the quit question under the purchase; its result then made
    // the room ready beneath it and "종료" no longer ended the game.
    givenRecord([](AppManager& a) {
        a.welcome_shown() = 1;
        a.review_step() = -1;
        a.last_cat() = -1;
        a.cur_place() = 1;
        a.coin() = 1000;
        a.cat_level(13) = 0;
        for (int cat = 0; cat < 10; ++cat) a.cat_level(cat) = 1;
    });
    start("CSceneMain");
    wait(1.0);
    dump();
    tapButton(CLayerSmall::kButtonBuy);
    ASSERT_EQ(panel()->state, CLayerSmall::kStateBuying);
    back();
    tap(436, 48);   // the book button
    tap(270, 252);  // the quest bubble
    json d = dump();
    EXPECT_EQ(d["popups"].size(), 1u) << d["popups"];
    EXPECT_EQ(room()->next, -1) << "the book is not on its way";
    wait(0.5);
    d = dump();
    EXPECT_EQ(d["record"]["place_open"][1], 1) << "the confirmed purchase went through";
    EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    EXPECT_EQ(d["popups"], json::array());
    back();
    EXPECT_EQ(room()->state, CSceneMain::kStateQuitPopup) << "the back key offers to quit again";
}

TEST_F(CLayerSmallTest, TouchesBesideTheButtonGoOnToTheRoom) {
    start("CSceneMain");
    wait(1.0);
    dump();
    tap(436, 48);  // the book button under nothing
    EXPECT_EQ(room()->next, CSceneMain::kNextBook);
    EXPECT_EQ(panel()->menu.pressed_button, -1);
}

TEST_F(CLayerSmallTest, APlaceSwitchRemovesThePanelWithoutAResult) {
    start("CSceneMain");
    wait(1.0);
    tap(64, 160);  // the room's left arrow, beside the panel
    json d = dump();
    EXPECT_EQ(d["popups"], json::array());
    EXPECT_EQ(d["state"], CSceneMain::kStateReady);
    EXPECT_EQ(d["record"]["place_open"][1], 0);
    tapButton(CSceneMain::kButtonRightArrow);  // and back: a new panel, opening again
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->state, CLayerSmall::kStateOpening);
}

}  // namespace
