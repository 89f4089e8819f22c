// The quest reward screen: the quest is consumed at creation, then the timed
// reveal, OK and back to the room, and the share of a screenshot.
#include "game/rooms/CSceneReward.h"

#include "engine/action/Action.h"
#include "game/core/AppManager.h"
#include "game/platform/MessageCodes.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"
#include "game/ui/LayoutRows.h"

namespace {

// The title bar's "목표 달성".
constexpr int kTitleReward = 4;
// The cat stands on this point, idle and in action alike.
constexpr int kCatX = 270, kCatY = 440;
// A platform value: the capture permission was granted.

constexpr PictureRow kBackground{"bg_menu.jpg", {0, 0, 540, 960}, 270, 480, -1, true, 1.0f};
// At scale 2.2 the 512 wide picture spans about 1126 units, more than the 960 high background.
constexpr PictureRow kSpotlight{"back_light.png", {0, 0, 512, 512}, 270, 436, -1, true, 2.2f};
// Hidden and at scale 0 until _start_header_ani shows it and lets it grow.
constexpr PictureRow kHeader{"title_text.png", {0, 216, 440, 108}, 270, 712, CSceneReward::kTagHeader, false, 0};
// Hidden but at full size, unlike the header: _start_cat_ani just switches it on, with no growing.
constexpr PictureRow kNewMark{"menu_object.png", {168, 420, 232, 48}, 270, 438, CSceneReward::kTagNewMark, false,
                              1.0f};
constexpr PictureRow kActionPlate{"quest.png", {0, 176, 288, 48}, 270, 290, CSceneReward::kTagActionPlate, false, 0};
// In the plate's coordinates. It is marked visible, yet appears only with the plate, its hidden
// parent.
constexpr PictureRow kPlateIcon{"quest.png", {420, 124, 52, 52}, 16, 36, CSceneReward::kTagPlateIcon, true, 1.0f};
// 244 wide around x 270, it covers 148 to 392, the same span as the OK row of kButtons; move both
// together.
constexpr PictureRow kOkButton{"menu_object.png", {0, 132, 244, 96}, 270, 166, CSceneReward::kTagOkButton, false, 0};

// Hidden and at scale 0 until now: wait, show, grow to full size in 0.5 s.
void popIn(engine::Node* node, double delay) {
    if (!node) return;
    // Show runs while the scale is still 0, so the node does not flash at full size before it
    // grows.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                             engine::ScaleTo::create(0.5, 1.0f)));
}

}  // namespace

// _init_Var must run before _init_sprite_reward, which picks the cats and texts by reward_quest
// and reward_cat.
bool CSceneReward::init() {
    if (!CZuLayer::init()) return false;
    _init_Var();
    registerListeners(kTouchButtonsOnly);
    _init_sprite_reward();
    return true;
}

void CSceneReward::_init_Var() {
    state = kStateRevealing;
    // Started without a reached quest (or with one outside the table), the screen
    // shows the first quest and grants nothing, as it never grants anything.
    const int quest = app->pending_quest();
    // Taken before quest_clear is reset below. A negative result becomes quest 0, which keeps the
    // table lookup on the next line in range.
    reward_quest = quest >= 0 ? quest : 0;
    reward_cat = quest_table[static_cast<size_t>(reward_quest)].cat;
    // Reset and saved at once, not when the player leaves: if the app ends during the reveal, the
    // stored game no longer holds the quest as waiting.
    app->quest_clear() = -1;
    app->Save();
    app->PlayEff(kSoundLevelUp, false);
    app->PlayEff(kSoundShine, false);
    clearMenu(menu);
}

