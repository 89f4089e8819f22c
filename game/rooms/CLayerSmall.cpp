// The place purchase popup: the panel with its message, price and buy button, the
// purchase rule, and closing with the result for the room.
#include "game/rooms/CLayerSmall.h"

#include <cstdio>

#include "engine/action/Action.h"
#include "game/core/AppManager.h"
#include "game/ui/CDraw.h"

namespace {

// The small frame, and picture 4 of the button sheet as its only button.
constexpr int kSmallFrame = 0;
constexpr int kBuyPicture = 4;

// Inside the panel, from its bottom-left corner.
constexpr float kMessageX = 224, kMessageY = 236;
constexpr float kMessageW = 380, kMessageH = 150;
constexpr engine::Rect kPricePlate{184, 176, 184, 88};
constexpr float kPriceX = 234, kPriceY = 170;
// The shine over the buy button: six frames of 184 x 88 in two columns.
constexpr float kShineX = 92, kShineY = 44;

constexpr const char* kShortOfCats = "냥이가 부족하다옹!";
constexpr const char* kShortOfCoins = "동전이 부족하다옹!";

}  // namespace

bool CLayerSmall::init() {
    if (!CZuLayer::init()) return false;
    // The room offers only places it holds; anything else is shown as place 1.
    place = isPlaceIndex(app->popup_value) ? app->popup_value : 1;
    // Cleared before init_sprite_small adds the buy button, which must end up as button 0.
    clearMenu(menu);
    state = kStateOpening;
    registerListeners(kTouchButtonsOnly);
    init_sprite_small();
    // The panel has to exist by now. onProcNormal is the callback that starts the shine and makes
    // the popup ready.
    app->make_open_ani_pop(popup_node, guarded([this] { onProcNormal(); }));
    return true;
}

void CLayerSmall::init_sprite_small() {
    popup_node = app->make_sprite_pop_default(this, kSmallFrame, 0, 0);
    // Without a panel nothing is added and the menu stays empty, a case start_ani allows for.
    if (!popup_node) return;
    const S_PLACE_INFO& info = place_table[static_cast<size_t>(place)];

    char message[160];
    // The arguments follow the order in the sentence: cats needed, place name, particle. The
    // particle is joined to the name without a space, and since its Korean form depends on the
    // word before it, it is stored with the place.
    std::snprintf(message, sizeof message, "냥이 %d마리를 모으면\n%s%s 살 수 있다옹!", info.need_cats, info.name,
                  info.particle);
    if (engine::Label* label = draw->DrawText(popup_node, message, kMessageX, kMessageY, kFont, 24, kBlack,
                                              ALIGN_CENTER)) {
        // The text is centred inside a fixed box, so both lines stay centred on the message point
        // whatever the length of the place name.
        label->setDimensions(kMessageW, kMessageH);
        label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    }

    engine::Sprite* plate = draw->createSpriteWithTexture(popup_node, draw->GetTexture(kMenuDir, "pop_btn.png"),
                                                          kPricePlate, {kPriceX, kPriceY}, ALIGN_CENTER, true, 1.0f);
    if (plate) {
        char price[16];
        std::snprintf(price, sizeof price, "%d", info.price);
        // The label is a child of the plate, so (114, 44) counts from the plate's corner and not
        // from the panel's.
        if (engine::Label* label = draw->DrawText(plate, price, 114, 44, kFont, 36, kBlack, ALIGN_CENTER)) {
            label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        }
    }

    // The -1 means no second button, as in the general popup's layout table.
    app->make_popup_button(popup_node, menu, kBuyPicture, -1, kSmallFrame);
}

void CLayerSmall::onProcNormal() {
    start_ani();
    state = kStateReady;
}

void CLayerSmall::start_ani() {
    // The count is tested before the entry is read, because the menu is empty when the panel could
    // not be made.
    engine::Node* button = menu.button_count > kButtonBuy ? menu.buttons[kButtonBuy].node : nullptr;
    engine::Sprite* shine = draw->makeDefaultSprite(button, kShineX, kShineY, false, -1, -1);
    if (!shine) return;
    shine->setAnchorPoint({0.5f, 0.5f});
    // The shine first appears after one second. Each round ends with a second hidden and the next
    // begins with another, so later shines are two seconds apart, not counting the frames.
    shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0), engine::Show::create(),
        draw->eff_make_animate(draw->GetTexture(kMenuDir, "eff_shine2.png"), 6, 184, 88, 2, 1, 0.1f, 0, 0),
        engine::Hide::create(), engine::DelayTime::create(1.0))));
}

// Tells whether the place may be bought and shows the reason if not. No coins are taken here. Cats
// are tested first, so a player short of both sees the cat message. Exact amounts pass: 500 coins
// are enough for a price of 500.
bool CLayerSmall::isBuyable() {
    const S_PLACE_INFO& info = place_table[static_cast<size_t>(place)];
    // The -1 stands where the quest popup passes a place index, so the count is not tied to the
    // place on sale.
    if (app->get_cat_count(-1) < info.need_cats) {
        app->showImgToast(this, kShortOfCats, 260, 1.6f, 0);
        return false;
    }
    if (app->coin() < info.price) {
        app->showImgToast(this, kShortOfCoins, 260, 1.6f, 0);
        return false;
    }
    return true;
}

// While the purchase goes through, nothing under the panel may start: every touch
// is the popup's, and so is the back key, which would open the quit question under
// a result that then makes the room ready twice.
bool CLayerSmall::onTouchBegan(engine::Touch* touch) {
    if (state == kStateBuying) return true;
    return menuTouchBegan(menu, touch);
}

void CLayerSmall::onKeyReleased(engine::KeyCode code, engine::KeyEvent* event) {
    if (code == engine::KeyCode::Back && state == kStateBuying) {
        if (event) event->stopPropagation();
        return;
    }
    CZuLayer::onKeyReleased(code, event);
}

void CLayerSmall::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case kButtonBuy:
            // A refusal leaves state and next untouched, so the popup stays open and the button
            // can be tried again.
            if (!isBuyable()) break;
            state = kStateBuying;
            // The result is set before the delayed Move_Next closes the popup 0.3 s later.
            next = kResultBought;
            draw->delay_and_callfunc(this, 0.3f, guarded([this] { Move_Next(); }), false, 1.0f);
            break;
        default:
            break;
    }
}

void CLayerSmall::Move_Next() { closePopup(kStateClosed); }

void CLayerSmall::describeMembers(MemberWriter& out) const { out.add("place", place); }
