#pragma once
// The main room: one place at a time with every cat the player owns in it, the
// coin balloons, the place arrows and purchase, the bars and the way on to the
// search, the book, the options and the quest reward.
//
// The rules (creation, entry sequence, cats, balloons, places) are in
// CSceneMain.cpp, the bars and buttons in CSceneMainLayout.cpp, touches, popups,
// platform values and leaving in CSceneMainControls.cpp.
#include <cstdint>
#include <string>

#include "game/core/CZuLayer.h"

class CSceneMain : public CZuLayer {
public:
    // States.
    static constexpr int kStateBuilding = 0;
    static constexpr int kStateReady = 1;
    static constexpr int kStateLeaving = 2;
    static constexpr int kStateQuitPopup = 11;
    static constexpr int kStateWelcomePopup = 12;
    static constexpr int kStateReviewPopup = 13;
    static constexpr int kStateThanksPopup = 14;
    static constexpr int kStateSharing = 15;
    static constexpr int kStatePlaceBought = 17;
    static constexpr int kStateQuestPopup = 18;
    static constexpr int kStateQuestCompletePopup = 19;

    // `next` when leaving.
    static constexpr int kNextSearch = 2;
    static constexpr int kNextBook = 4;
    static constexpr int kNextOption = 5;
    static constexpr int kNextReward = 15;

    // Node tags.
    static constexpr int kTagRoom = 0;
    static constexpr int kTagCover = 1;
    static constexpr int kTagTopBar = 2;
    static constexpr int kTagPlaceName = 3;
    static constexpr int kTagCountPlate = 4;
    static constexpr int kTagCount = 5;
    static constexpr int kTagCoinBox = 6;
    static constexpr int kTagBottomBar = 7;
    static constexpr int kTagArrivingCat = 8;
    static constexpr int kTagLeftArrow = 9;
    static constexpr int kTagRightArrow = 10;
    static constexpr int kTagMainButton = 11;
    static constexpr int kTagPlayContainer = 12;
    static constexpr int kTagPlaySprite = 13;
    static constexpr int kTagLockedButton = 14;
    static constexpr int kTagQuestBubble = 15;
    static constexpr int kTagQuestCat = 16;
    static constexpr int kTagQuestText = 17;
    static constexpr int kTagQuestNew = 18;
    static constexpr int kTagBadgeFirst = 19;  // 19-22: 10, 30, 50, 70 cats
    static constexpr int kTagBookButton = 23;
    static constexpr int kTagOptionButton = 24;
    static constexpr int kTagShareButton = 25;
    static constexpr int kTagQuitPopup = 26;
    static constexpr int kTagWelcomePopup = 27;
    static constexpr int kTagReviewPopup = 28;
    static constexpr int kTagThanksPopup = 29;
    static constexpr int kTagPurchasePopup = 30;
    static constexpr int kTagQuestPopup = 31;
    static constexpr int kTagQuestCompletePopup = 32;
    static constexpr int kTagBalloon = 1000;
    static constexpr int kTagCatFirst = 10000;  // + cat

    // Buttons, in registration order.
    static constexpr int kButtonLeftArrow = 0;
    static constexpr int kButtonRightArrow = 1;
    static constexpr int kButtonMain = 2;
    static constexpr int kButtonQuestBubble = 3;
    static constexpr int kButtonBook = 4;
    static constexpr int kButtonOption = 5;
    static constexpr int kButtonShare = 6;
    static constexpr int kButtonRoom = 7;
    static constexpr ButtonRow kButtons[] = {
        {14, 114, 110, 210},   // 0 left arrow
        {426, 526, 110, 210},  // 1 right arrow
        {120, 420, 100, 240},  // 2 main button, while the shown place is bought
        {160, 380, 208, 296},  // 3 quest bubble, while it shows a quest of the shown place
        {346, 446, -2, 98},    // 4 book
        {426, 526, -2, 98},    // 5 options
        {452, 572, 246, 326},  // 6 share, while enabled
        {0, 540, 200, 900},    // 7 the room, where a cat's spot holds the point
    };

    // Popup requests of openPopUp.
    static constexpr int kPopQuit = 9;
    static constexpr int kPopWelcome = 10;
    static constexpr int kPopReview = 11;
    static constexpr int kPopThanks = 12;
    static constexpr int kPopPurchase = 13;
    static constexpr int kPopQuestComplete = 14;

    static constexpr const char* kClassName = "CSceneMain";
    const char* className() const override { return kClassName; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;
    void onSendIntValue(int value) override;
    void onClosePopupValue(int result) override;
    void describeMembers(MemberWriter& out) const override;

    // The room (CSceneMain.cpp).
    void Init_Var();
    void Init_sprite_main();
    void make_cat_place(int place);
    engine::Node* make_ani_room_cat(engine::Node* room, int cat);
    engine::Node* make_ani_new_cat(engine::Node* room, int cat);
    void proc_start_welcome();
    void proc_game_review();
    void _start_ani();
    float start_ani_new_cat(int cat);
    void onNewCatMove();
    void proc_normal();
    void proc_chk_quest();
    void proc_cat_coin_check();
    void makAniBallon(int cat);
    int _get_cat_coin(int x, int y) const;
    void selAniBallon(int cat);
    void make_coin_move(int cat);
    void onCoinMove();
    void make_ani_quest_cat(int cat);
    void onQuestAction(engine::Node* actor, int cat);
    void change_place_cursor(int right);
    void change_place();
    // Once the room has stood still a moment, the places either side are decoded
    // ahead, so the arrow's switch does not decode twenty sheets in one frame.
    void prefetch_neighbour_places();
    void open_place();

    // Bars, arrows, main button, quest bubble, share (CSceneMainLayout.cpp).
    void make_top_bar();
    void update_top_bar(int place);
    void make_bottom_bar();
    void make_main_button();
    void update_main_button(int place);
    void update_arrow(int place);
    void proc_main_button_ani();
    void onMainButtonDone();
    void onMainButtonShineDone();
    void _set_share_button(bool on);

    // Touches, popups, platform values (CSceneMainControls.cpp).
    void afterCaptured(bool ok, const std::string& path);
    void onEndShare();
    void open_quest_pop();
    void openPopUp(int type, int arg);

    S_SELECT_MENU menu{};
    int32_t show_place = 0;
    int32_t arriving_cat = -1;
    int32_t touched_cat = -1;
    int32_t max_place = 1;
    int32_t quest_index = -1;
    bool share_enabled = false;

protected:
    void onBack() override;

private:
    // Buttons whose condition does not hold now (bits by index), before the room test.
    int unavailableButtons() const;
};
