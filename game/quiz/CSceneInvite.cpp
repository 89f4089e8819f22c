/*
 * Builds the won cat's presentation with most parts hidden or shrunk, then reveals it piece by
 * piece after the scene transition. init reads the cat and its level first, because level_up
 * decides the header, the cat's animation, the mark and the sounds. The reveal finds its nodes
 * again by tag, and tag order is reveal order. The state becomes ready when the reveal ends, turns
 * to sharing and back around a screenshot, and to leaving once check_close has picked the next
 * screen.
 */
#include "game/quiz/CSceneInvite.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/MessageCodes.h"
#include "game/platform/PPlatformAddon.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"
#include "game/ui/LayoutRows.h"

namespace {

using engine::Rect;
using engine::Vec2;

// --- Nodes, in the order of the layout table ---------------------------------------
constexpr PictureRow kBg{"bg_menu.jpg", {0, 0, 540, 960}, 270, 480};
constexpr PictureRow kLight{"back_light.png", {0, 0, 512, 512}, 270, 436, -1, true, 2.2f};
// The header grows in from scale 0 with the reveal; it says "new" or "level up".
constexpr PictureRow kHeaderNew{"title_text.png", {0, 0, 440, 108}, 270, 712, CSceneInvite::kTagHeader, false, 0.0f};
constexpr PictureRow kHeaderLevelUp{"title_text.png", {0, 108, 440, 108}, 270, 712, CSceneInvite::kTagHeader, false,
                                    0.0f};
constexpr Vec2 kCatPos{270, 440};
constexpr LabelRow kName{"", 270, 378, 30, kBlack, CSceneInvite::kTagName};
// The three bars wait hidden at their picture's place and slide to `target`; each
// carries a label (its text is the cat's).
struct InfoBar {
    PictureRow bar;
    Vec2 target;
    LabelRow label;
};
// Label positions are relative to the bar, since each label becomes its child and slides along
// with it. The slide covers 60 units, from x 210 to 270. Entry i belongs to tag kTagBar0 + i.
constexpr InfoBar kBars[3] = {
    {{"menu_object.png", {0, 544, 232, 40}, 210, 322, CSceneInvite::kTagBar0, false}, {270, 322},
     {"", 156, 20, 18, kWhite}},
    {{"menu_object.png", {232, 544, 232, 40}, 210, 290, CSceneInvite::kTagBar1, false}, {270, 290},
     {"", 160, 20, 18, kWhite}},
    {{"menu_object.png", {464, 544, 232, 40}, 210, 258, CSceneInvite::kTagBar2, false}, {270, 258},
     {"", 156, 20, 18, kWhite}},
};
constexpr PictureRow kContinue{"menu_object.png", {0, 132, 244, 96}, 270, 166, CSceneInvite::kTagContinue, false, 0.0f};
// Just outside the 540-wide background: with a half width of 60 the button's left edge waits at
// 600 - 60 = 540.
constexpr Vec2 kShareStart{600, 406};
constexpr Vec2 kShareStop{512, 406};
constexpr int kTitleInvite = 1;  // "냥이 초대!"

constexpr Vec2 kMarkPos{270, 438};
constexpr int kPlusX = 350;

}  // namespace

void CSceneInvite::describeMembers(MemberWriter& out) const {
    out.add("invite_cat", invite_cat);
    out.add("invite_level", invite_level);
    out.add("level_up", level_up ? 1 : 0);
}

// --- Creation -------------------------------------------------------------------

bool CSceneInvite::init() {
    if (!CZuLayer::init()) return false;
    // Must run before the nodes are built, as they depend on the cat, its level and level_up.
    _init_Var();
    registerListeners(kTouchButtonsOnly);
    _init_sprite_invite();
    return true;
}

void CSceneInvite::_init_Var() {
    state = kStateCreated;
    invite_cat = app->last_cat();
    invite_level = app->get_cat_list_lv(invite_cat);
    // The win is already counted here, so a first catch stands at level 1 and is new; 2 or more
    // means the cat was owned before.
    level_up = invite_level > 1;
    clearMenu(menu);
}

