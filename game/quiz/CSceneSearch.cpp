/*
 * Offers the cat drawn for the current place and lets the player start the quiz, go back or watch
 * a video for another cat. Creation draws the cat, builds the nodes and starts the run; onMoveDone
 * then shows the name and mark and makes the screen ready. A watched video comes back through
 * onSendIntValue and leads to research_cat, which replaces the cat and goes through the same run
 * again. Delayed callbacks on the layer drive the video poll and the button exits, so Move_Next
 * stops them before leaving.
 */
#include "game/quiz/CSceneSearch.h"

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
constexpr float kBgLeg = 4.0f;
constexpr int kTitleSearch = 0;  // "냥이 탐색"
// Beyond the right edge of a 540-wide screen; the run to x 270 covers 360 units in kCatRunTime.
constexpr Vec2 kCatStart{630, 440};
constexpr Vec2 kCatStop{270, 440};
constexpr LabelRow kName{"", 270, 420, 26, kBlack, CSceneSearch::kTagName};
constexpr Vec2 kMarkPos{270, 640};
constexpr int kMarkNew = 0;
constexpr Rect kResearchReady{244, 132, 244, 96};
constexpr Rect kResearchWaiting{488, 132, 244, 96};
constexpr PictureRow kResearch{"menu_object.png", kResearchWaiting, 270, 342, CSceneSearch::kTagResearch, false};
constexpr PictureRow kPlay{"menu_object.png", {296, 0, 296, 132}, 270, 220};
constexpr Vec2 kShinePos{148, 66};

constexpr float kCatRunTime = 1.0f;
constexpr float kPollInterval = 1.0f;
constexpr float kLeaveDelay = 0.3f;
constexpr float kResearchDelay = 0.1f;
constexpr int kToastResearch = 1;  // toast kind of a search again
constexpr float kRefindDelay = 0.8f;

}  // namespace

void CSceneSearch::describeMembers(MemberWriter& out) const {
    out.add("found_cat", found_cat);
    out.add("search_place", search_place);
    out.add("video_ready", video_ready ? 1 : 0);
    out.add("new_cat", new_cat ? 1 : 0);
}

// --- Creation -------------------------------------------------------------------

bool CSceneSearch::init() {
    if (!CZuLayer::init()) return false;
    Init_Var();
    clearMenu(menu);
    registerListeners(kTouchButtonsOnly);
    // Set before the nodes are built, because Init_sprite_search ends by starting the run and
    // moving the state on; set later, this would overwrite it.
    state = kStateCreated;
    Init_sprite_search();
    app->playBGM(kSoundMusic);
    app->setBannerAD();
    return true;
}

void CSceneSearch::Init_Var() {
    search_place = app->curPlaceIndex();
    found_cat = app->get_search_cat(search_place);
    video_ready = false;
    new_cat = is_new_cat_search(found_cat);
}

// Level 0 means not owned. The win is still to come here, unlike on the invite screen, where a new
// cat already stands at level 1.
bool CSceneSearch::is_new_cat_search(int cat) { return app->get_cat_list_lv(cat) <= 0; }

void CSceneSearch::_make_run_cat() {
    if (engine::Node* cat = app->make_cat_run(this, found_cat, kCatStart.x, kCatStart.y, true)) cat->setTag(kTagCat);
}

void CSceneSearch::Init_sprite_search() {
    app->make_search_bg(this, search_place, kBgLeg);
    engine::Node* bar = app->make_top_title(this, kTitleSearch, true);
    _make_run_cat();
    AddLabel(draw, this, kName);
    if (engine::Node* mark = app->make_cat_mark(this, kMarkPos.x, kMarkPos.y, kMarkNew, true)) mark->setTag(kTagNewMark);

    engine::Sprite* research = AddPicture(draw, this, kResearch);
    engine::Sprite* play = AddPicture(draw, this, kPlay);
    engine::Sprite* shine = draw->makeDefaultSprite(play, kShinePos.x, kShinePos.y, false, -1, -1);
    shine->setAnchorPoint(draw->getAnchorPoint(ALIGN_CENTER));

    engine::Node* back = bar ? bar->getChildByTag(kTagBackButton) : nullptr;
    addButtons(menu, kButtons, {back, research, play});

    update_research();
    // The shine sweeps over the play button every two seconds; the button breathes.
    shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0), engine::Show::create(),
        draw->eff_make_animate(draw->GetTexture(kMenuDir, "eff_shine1.png"), 6, 296, 132, 1, 1, 0.1f, 0, 0),
        engine::Hide::create(), engine::DelayTime::create(1.0))));
    app->make_action_updown(play, 2.0f, 1.1f, 2.0f, 1.0f);
    // Comes last: the run looks up the cat, name and mark by tag, so they must already be
    // children.
    start_ani();
}

void CSceneSearch::start_ani() { _set_ani_move_cat(); }

// --- The cat running in ------------------------------------------------------------

