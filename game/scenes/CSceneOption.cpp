/*
 * Builds the options screen and turns each button into a changed setting, a platform page, the
 * cloud popup or the way back. A switch changes its value through the reference `app` returns,
 * then _update_option() redraws the picture from that value and saves. `state` decides what
 * happens to a value from the platform: it goes on to the popup while that is open and is dropped
 * otherwise. Closing the popup makes the screen ready again.
 */
#include "game/scenes/CSceneOption.h"

#include <array>

#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/SoundTable.h"
#include "game/scenes/CLayerSnap.h"
#include "game/ui/CDraw.h"

namespace {
constexpr int kTitleOptions = 3;
constexpr int kTagTitleBack = 1001;  // the title bar's back button

// Seven rows from the top: row i has its base line at 798 - 92 i, its centre 40 above.
constexpr int kRowCount = 7;
// Row 0 is centred at 838, row 3 at 798 - 276 + 40 = 562, row 6 at 286. The touch areas in
// kButtons and the height of the cloud buttons repeat these results as plain numbers, so a new
// spacing has to be carried over there.
constexpr int rowCentre(int i) { return 798 - 92 * i + 40; }

// The switches: on and off pictures of "set.png".
constexpr engine::Rect kSwitchOn(312, 0, 172, 68);
constexpr engine::Rect kSwitchOff(312, 68, 172, 68);
constexpr int kSwitchX = 430;

// Row 3's two small buttons.
constexpr engine::Rect kCloudSaveRect(312, 136, 120, 68);
constexpr engine::Rect kCloudLoadRect(312, 204, 120, 68);

// Each row gives left, right, bottom and top. The order must match both the kButton constants and
// the node list passed to addButtons(). The music switch, for example, spans 798 to 878 around its
// centre at 838.
constexpr ButtonRow kButtons[] = {
    {0, 80, 880, 960},     // 0 back
    {340, 520, 798, 878},  // 1 music switch
    {340, 520, 706, 786},  // 2 effects switch
    {340, 520, 614, 694},  // 3 notification switch
    {276, 396, 522, 602},  // 4 cloud save
    {396, 516, 522, 602},  // 5 cloud load
    {20, 520, 424, 516},   // 6 store page
    {20, 520, 332, 424},   // 7 more applications
    {20, 520, 240, 332},   // 8 privacy policy
};

constexpr float kBackAfter = 0.3f;
constexpr int kMusic = 0;

// Handed over in app->popup_type; the values equal CLayerSnap::kPageAskSave and
// CLayerSnap::kPageAskLoad.
constexpr int kCloudSave = 0;
constexpr int kCloudLoad = 1;

}  // namespace

bool CSceneOption::init() {
    if (!CZuLayer::init()) return false;
    clearMenu(menu);
    registerListeners(kTouchButtonsOnly);
    state = kStateBuilding;
    _init_sprite_option();
    proc_normal();
    app->playBGM(kMusic);
    return true;
}

// The labels are 68 high strips in the left 312 of "set.png", in row order, so row i is cut at 68
// * i. Rows 0 to 2 also get a switch, row 3 the two cloud buttons, and in rows 4 to 6 the label
// itself is the button.
void CSceneOption::_init_sprite_option() {
    engine::Texture* set = draw->GetTexture(kMenuDir, "set.png");
    draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "bg_set.jpg"), engine::Rect(0, 0, 540, 960),
                                  engine::Vec2(270, 480), ALIGN_CENTER, true, 1.0f);
    engine::Sprite* bar = app->make_top_title(this, kTitleOptions, true);
    engine::Node* back = bar ? bar->getChildByTag(kTagTitleBack) : nullptr;

    std::array<engine::Node*, kRowCount> labels{};
    std::array<engine::Node*, 3> switches{};
    for (int i = 0; i < kRowCount; ++i) {
        const auto y = static_cast<float>(rowCentre(i));
        labels[static_cast<size_t>(i)] = draw->createSpriteWithTexture(
            this, set, engine::Rect(0, 68.0f * static_cast<float>(i), 312, 68), engine::Vec2(176, y), ALIGN_CENTER,
            true, 1.0f);
        if (i < 3) {
            // The switch index doubles as its tag, by which _update_option() finds it again.
            engine::Sprite* s =
                draw->createSpriteWithTexture(this, set, kSwitchOn, ALIGN_CENTER, i, -999, true, 1.0f);
            if (s) s->setPosition(kSwitchX, y);
            switches[static_cast<size_t>(i)] = s;
            // The sprite was created with the "on" picture; this puts the stored setting on it.
            // Nothing has changed yet, so nothing is saved.
            _update_option(i, false);
        }
    }
    // Both cloud buttons sit in the middle of their touch areas: (276 + 396) / 2 = 336 and (396 +
    // 516) / 2 = 456.
    engine::Sprite* save = draw->createSpriteWithTexture(this, set, kCloudSaveRect, engine::Vec2(336, 562),
                                                         ALIGN_CENTER, true, 1.0f);
    engine::Sprite* load = draw->createSpriteWithTexture(this, set, kCloudLoadRect, engine::Vec2(456, 562),
                                                         ALIGN_CENTER, true, 1.0f);
    draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "copyright.png"), engine::Rect(0, 0, 500, 116),
                                  engine::Vec2(0, 0), ALIGN_LEFT, true, 1.0f);

    // labels[3] is left out because row 3 is operated by its two buttons, not by its label.
    addButtons(menu, kButtons,
               {back, switches[0], switches[1], switches[2], save, load, labels[4], labels[5], labels[6]});
}