void CSceneInvite::_init_sprite_invite() {
    AddPicture(draw, this, kBg);
    engine::Sprite* light = AddPicture(draw, this, kLight);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 45)));
    AddPicture(draw, this, level_up ? kHeaderLevelUp : kHeaderNew);

    // A cat met again idles; a new one walks in place.
    engine::Node* cat = isCatIndex(invite_cat)
                            ? (level_up ? app->make_cat_ani(this, invite_cat, kCatPos.x, kCatPos.y, false)
                                        : app->make_cat_run(this, invite_cat, kCatPos.x, kCatPos.y, false))
                            : nullptr;
    // cat is null for an index outside the table; the rest of the scene is still built and the
    // reveal skips the missing node.
    if (cat) {
        cat->setScale(0);
        cat->setVisible(false);
        cat->setTag(kTagCat);
    }

    LabelRow name = kName;
    name.text = isCatIndex(invite_cat) ? cat_table[invite_cat].name : "";
    if (engine::Label* label = AddLabel(draw, this, name)) {
        label->setScale(0);
        label->setVisible(false);
    }

    char texts[3][32];
    std::snprintf(texts[0], sizeof texts[0], "LV %d", invite_level);
    std::snprintf(texts[1], sizeof texts[1], "%d", invite_level);
    const int coinClass = isCatIndex(invite_cat) ? cat_table[invite_cat].coin_class : 0;
    // A class outside 0..2, such as 3 or -1, falls back to word 0.
    std::snprintf(texts[2], sizeof texts[2], "%s", coin_freq_text[coinClass < 0 || coinClass > 2 ? 0 : coinClass]);
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* bar = AddPicture(draw, this, kBars[i].bar);
        bar->setOpacity(0);
        // Lets the label follow the bar's opacity, so fading in the bar brings in both.
        bar->setCascadeOpacityEnabled(true);
        LabelRow label = kBars[i].label;
        label.text = texts[i];
        AddLabel(draw, bar, label);
    }

    engine::Sprite* cont = AddPicture(draw, this, kContinue);
    engine::Node* share = app->make_widget_button(this, kShareStart.x, kShareStart.y);
    if (share) share->setTag(kTagShare);
    app->make_top_title(this, kTitleInvite, false);

    // Same order as kButtons and enum Button, because onTouchEnded switches on that index.
    addButtons(menu, kButtons, {cont, share});
}

// --- The timed reveal ------------------------------------------------------------------

void CSceneInvite::onEnterTransitionDidFinish() {
    CZuLayer::onEnterTransitionDidFinish();
    draw->delay_and_callfunc(this, 0.5f, guarded([this] { _start_ani(); }), false, 0);
}

// Schedules the whole reveal in one call: t is the start time of the current node, and step pushes
// back those after it. Header and cat start at 0, the name at 0.5, the bars at 0.7, 0.9 and 1.1,
// continue and share together at 1.7. proc_normal follows at 1.7 + 0.5 = 2.2, just as those two
// finish.
void CSceneInvite::_start_ani() {
    float t = 0;
    for (int tag = kTagHeader; tag <= kTagShare; ++tag) {
        engine::Node* node = getChildByTag(tag);
        std::unique_ptr<engine::Action> act;
        float step = 0;
        switch (tag) {
            case kTagHeader:
                // The endless pulse is started from the callback as an action of its own; placed
                // inside this sequence it would never let the sequence finish.
                act = engine::Sequence::create(engine::ScaleTo::create(0.5, 1.2f), engine::ScaleTo::create(0.2, 1.0f),
                                               engine::CallFunc::create(guarded([this] { onHeaderAni(); })));
                break;
            case kTagCat:
                // The cat takes 1.5 s to grow but holds up the next node by just 0.5, so its mark
                // and sound come while the third bar is still sliding in.
                act = engine::Sequence::create(
                    engine::EaseElasticOut::create(engine::ScaleTo::create(1.5, 1.0f), 0.3),
                    engine::CallFunc::create(guarded([this] { onCatAni(); })));
                step = 0.5f;
                break;
            case kTagName:
                act = engine::ScaleTo::create(0.5, 1.0f);
                step = 0.2f;
                break;
            case kTagBar0:
            case kTagBar1:
            case kTagBar2: {
                const InfoBar& bar = kBars[tag - kTagBar0];
                act = engine::Spawn::create(engine::FadeIn::create(0.5), engine::MoveTo::create(0.5, bar.target));
                if (level_up && tag != kTagBar2)
                    make_ani_plus_num(1, t, kPlusX, static_cast<int>(bar.target.y));
                step = tag == kTagBar2 ? 0.6f : 0.2f;
                break;
            }
            case kTagContinue: act = engine::ScaleTo::create(0.5, 1.0f); break;
            case kTagShare: act = engine::MoveTo::create(0.5, kShareStop); break;
            default: break;
        }
        // A missing node is skipped but its step still counts, so the others keep their times.
        // Show is needed because nodes such as the bars were created hidden, and fading or scaling
        // alone would not make them visible.
        if (node && act)
            node->runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::Show::create(), std::move(act)));
        t += step;
    }
    t += 0.5f;
    // Heard at the start of the reveal, since the loop above has merely queued the actions.
    if (level_up) {
        app->PlayEff(kSoundLevelUp, false);
        app->PlayEff(kSoundShine, false);
    } else {
        app->PlayEff(kSoundNewCat, false);
        app->PlayEff(kSoundWow, false);
        app->PlayEff(kSoundShine, false);
    }
    draw->delay_and_callfunc(this, t, guarded([this] { proc_normal(); }), false, 0);
}