void CSceneSearch::_set_ani_move_cat() {
    state = kStateCatRunning;
    if (engine::Node* name = getChildByTag(kTagName)) name->setVisible(false);
    if (engine::Node* mark = getChildByTag(kTagNewMark)) mark->setVisible(false);
    engine::Node* cat = getChildByTag(kTagCat);
    // With no cat to move, the arrival is run directly so that the screen still becomes ready.
    if (!cat) {
        onMoveDone();
        return;
    }
    cat->runAction(engine::Sequence::create(engine::MoveTo::create(kCatRunTime, kCatStop),
                                            engine::CallFunc::create(guarded([this] { onMoveDone(); }))));
}

void CSceneSearch::onMoveDone() {
    app->PlayCatEff(found_cat);
    update_name();
    state = kStateReady;
}

void CSceneSearch::update_name() {
    // The label is created empty and filled on arrival, so a second search shows the new cat's
    // name.
    if (auto* name = dynamic_cast<engine::Label*>(getChildByTag(kTagName))) {
        name->setString(isCatIndex(found_cat) ? cat_table[found_cat].name : "");
        name->setVisible(true);
    }
    if (engine::Node* mark = getChildByTag(kTagNewMark)) mark->setVisible(new_cat);
}

// --- Search again ---------------------------------------------------------------------

void CSceneSearch::update_research() {
    auto* button = dynamic_cast<engine::Sprite*>(getChildByTag(kTagResearch));
    if (!button) return;
    button->setVisible(false);
    // A cat not owned yet cannot be searched away.
    if (new_cat) return;
    button->setVisible(true);
    video_ready = PPlatformAddon::isLoadedVideo();
    button->setTextureRect(video_ready ? kResearchReady : kResearchWaiting);
    if (!video_ready) draw->delay_and_callfunc(this, kPollInterval, guarded([this] { update_research(); }), false, 0);
}

// Music and banner go off for the video; onSendIntValue brings both back once it takes the answer,
// watched or not.
void CSceneSearch::_start_research_video() {
    app->stopBGM();
    state = kStateVideo;
    app->hideBannerAD();
    beginWait(PlatformWait::Video);
    PPlatformAddon::ShowVideoAD(1);
}

// Replaces the cat after a watched video. The old node is removed first so that the tag lookup
// finds the new one, and stopAllActions comes before update_research, whose new poll it would
// otherwise cancel.
void CSceneSearch::research_cat() {
    if (engine::Node* cat = getChildByTag(kTagCat)) cat->removeFromParent();
    stopAllActions();  // also ends a pending poll
    // Overwrites the place's stored cat, so get_search_cat does not find the previous one there.
    app->search_cat(search_place) = -1;
    found_cat = app->get_search_cat(search_place);
    new_cat = is_new_cat_search(found_cat);
    _make_run_cat();
    app->PlayEffAfterDelay(kRefindDelay, kSoundRefind, this, false, 0);
    update_research();
    _set_ani_move_cat();
}

void CSceneSearch::onSendIntValue(int value) {
    // The state stays on the video until the new cat is drawn; only the first
    // answer draws one.
    if (state != kStateVideo) {
        dropValue(value);
        return;
    }
    if (!takeAnswer(PlatformWait::Video, value)) return;
    app->playBGM(kSoundMusic);
    app->setBannerAD();
    // Any other answer keeps the current cat.
    if (value != kVideoWatched) {
        app->setToast(value, kToastResearch);
        state = kStateReady;
        return;
    }
    draw->delay_and_callfunc(this, kResearchDelay, guarded([this] { research_cat(); }), false, 0);
    app->setToast(kVideoWatched, kToastResearch);
}

// --- Touches, the back key and leaving ---------------------------------------------------

bool CSceneSearch::onTouchBegan(engine::Touch* touch) {
    // Both tests are needed: after a search that turned up a new cat, video_ready can still be
    // true from the last poll. The mask for the search button is 1 << 1 = 2.
    const bool researchTaken = video_ready && !new_cat;
    return menuTouchBegan(menu, touch, researchTaken ? 0 : 1 << kButtonResearch);
}

void CSceneSearch::onTouchEnded(engine::Touch*) {
    switch (menuTouchEnded(menu)) {
        case kButtonBack: _leave_after(kNextMain); break;
        case kButtonResearch: _start_research_video(); break;
        case kButtonPlay: _leave_after(kNextGame); break;
        default: break;
    }
}

// The state changes at once although the screen stays for another 0.3 s; the back key leaves
// without that delay.
void CSceneSearch::_leave_after(int target) {
    next = target;
    state = kStateLeaving;
    draw->delay_and_callfunc(this, kLeaveDelay, guarded([this] { Move_Next(); }), false, 0);
}

void CSceneSearch::onBack() {
    app->PlayDefaultButton();
    next = kNextMain;
    state = kStateLeaving;
    Move_Next();
}

void CSceneSearch::Move_Next() {
    stopAllActions();
    app->hideBannerAD();
    state = kStateLeaving;
    // Depends on next, so both callers set it beforehand.
    if (next == kNextGame) app->coin_check_pending = true;
    leaveScreen(kStateLeaving);
}
