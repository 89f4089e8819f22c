#pragma once
// The cat book: the 20 cats of one place in a scrolling list, owned ones with
// their picture, name, level and how often they drop coins, the others as
// shadows; arrows to the other places the player can reach, back to the room.
#include <cstdint>

#include "game/core/CZuLayer.h"

namespace engine {
class ScrollView;
}

class CSceneBook : public CZuLayer {
public:
    // States.
    static constexpr int kStateBuilding = 0;
    static constexpr int kStateReady = 1;
    static constexpr int kStateLeaving = 2;

    // `next`: back to the main room.
    static constexpr int kNextMain = 2;

    // Node tags.
    static constexpr int kTagBackground = 0;
    static constexpr int kTagCover = 1;
    static constexpr int kTagScrollView = 2;
    static constexpr int kTagLeftArrow = 4;
    static constexpr int kTagRightArrow = 5;
    static constexpr int kTagNamePlate = 6;
    static constexpr int kTagPlaceName = 7;
    // The title bar's back button and the two parts of the place cover.
    static constexpr int kTagTitleBack = 1001;
    static constexpr int kTagCoverTop = 0;
    static constexpr int kTagCoverBottom = 1;

    // Buttons.
    static constexpr int kButtonLeftArrow = 0;
    static constexpr int kButtonRightArrow = 1;
    static constexpr int kButtonBack = 2;
    static constexpr ButtonRow kButtons[] = {
        {44, 144, 792, 892},   // 0 left arrow, past the first place
        {396, 496, 792, 892},  // 1 right arrow, before the last reachable place
        {0, 80, 880, 960},     // 2 the title bar's back button
    };

    static constexpr const char* kClassName = "CSceneBook";
    const char* className() const override { return kClassName; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;
    void describeMembers(MemberWriter& out) const override;

    void _init_var();
    void _init_sprite_book();
    void make_list(int place);
    void _update_navi(int place);
    void _update_place(bool forward);

    S_SELECT_MENU menu{};
    engine::Node* list_layer = nullptr;
    int32_t book_place = 0;
    int32_t place_count = 1;

protected:
    void onBack() override;

private:
    engine::ScrollView* scrollView() const;
};