void CSceneInvite::onHeaderAni() {
    if (engine::Node* header = getChildByTag(kTagHeader)) {
        header->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.2, 1.0f))));
    }
}

void CSceneInvite::onCatAni() {
    app->make_cat_mark(this, kMarkPos.x, kMarkPos.y, level_up ? 1 : 0, true);
    app->PlayCatEff(invite_cat);
}

void CSceneInvite::make_ani_plus_num(int value, float delay, int x, int y) {
    engine::Node* number = app->make_img_num(this, value, x, y, 1);
    if (!number) return;
    number->setAnchorPoint({0, 0.5f});
    // The extra 0.5 is the length of the bar's slide, so the first number is due as its bar
    // arrives, at 0.7 + 0.5 = 1.2.
    app->make_ani_img_num(number, delay + 0.5f, 1.0f, {static_cast<float>(x), static_cast<float>(y + 20)}, 0.5f);
}

// --- Touches, the back key, sharing and leaving ----------------------------------------

bool CSceneInvite::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

void CSceneInvite::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case kButtonContinue: check_close(); break;
        case kButtonShare: _share(); break;
        default: break;
    }
}

void CSceneInvite::onBack() {
    app->PlayDefaultButton();
    check_close();
}

void CSceneInvite::_share() {
    // Set before the permission is asked for, because onSendIntValue drops an answer that arrives
    // in another state.
    state = kStateSharing;
    if (!PPlatformAddon::isCapturePermission()) {
        beginWait(PlatformWait::CapturePermission);
        PPlatformAddon::setCapturePermission();
        return;
    }
    _capture();
}

void CSceneInvite::_capture() {
    app->makeCaptureScreen(this, guarded([this](bool ok, const std::string& path) { afterCaptured(ok, path); }));
}

// A failed capture returns to ready at once. A good one plays the camera action and keeps the
// sharing state for another 0.6 s, until onEndShare.
void CSceneInvite::afterCaptured(bool ok, const std::string& path) {
    if (!ok) {
        state = kStateReady;
        return;
    }
    app->makeCameraAction(this, path.c_str());
    draw->delay_and_callfunc(this, 0.6f, guarded([this] { onEndShare(); }), false, 0);
}

void CSceneInvite::onEndShare() {
    if (engine::Node* share = getChildByTag(kTagShare)) share->setVisible(true);
    state = kStateReady;
}

void CSceneInvite::onSendIntValue(int value) {
    // The share state lasts through the capture; only the first answer captures.
    if (state != kStateSharing) {
        dropValue(value);
        return;
    }
    if (!takeAnswer(PlatformWait::CapturePermission, value)) return;
    // A refusal just ends the share; the next press checks the permission afresh.
    if (value == kCaptureGranted)
        _capture();
    else
        state = kStateReady;
}

// Common exit of the continue button and the back key; next has to be chosen before Move_Next
// hands over to leaveScreen.
void CSceneInvite::check_close() {
    // The main room asks for the review itself; nothing is advanced here.
    next = app->chkReview(false) ? kNextMain : kNextAD;
    state = kStateLeaving;
    Move_Next();
}

void CSceneInvite::Move_Next() { leaveScreen(kStateLeaving); }
