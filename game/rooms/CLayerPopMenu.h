#pragma once
// The general popup: a darkened screen with a framed panel that opens with an
// elastic zoom, shows a message (often with a cat), offers one or two buttons and
// hands the chosen result to the layer that opened it. The opener sets
// popup_type (the kind), popup_value and popup_cat in AppManager first.
#include <array>
#include <cstdint>
#include <optional>

#include "game/core/CZuLayer.h"

namespace engine {
class Sprite;
}

class CLayerPopMenu : public CZuLayer {
public:
    // --- States -------------------------------------------------------------
    static constexpr int32_t kStateOpening = 0;
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateClosing = 2;
    static constexpr int32_t kStateClosed = 3;
    static constexpr int32_t kStateVideo = 10;  // waiting for the video result (coins short only)

    // --- Kinds --------------------------------------------------------------
    static constexpr int32_t kKindWelcome = 0;
    static constexpr int32_t kKindCoinsShort = 1;
    static constexpr int32_t kKindHint = 2;
    static constexpr int32_t kKindPass = 3;
    static constexpr int32_t kKindReview = 4;
    static constexpr int32_t kKindThanks = 5;
    static constexpr int32_t kKindQuit = 6;
    static constexpr int32_t kKindGiveUp = 7;
    static constexpr int32_t kKindQuest = 8;
    static constexpr int32_t kKindQuestComplete = 9;
    static constexpr int32_t kKindCount = 10;

    // --- Layouts --------------------------------------------------------------
    static constexpr int32_t kLayoutHomeCat = 0;  // medium panel, the home cat idle
    static constexpr int32_t kLayoutPrice = 1;     // medium panel, the searched cat, price plate, close button
    static constexpr int32_t kLayoutSearched = 2;  // medium panel, the searched cat
    static constexpr int32_t kLayoutQuest = 3;     // the quest panel
    static constexpr int32_t kLayoutSmall = 4;     // small panel (the review request adds its stars)

    // --- Tags -----------------------------------------------------------------
    static constexpr int kTagStamp = 100;  // the quest-complete stamp on the panel

    // --- Results ----------------------------------------------------------------
    static constexpr int32_t kResultFirst = 0;      // the first button (of two, or the only one)
    static constexpr int32_t kResultSecond = 1;     // the second button; coins short: "no"
    static constexpr int32_t kResultBack = 8;        // back key, "later", five stars after the store page
    static constexpr int32_t kResultQuit = 9;
    static constexpr int32_t kResultVideoDone = 10;  // coins short: the video was watched

    // One row per kind: message, text y, font size, first and second button
    // pictures (-1 none), layout.
    struct LayoutRow {
        int32_t message;
        int32_t text_y;
        int32_t size;
        int32_t first_button;
        int32_t second_button;
        int32_t layout;
    };
    static constexpr std::array<LayoutRow, kKindCount> popup_layout = {{
        {0, 206, 24, 0, -1, kLayoutHomeCat},  // 0 welcome
        {1, 236, 24, 3, -1, kLayoutPrice},     // 1 coins short
        {2, 236, 24, 1, -1, kLayoutPrice},     // 2 hint
        {3, 236, 24, 2, -1, kLayoutPrice},     // 3 pass
        {4, 206, 24, -1, -1, kLayoutSmall},    // 4 review request
        {5, 206, 24, 0, -1, kLayoutSmall},     // 5 thank-you
        {6, 204, 24, 5, 9, kLayoutSmall},      // 6 quit
        {7, 194, 24, 5, 12, kLayoutSearched},  // 7 give up
        {8, 200, 24, -1, -1, kLayoutQuest},    // 8 quest
        {8, 200, 24, -1, -1, kLayoutQuest},    // 9 quest complete
    }};
    // The game's message table, by the message column.
    static const char* messageText(int message);

    // The one way a screen opens the general popup: popup_type := `kind`, and
    // popup_value and popup_cat only when given (the kinds that show a price, a
    // quest or a cat read them), then the popup over `opener` under `tag`. Null
    // when it could not be made.
    static CLayerPopMenu* open(CZuLayer* opener, int tag, int kind, std::optional<int> value = std::nullopt,
                               std::optional<int> cat = std::nullopt);

    const char* className() const override { return "CLayerPopMenu"; }
    int popupKind() const override { return kind; }
    void describeMembers(MemberWriter& out) const override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void Move_Next() override;
    void onSendIntValue(int value) override;

    void openDone();
    void start_ani();
    void make_draw_text(engine::Node* panel, int text_kind);
    void make_draw_cat(engine::Node* panel, int cat_layout);
    void init_sprite_pop();
    void init_sprite_pop_small();
    void init_sprite_pop_quest();
    void selectAction(int index);
    void selectReview(int index);
    void Move_Review();
    void make_toast_quest();

    // --- Members --------------------------------------------------------------
    engine::Sprite* popup_node = nullptr;
    S_SELECT_MENU menu{};
    int32_t kind = 0;
    int32_t value = 0;

protected:
    void onBack() override;
    // The quest-complete popup leaves the back key to whoever wants it.
    bool takesBackKey() const override { return kind != kKindQuestComplete; }

private:
    const LayoutRow& row() const { return popup_layout[static_cast<size_t>(kind)]; }
    // next := result, closing, and the popup goes 0.3 s later.
    void closeWith(int result);
    // The filled stars of a rating, fading in one after another.
    void selectReviewStars(int stars);
};