// Builds the whole screen in its state before the reveal. Parts that appear later are made now,
// hidden, transparent or outside the layout, and the reveal steps find them by tag.
void CSceneReward::_init_sprite_reward() {
    AddPicture(draw, this, kBackground);
    if (engine::Sprite* light = AddPicture(draw, this, kSpotlight)) {
        // 45 degrees a second makes one full turn every 8 s.
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 45.0f)));
    }
    if (engine::Sprite* idle = app->make_cat_ani(this, reward_cat, kCatX, kCatY, false)) idle->setTag(kTagIdleCat);
    // Stands on the idle cat's point, hidden and at scale 0, so that _start_cat_ani can shrink one
    // while the other grows in its place.
    if (engine::Sprite* action = app->make_cat_quest_ani(this, reward_quest, kCatX, kCatY, false)) {
        action->setTag(kTagActionCat);
        action->setVisible(false);
        action->setScale(0);
    }
    AddPicture(draw, this, kHeader);
    if (engine::Label* name = draw->DrawText(this, cat_table[static_cast<size_t>(reward_cat)].name, 270, 378, kFont,
                                             30, {0, 0, 0, 255}, ALIGN_CENTER)) {
        name->setTag(kTagCatName);
        // Transparent rather than hidden, because the name comes in with a fade.
        name->setOpacity(0);
    }
    AddPicture(draw, this, kNewMark);
    if (engine::Sprite* plate = AddPicture(draw, this, kActionPlate)) {
        if (engine::Sprite* icon = AddPicture(draw, plate, kPlateIcon)) app->make_action_updown(icon, 1, 1.1f, 1, 1.0f);
        // 144, 24 is the centre of the 288 x 48 plate.
        draw->DrawText(plate, quest_table[static_cast<size_t>(reward_quest)].text, 144, 24, kFont, 20,
                       {255, 255, 255, 255}, ALIGN_CENTER);
    }
    engine::Sprite* ok = AddPicture(draw, this, kOkButton);
    // x 600 lies outside the 540 wide layout; _start_ani slides the button in to 512.
    engine::Sprite* share = app->make_widget_button(this, 600, 406);
    if (share) share->setTag(kTagShareButton);
    app->make_top_title(this, kTitleReward, false);
    // The order must follow kButtons: OK is row 0, share is row 1.
    addButtons(menu, kButtons, {ok, share});
}

// --- The reveal, from the end of the entry transition ---------------------------------

void CSceneReward::onEnterTransitionDidFinish() {
    // The reveal starts here and not in init, so it does not play away behind the transition.
    // Counted from here, the cats swap at 1.0 s, the sounds and the plate start at 1.3 s, OK at
    // 1.5 s and share at 1.7 s, and the screen is ready at 2.2 s.
    CZuLayer::onEnterTransitionDidFinish();
    _start_header_ani();
    // The header needs 0.5 + 0.2 = 0.7 s, so it has settled before the cats change.
    draw->delay_and_callfunc(this, 1.0f, guarded([this] { _start_cat_ani(); }), false, 1.0f);
}

void CSceneReward::_start_header_ani() {
    if (engine::Node* header = getChildByTag(kTagHeader)) {
        // Grows past full size to 1.2 and falls back to 1.0, where the pulse of _onHeaderAni takes
        // over.
        header->runAction(engine::Sequence::create(
            engine::Show::create(), engine::ScaleTo::create(0.5, 1.2f), engine::ScaleTo::create(0.2, 1.0f),
            engine::CallFunc::create(guarded([this] { _onHeaderAni(); }))));
    }
    if (engine::Node* name = getChildByTag(kTagCatName)) name->runAction(engine::FadeIn::create(0.5));
}

void CSceneReward::_onHeaderAni() {
    if (engine::Node* header = getChildByTag(kTagHeader)) {
        // The pulse has no end, one beat every 0.4 s, so it is started from the callback as an
        // action of its own.
        header->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.2, 1.0f))));
    }
}

void CSceneReward::_start_cat_ani() {
    if (engine::Node* idle = getChildByTag(kTagIdleCat)) {
        // The idle cat removes itself once it has shrunk; later lookups of kTagIdleCat then give
        // null.
        idle->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5, 0.0f), engine::RemoveSelf::create()));
    }
    if (engine::Node* action = getChildByTag(kTagActionCat)) {
        // The elastic easing swings around full size before it rests there. It lasts 1 s, so the
        // cat is still moving when _onCatAni plays the sounds 0.3 s in.
        action->runAction(engine::Sequence::create(
            engine::Show::create(), engine::EaseElasticOut::create(engine::ScaleTo::create(1.0, 1.0f), 0.3)));
    }
    if (engine::Node* mark = getChildByTag(kTagNewMark)) mark->setVisible(true);
    draw->delay_and_callfunc(this, 0.3f, guarded([this] { _onCatAni(); }), false, 1.0f);
}

