/*
 * Builds the title picture at once and brings in its buttons and the platform services half a
 * second later. init draws the sprites and schedules proc_cross, which fills the menu and then
 * hands over to proc_normal. Menu slots are identified by position, so the banner's slot has to go
 * in before the start area. title_shown and cross_id live in the shared app object, not in the
 * scene, so they outlast one visit to the title. A release on the start area schedules Move_Next,
 * which leaves the screen.
 */
#include "game/scenes/CSceneStart.h"

#include <cstdio>

#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/PPlatformAddon.h"
#include "game/ui/CDraw.h"

namespace {

// Button 1, the start area: everything above the bottom strip.
constexpr ButtonRow kStartArea = {0, 540, 150, 960, 0, 1.0f, 0.9f};
// Button 0 with a banner: the banner where it comes to rest.
constexpr ButtonRow kCrossArea = {320, 520, 16, 216, 0, 1.0f, 0.9f};

// The menu holds no button until this delay has passed, because proc_cross is what adds them.
constexpr float kCrossAfter = 0.5f;
constexpr float kMoveNextAfter = 0.3f;

constexpr int kMarkNew = 0;
constexpr int kVersionText = 3;  // the fourth application text

constexpr int kMusic = 0;
constexpr int kMusicSecond = 9;
constexpr int kMusicThird = 3;

// The banner sheet: 20 frames of 200 x 176, five a row, 0.2 s each.
constexpr int kBannerFrames = 20;
// At five a row the 20 frames fill four rows, a region of 1000 x 704 in the sheet.
constexpr int kBannerW = 200;
constexpr int kBannerH = 176;
constexpr int kBannerColumns = 5;
constexpr float kBannerFrameDelay = 0.2f;

}  // namespace

bool CSceneStart::init() {
    if (!CZuLayer::init()) return false;
    Init_Var();
    clearMenu(menu);
    registerListeners(kTouchButtonsOnly);
    state = kStateBuilding;
    Init_sprite_start();
    // The room the title leads to, decoded while the player looks at the title, so
    // its first frame finds its cats ready.
    app->prefetch_room(app->curPlaceIndex());
    // The sound rules decide whether either starts a track.
    app->playBGM(kMusic);
    app->playBGM(kMusicSecond);
    draw->delay_and_callfunc(this, kCrossAfter, guarded([this] { proc_cross(); }), false, 1.0f);
    return true;
}

// The title keeps nothing of its own.
void CSceneStart::Init_Var() {}

void CSceneStart::Init_sprite_start() {
    engine::Texture* title_sheet = draw->GetTexture(kMenuDir, "title.png");

    draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "bg_place0.jpg"), engine::Rect(0, 0, 540, 960),
                                  engine::Vec2(270, 480), ALIGN_CENTER, true, 1.0f);

    if (engine::Sprite* title = draw->createSpriteWithTexture(this, title_sheet, engine::Rect(0, 0, 400, 280),
                                                              engine::Vec2(270, 860), ALIGN_CENTER, true, 1.0f)) {
        // Spawn runs both actions together: within one second the title drops 96 points, from 860
        // to 764, while it fades in from nothing.
        title->setOpacity(0);
        title->runAction(engine::Spawn::create(
            engine::EaseOut::create(engine::MoveTo::create(1.0, engine::Vec2(270, 764)), 2.0),
            engine::FadeTo::create(1.0, 255)));
    }

    if (engine::Sprite* cat = app->make_cat_ani(this, kHomeCat, 270, 482, false)) {
        cat->setScale(0.5f);
        // The mark is a child of the cat, so its position is in the cat's space and it shrinks
        // with the cat's 0.5 scale: 184 x 44 shows as 92 x 22.
        if (app->last_cat() == kHomeCat) app->make_cat_mark(cat, 90, -2, kMarkNew, true);
    }

    // The tag lets proc_cross find this picture later. This overload takes no position, hence the
    // setPosition below.
    if (engine::Sprite* start = draw->createSpriteWithTexture(this, title_sheet, engine::Rect(0, 280, 400, 64),
                                                              ALIGN_CENTER, kTagStartPicture, -999, true, 0.9f)) {
        start->setPosition(270, 406);
        // Each round ends at 0.9, the scale the sprite was created with, so the two-second pulse
        // repeats without a jump.
        start->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(1.0, 1.0f), engine::ScaleTo::create(1.0, 0.9f))));
    }

    draw->DrawText(this, app->app_info.text[kVersionText].c_str(), 270, 22, kFont, 18, kBlack, ALIGN_CENTER);
}

