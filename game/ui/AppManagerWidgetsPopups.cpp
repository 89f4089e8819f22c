// Popup frames and their buttons. The frame table gives each popup type its
// picture, size, screen centre, where its buttons sit inside it and its screen
// corner, so a button's touch area is its picture in screen points.
#include <array>

#include "engine/action/Action.h"
#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/ScreenKit.h"
#include "game/ui/CDraw.h"

namespace {

struct PopupFrame {
    const char* picture;
    int width;
    int height;
    int centre_x;
    int centre_y;
    // The button positions are centres measured from the popup's lower left corner, not from the
    // screen's.
    int one_button_x;
    int two_button_first_x;
    int button_y;
    // Left and bottom follow from the centre and the size: for the small popup 270 - 448 / 2 = 46
    // and 476 - 306 / 2 = 323. Update them whenever either changes, or the touch areas drift from
    // the pictures.
    int left;
    int bottom;
};

// The row number is the popup type that callers pass.
constexpr std::array<PopupFrame, 2> kPopupFrames = {{
    // picture, width, height, centre x, centre y, one-button x, two-button first x, button y, left, bottom
    {"s_pop_back.png", 448, 306, 270, 476, 224, 128, 88, 46, 323},  // 0 small
    {"m_pop_back.png", 468, 400, 270, 522, 234, 128, 90, 36, 322},  // 1 medium
}};

constexpr int kButtonWidth = 184;
constexpr int kButtonHeight = 88;
constexpr int kButtonColumns = 5;
// With buttons 184 wide this leaves a gap of 8 between the two.
constexpr int kSecondButtonStep = 192;

// Gives null for an unknown type, which makes both public callers return without drawing anything.
const PopupFrame* frameOf(int type) {
    return type >= 0 && type < static_cast<int>(kPopupFrames.size()) ? &kPopupFrames[static_cast<size_t>(type)]
                                                                     : nullptr;
}

}  // namespace

engine::Sprite* AppManager::make_sprite_pop_default(engine::Node* parent, int type, int offset_x, int offset_y) {
    const PopupFrame* frame = frameOf(type);
    if (!frame) return nullptr;
    CDraw* draw = CDraw::GetInstance();
    return draw->createSpriteWithTexture(
        parent, draw->GetTexture(kMenuDir, frame->picture),
        engine::Rect(0, 0, static_cast<float>(frame->width), static_cast<float>(frame->height)),
        engine::Vec2(static_cast<float>(frame->centre_x + offset_x), static_cast<float>(frame->centre_y + offset_y)),
        ALIGN_CENTER, true, 1.0f);
}

// Grows the popup from nothing in 0.8 s and then runs the callback. With a null sprite the
// callback isn't run at all, so don't rely on it for work that must happen.
void AppManager::make_open_ani_pop(engine::Sprite* sprite, std::function<void()> callback) {
    if (!sprite) return;
    sprite->setScale(0.0f);
    sprite->runAction(engine::Sequence::create(engine::EaseElasticOut::create(engine::ScaleTo::create(0.8, 1.0f), 1.0),
                                               engine::CallFunc::create(Guarded(sprite, std::move(callback)))));
}

engine::Sprite* AppManager::make_default_button(engine::Node* parent, int kind, int x, int y) {
    CDraw* draw = CDraw::GetInstance();
    // The buttons lie five a row: kind 7 is in column 2 of row 1, so its cut starts at (368, 88).
    const engine::Rect rect(static_cast<float>(kind % kButtonColumns * kButtonWidth),
                            static_cast<float>(kind / kButtonColumns * kButtonHeight), kButtonWidth, kButtonHeight);
    return draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, "pop_btn.png"), rect,
                                         engine::Vec2(static_cast<float>(x), static_cast<float>(y)), ALIGN_CENTER,
                                         true, 1.0f);
}

// Draws one or two buttons and appends their touch areas to the table. A negative first makes
// nothing, and a negative second makes a single centred button. The first goes in before the
// second, so their indexes follow whatever the table already held.
void AppManager::make_popup_button(engine::Node* parent, S_SELECT_MENU& table, int first, int second, int type) {
    if (first < 0) return;
    const PopupFrame* frame = frameOf(type);
    if (!frame) return;
    const int kinds[2] = {first, second};
    const int count = second < 0 ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        const int x = count == 1 ? frame->one_button_x : frame->two_button_first_x + i * kSecondButtonStep;
        engine::Sprite* button = make_default_button(parent, kinds[i], x, frame->button_y);
        // The table holds 20; a popup never makes more than two at a time.
        if (table.button_count < 0 || table.button_count >= 20) continue;
        // The picture is placed inside the popup but touches come in screen points, so the popup's
        // corner is added. A single button on the small popup covers x from 46 + 224 - 92 = 178 to
        // 362 and y from 323 + 88 - 44 = 367 to 455.
        const int x_min = frame->left + x - kButtonWidth / 2;
        table.buttons[table.button_count++] = {button,
                                               x_min,
                                               x_min + kButtonWidth,
                                               frame->bottom + frame->button_y - kButtonHeight / 2,
                                               frame->bottom + frame->button_y + kButtonHeight / 2,
                                               0,
                                               1.0f,
                                               0.9f};
    }
}