void CSceneReward::_onCatAni() {
    app->PlayEff(kSoundWow, false);
    app->PlayCatEff(reward_cat);
    _start_ani();
}

// Staggers the last parts with one running delay: the plate at 0, OK at 0.2 and share at 0.4 s,
// each taking 0.5 s to arrive.
void CSceneReward::_start_ani() {
    double d = 0;
    popIn(getChildByTag(kTagActionPlate), d);
    d += 0.2;
    popIn(getChildByTag(kTagOkButton), d);
    d += 0.2;
    if (engine::Node* share = getChildByTag(kTagShareButton)) {
        share->runAction(engine::Sequence::create(engine::DelayTime::create(d), engine::Show::create(),
                                                  engine::MoveTo::create(0.5, {512, 406})));
    }
    app->PlayEff(kSoundNewCat, false);
    app->PlayEff(kSoundWow, false);
    app->PlayEff(kSoundShine, false);
    // d is 0.4 here, so proc_normal is due after 0.9 s, just as the share button, the last to
    // start, arrives.
    draw->delay_and_callfunc(this, static_cast<float>(d + 0.5), guarded([this] { proc_normal(); }), false, 1.0f);
}

void CSceneReward::proc_normal() { state = kStateReady; }

// --- Input ------------------------------------------------------------------------------

bool CSceneReward::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

void CSceneReward::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case kButtonOk:
            state = kStateLeaving;
            next = kNextMain;
            // OK leaves after 0.3 s, whereas onBack calls Move_Next directly.
            draw->delay_and_callfunc(this, 0.3f, guarded([this] { Move_Next(); }), false, 1.0f);
            break;
        case kButtonShare:
            startShare();
            break;
        default:
            break;
    }
}

// The back key takes the same way out as OK but has no button to touch, so it plays the button
// sound itself.
void CSceneReward::onBack() {
    app->PlayDefaultButton();
    state = kStateLeaving;
    next = kNextMain;
    Move_Next();
}

// --- Sharing ----------------------------------------------------------------------------

void CSceneReward::startShare() {
    // Set before the permission is asked for, as onSendIntValue drops values that arrive in any
    // other state.
    state = kStateSharing;
    if (PPlatformAddon::isCapturePermission()) {
        app->makeCaptureScreen(this, guarded([this](bool ok, const std::string& path) { afterCaptured(ok, path); }));
    } else {
        // The wait is opened before the request goes out, so even an answer that comes during the
        // call finds it open.
        beginWait(PlatformWait::CapturePermission);
        PPlatformAddon::setCapturePermission();
    }
}

void CSceneReward::onSendIntValue(int value) {
    // The share state lasts through the capture; only the first answer captures.
    if (state != kStateSharing) {
        dropValue(value);
        return;
    }
    // A value that does not answer the open wait changes nothing here, and the screen stays in the
    // sharing state.
    if (!takeAnswer(PlatformWait::CapturePermission, value)) return;
    if (value == kCaptureGranted) {
        // The capture continues as if the permission had been there from the start; the state
        // stays kStateSharing until the picture is dealt with.
        app->makeCaptureScreen(this, guarded([this](bool ok, const std::string& path) { afterCaptured(ok, path); }));
    } else {
        // Any other answer ends the share without a picture and makes the screen usable again.
        state = kStateReady;
    }
}

// Both ways into the capture end here. A failed one returns to ready at once; a good one plays the
// camera action with the saved picture and lets onEndShare finish 0.6 s later.
void CSceneReward::afterCaptured(bool ok, const std::string& path) {
    if (!ok) {
        state = kStateReady;
        return;
    }
    app->makeCameraAction(this, path);
    draw->delay_and_callfunc(this, 0.6f, guarded([this] { onEndShare(); }), false, 1.0f);
}

void CSceneReward::onEndShare() {
    if (engine::Node* share = getChildByTag(kTagShareButton)) share->setVisible(true);
    // Ends the sharing state, so a permission value that arrives after this is dropped.
    state = kStateReady;
}

// Both ways out, OK and back, set `state` and `next` before they come here.
void CSceneReward::Move_Next() { leaveScreen(kStateLeaving); }

void CSceneReward::describeMembers(MemberWriter& out) const {
    out.add("reward_quest", reward_quest);
    out.add("reward_cat", reward_cat);
}