// Reads the setting back from `app`, so the caller must change the value before calling. An index
// outside 0 to 2 returns before the save.
void CSceneOption::_update_option(int i, bool save) {
    uint8_t value = 0;
    switch (i) {
        case 0: value = app->opt_bgm(); break;
        case 1: value = app->opt_effect(); break;
        case 2: value = app->opt_notify(); break;
        default: return;
    }
    if (auto* s = dynamic_cast<engine::Sprite*>(getChildByTag(i))) s->setTextureRect(value ? kSwitchOn : kSwitchOff);
    if (save) app->Save();
}

void CSceneOption::proc_normal() { state = kStateReady; }

// --- Input ---------------------------------------------------------------------------

bool CSceneOption::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

void CSceneOption::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case kButtonBack:
            next = 0;
            // Set before the delay, so that a platform value arriving in the meantime is dropped
            // by onSendIntValue().
            state = kStateBack;
            draw->delay_and_callfunc(this, kBackAfter, guarded([this] { Move_Next(); }), false, 1.0f);
            break;
        case kButtonMusic:
            if (app->opt_bgm()) {
                app->opt_bgm() = 0;
                app->stopBGM();
            } else {
                app->opt_bgm() = 1;
                app->playBGM(kMusic);
            }
            _update_option(0, true);
            break;
        case kButtonEffect:
            if (app->opt_effect()) {
                app->opt_effect() = 0;
            } else {
                app->opt_effect() = 1;
                // Switching effects on plays one as a sample; the branch that switches them off
                // plays none.
                app->PlayEff(kSoundButton, false);
            }
            _update_option(1, true);
            break;
        case kButtonNotify:
            app->opt_notify() = app->opt_notify() ? 0 : 1;
            _update_option(2, true);
            break;
        case kButtonCloudSave:
            openCloudPopup(kCloudSave);
            break;
        case kButtonCloudLoad:
            openCloudPopup(kCloudLoad);
            break;
        case kButtonStore:
            PPlatformAddon::CallMarketBrowser();
            break;
        case kButtonMore:
            PPlatformAddon::CallMorePage();
            break;
        case kButtonPrivacy:
            PPlatformAddon::CallPrivacy();
            break;
    }
}

// The type is stored first because OpenPopup() is given only the parent and the tag. If the popup
// does not open, `state` is left as it was, and later platform values are not sent to a popup that
// is not there.
void CSceneOption::openCloudPopup(int type) {
    app->popup_type = type;
    if (!OpenPopup<CLayerSnap>(this, kTagCloudPopup)) return;
    state = kStateCloudPopup;
}

// Leaves at once, without the 0.3 s the on-screen back button waits.
void CSceneOption::onBack() {
    app->PlayDefaultButton();
    next = 0;
    state = kStateBack;
    Move_Next();
}

// --- Platform values and the popup -------------------------------------------------------

void CSceneOption::onSendIntValue(int value) {
    switch (state) {
        case kStateCloudPopup:
            forwardToPopup(kTagCloudPopup, value);
            break;
        default:
            // Nothing here waits for the platform but the cloud popup: a stray value
            // in the 0.3 s of leaving must not make the screen ready and open one.
            dropValue(value);
            break;
    }
}

// The value is ignored: whatever the popup reports, the screen becomes ready again and stops
// forwarding platform values.
void CSceneOption::onClosePopupValue(int) { state = kStateReady; }

void CSceneOption::Move_Next() { leaveScreen(kStateLeaving); }
