// The title bar, the coin box and the hidden widget button of the rooms.
#include <array>
#include <cstdio>

#include "engine/scene/Label.h"
#include "game/core/AppManager.h"
#include "game/ui/CDraw.h"

namespace {

constexpr int kTagCoinNumber = 1000;
// Both parts are children of the bar, so look these tags up on the bar and not on the screen.
constexpr int kTagTitleBack = 1001;
constexpr int kTagTitleText = 1002;

// The position in this list is the title number callers pass to make_top_title, so new titles
// belong at the end.
constexpr std::array<const char*, 5> kTitles = {"냥이 탐색", "냥이 초대!", "냥이 도감", "설정", "목표 달성"};

}  // namespace

engine::Sprite* AppManager::make_top_title(engine::Node* parent, int title, bool back) {
    CDraw* draw = CDraw::GetInstance();
    engine::Texture* box = draw->GetTexture(kMenuDir, "info_box.png");
    engine::Sprite* bar = draw->createSpriteWithTexture(parent, box, engine::Rect(0, 0, 540, 56),
                                                        engine::Vec2(270, 934), ALIGN_CENTER, true, 1.0f);
    if (!bar) return nullptr;
    // A number outside the list is allowed and gives a bar without text.
    if (title >= 0 && title < static_cast<int>(kTitles.size())) {
        engine::Label* text =
            draw->DrawText(bar, kTitles[static_cast<size_t>(title)], 270, 28, kFont, 32, kWhite, ALIGN_CENTER);
        if (text) text->setTag(kTagTitleText);
    }
    if (back) {
        // Placed in the bar's space: the bar's lower left corner is at (0, 906), so (34, 28) is
        // (34, 934) on the screen. Only the picture is made here; the touch area has to be
        // registered elsewhere.
        engine::Sprite* button = draw->createSpriteWithTexture(bar, box, engine::Rect(0, 176, 80, 80),
                                                               engine::Vec2(34, 28), ALIGN_CENTER, true, 1.0f);
        if (button) button->setTag(kTagTitleBack);
    }
    return bar;
}

engine::Sprite* AppManager::make_coin_box(engine::Node* parent, int x, int y, int coins) {
    CDraw* draw = CDraw::GetInstance();
    engine::Sprite* box = draw->createSpriteWithTexture(
        parent, draw->GetTexture(kMenuDir, "info_box.png"), engine::Rect(160, 124, 160, 52),
        engine::Vec2(static_cast<float>(x), static_cast<float>(y)), ALIGN_CENTER, true, 1.0f);
    if (!box) return nullptr;
    // Created empty and filled by update_coin_box, so the first number and later ones go through
    // the same code.
    engine::Label* number = draw->DrawText(box, "", 100, 26, kFont, 20, kWhite, ALIGN_CENTER);
    if (number) number->setTag(kTagCoinNumber);
    update_coin_box(box, coins);
    // At scale 0.3 the 156-point picture is about 47 points wide and fits the box's height of 52.
    draw->createSpriteWithTexture(box, draw->GetTexture(kMenuDir, "mark.png"), engine::Rect(312, 0, 156, 156),
                                  engine::Vec2(22, 26), ALIGN_CENTER, true, 0.3f);
    return box;
}

// Finds the number by its tag, so the box itself is all a caller has to keep. A negative amount
// means the player's current coins, and a box without its label is left alone.
void AppManager::update_coin_box(engine::Node* box, int coins) {
    if (!box) return;
    auto* number = dynamic_cast<engine::Label*>(box->getChildByTag(kTagCoinNumber));
    if (!number) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", coins < 0 ? coin() : coins);
    number->setString(text);
}

// The sprite starts hidden. An action with a Show step, such as the one set_delay_and_move_widget
// runs, brings it into view.
engine::Sprite* AppManager::make_widget_button(engine::Node* parent, int x, int y) {
    CDraw* draw = CDraw::GetInstance();
    return draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, "menu_object.png"),
                                         engine::Rect(0, 420, 120, 80),
                                         engine::Vec2(static_cast<float>(x), static_cast<float>(y)), ALIGN_CENTER,
                                         false, 1.0f);
}