// Both branches add one slot for button 0, be it a banner or an empty one, before the start area
// is added. A new path through here must do the same, or kButtonStart no longer matches its slot.
void CSceneStart::proc_cross() {
    if (app->title_shown) {
        // Keeps the start area at index 1.
        addEmptyButton(menu);
    } else {
        app->title_shown = true;
        PPlatformAddon::CallNotice();
        _make_cross_banner();
    }
    app->playBGM(kMusicThird);
    // The touch area is much larger than the prompt picture passed with it, so a touch far from
    // the prompt starts the game too. It overlaps the banner's area where y runs from 150 to 216.
    addButtons(menu, {&kStartArea, 1}, {getChildByTag(kTagStartPicture)});
    proc_normal();
}

void CSceneStart::_make_cross_banner() {
    // Kept in the app because onTouchEnded needs it again when the banner is tapped. A negative id
    // means there is no banner to show.
    app->cross_id = PPlatformAddon::GetCrossID();
    if (app->cross_id < 0) {
        addEmptyButton(menu);
        return;
    }
    engine::Sprite* banner = draw->makeDefaultSprite(this, 620, 116, true, kTagCrossBanner, -1);
    if (!banner) {
        addEmptyButton(menu);
        return;
    }
    banner->setRotation(-10.0f);
    // Slides in from x 620, beyond the 540-wide screen, to the centre of kCrossArea: 420 is midway
    // between 320 and 520, and 116 between 16 and 216.
    banner->runAction(engine::EaseOut::create(engine::MoveTo::create(0.5, engine::Vec2(420, 116)), 3.0));

    char name[32];
    std::snprintf(name, sizeof name, "cross_%d.png", app->cross_id);
    if (auto animation = draw->eff_make_animate(draw->GetTexture(kAdsDir, name), kBannerFrames, kBannerW, kBannerH,
                                                kBannerColumns, 1, kBannerFrameDelay, 0, 0)) {
        banner->runAction(engine::RepeatForever::create(std::move(animation)));
    }
    addButtons(menu, {&kCrossArea, 1}, {banner});
}

// Runs on every visit to the title, not just the first, and marks the screen ready only after the
// three platform calls.
void CSceneStart::proc_normal() {
    PPlatformAddon::GoogleLogin();
    PPlatformAddon::StartFireBase();
    PPlatformAddon::CreateAds(1);
    state = kStateReady;
}

// --- Input ---------------------------------------------------------------------------

bool CSceneStart::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

void CSceneStart::onTouchEnded(engine::Touch*) {
    // The value is the slot's index in the menu; one that matches neither button does nothing.
    switch (menuTouchEnded(menu)) {
        case kButtonCross:
            PPlatformAddon::CallCross(app->cross_id);
            break;
        case kButtonStart:
            state = kStateStartChosen;
            draw->delay_and_callfunc(this, kMoveNextAfter, guarded([this] { Move_Next(); }), false, 1.0f);
            break;
    }
}

void CSceneStart::onBack() { app->PlayDefaultButton(); }

// The screen graph has one row for this class, taking any next value to CSceneMain, so no
// destination is chosen here.
void CSceneStart::Move_Next() { leaveScreen(kStateLeft); }
