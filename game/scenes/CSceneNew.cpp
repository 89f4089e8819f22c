/*
 * Plays a fixed script by itself: init() builds the scene, then a chain of delayed calls runs one
 * script row after another until a white flash leads out of the screen. _update_scene() is the
 * driver; it advances `step`, calls the _make_ani_ helpers for the row, and schedules its own next
 * call. The helpers take no row number but read `step`, so its value while a row runs is part of
 * their contract. Nodes are not kept as members: they are looked up by tag each time, and a
 * missing one makes its helper do nothing while the script goes on. The flash, the skip button and
 * the back key all leave through func_move_next().
 */
#include "game/scenes/CSceneNew.h"

#include <array>

#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/SoundTable.h"
#include "game/ui/CDraw.h"

namespace {

// The skip button: the only one.
constexpr ButtonRow kButtons[] = {
    {370, 570, 2, 82, 0, 1.0f, 0.9f},  // 0 skip
};

// The balloon texts, by balloon number: the two prompts (initial consonants of the
// answers, then "?") and the heart.
constexpr std::array<const char*, 3> kBalloonTexts = {"ㅍㄷ?", "ㄹㄹㅂㄷ?", "♥"};

// The answers as an input method composes them, one letter at a time.
constexpr std::array<const char*, 5> kFirstTyping = {"ㅍ", "포", "폰", "폰ㄷ", "폰드"};
constexpr std::array<const char*, 10> kSecondTyping = {"ㄹ",    "레",      "렐",      "렐ㄹ",     "렐루",
                                                       "렐루ㅂ", "렐루부", "렐루뷔", "렐루뷔ㄷ", "렐루뷔다"};

// The script: after row s runs, the next call comes this much later (the last row's
// is the ending). The first call comes 1.0 s after creation.
constexpr float kFirstStepAfter = 1.0f;
constexpr std::array<float, 10> kNextCallAfter = {1.05f, 1.25f, 1.25f, 0.75f, 1.05f,
                                                  1.25f, 1.25f, 0.75f, 1.8f,  1.0f};
// Shorter than kFirstStepAfter, so the skip button is up half a second before the first balloon.
constexpr float kReadyAfter = 0.5f;
// Five frames put the whole first answer on screen 0.4 s after its row starts, ten frames the
// second after 0.9 s. Both must stay below the 1.25 s to the next row, because procTyping() picks
// its table by `step` and would change tables in the middle of a word.
constexpr float kTypingFrame = 0.1f;
constexpr float kFlashSeconds = 3.0f;


}  // namespace

bool CSceneNew::init() {
    if (!CZuLayer::init()) return false;
    _init_var();
    // Every touch is the intro's, so nothing behind it ever receives one.
    registerListeners(kTouchClaimAll);
    state = kStateBuilding;
    _init_sprite_new();
    return true;
}

void CSceneNew::_init_var() {
    step = 0;
    clearMenu(menu);
    // Stores the first-run flag that start-up set, so the intro is never shown again.
    app->Save();
}

// Lays out the scene and starts the script last, when the tagged nodes the rows look up are in
// place. Balloon, box, mark and skip button are created with the same `false` flag and are made
// visible later, by a row or by onProcNormal().
void CSceneNew::_init_sprite_new() {
    engine::Sprite* bg = app->make_search_bg(this, 0, 4.0f);
    if (bg) bg->setTag(kTagSearchBg);

    engine::Sprite* cat = app->make_cat_run(this, kHomeCat, 270, 440, true);
    if (cat) cat->setTag(kTagCat);

    engine::Sprite* balloon = draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "game_object.png"),
                                                            engine::Rect(0, 0, 436, 200), ALIGN_CENTER, kTagBalloon,
                                                            -999, false, 1.0f);
    if (balloon) {
        balloon->setPosition(270, 686);
        // Positions on the balloon are relative to its picture: 218 is half of the 436 width, and
        // 116 lies 16 above the middle of the 200 height.
        if (engine::Label* text = draw->DrawText(balloon, "", 218, 116, kFont, 46, kBlack, ALIGN_CENTER)) {
            text->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
            text->setTag(kTagBalloonText);
        }
    }

    engine::Sprite* box = draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "input_1.png"),
                                                        engine::Rect(0, 0, 320, 68), ALIGN_CENTER, kTagAnswerBox, -999,
                                                        false, 1.0f);
    if (box) {
        box->setPosition(270, 348);
        if (engine::Label* typed = draw->DrawText(box, "", 160, 34, kFont, 40, kBlack, ALIGN_CENTER)) {
            typed->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
            typed->setTag(kTagTyped);
        }
    }

    engine::Sprite* mark = draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "mark.png"),
                                                         engine::Rect(0, 0, 156, 156), ALIGN_CENTER, kTagMark, -999,
                                                         false, 1.0f);
    if (mark) mark->setPosition(414, 348);

    engine::Sprite* skip = draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "btn_skip.png"),
                                                         engine::Rect(0, 0, 104, 52), ALIGN_CENTER, kTagSkip, -999,
                                                         false, 1.0f);
    // The middle of the touch area in kButtons: (370 + 570) / 2 = 470 and (2 + 82) / 2 = 42. Move
    // both together.
    if (skip) skip->setPosition(470, 42);
    addButtons(menu, kButtons, {skip});

    _start_ani();
}

// Both the script and the typing run on these one-shot delays. Each call has to ask for its
// successor, so the chain ends as soon as one link does not.
void CSceneNew::after(float seconds, void (CSceneNew::*step_fn)()) {
    draw->delay_and_callfunc(this, seconds, guarded([this, step_fn] { (this->*step_fn)(); }), false, 1.0f);
}

void CSceneNew::_start_ani() {
    app->PlayEff(CatVoiceSound(1), false);
    after(kFirstStepAfter, &CSceneNew::_update_scene);
    after(kReadyAfter, &CSceneNew::onProcNormal);
}

void CSceneNew::onProcNormal() {
    if (engine::Node* skip = getChildByTag(kTagSkip)) skip->setVisible(true);
    state = kStateReady;
}

// --- The script ----------------------------------------------------------------------

void CSceneNew::_update_scene() {
    const int32_t s = step;
    // Keeps `s` a valid index into kNextCallAfter. Once the ending has set `step` to kStepEnding
    // (11), a further call also stops here.
    if (s < 0 || s >= static_cast<int32_t>(kNextCallAfter.size())) return;
    // Advanced before the switch, so the helpers see s + 1: row 0 runs with `step` at 1, row 4
    // with 5, row 8 with 9. Their comparisons depend on this order.
    step = s + 1;
    switch (s) {
        case 0:  // balloon 0 pops
        case 4:  // balloon 1 pops
            _make_ani_ballon(true);
            break;
        case 1:  // the first answer is typed
        case 5:  // the second answer is typed
            _make_ani_label(true);
            break;
        case 2:
        case 6:
            _make_ani_mark(true);
            break;
        // Clears the quiz away, so that the next balloon starts from an empty scene.
        case 3:
        case 7:
            _make_ani_ballon(false);
            _make_ani_label(false);
            _make_ani_mark(false);
            break;
        case 8:  // the heart; the world stops
            _make_ani_ballon(true);
            app->stopBGMove(getChildByTag(kTagSearchBg));
            if (engine::Node* cat = getChildByTag(kTagCat)) cat->pause();
            break;
        case 9:  // the cat runs off
            _make_ani_ballon(false);
            _make_ani_cat_move(1);
            break;
    }
    const float next_after = kNextCallAfter[static_cast<size_t>(s)];
    // The last row hands over to the ending instead of calling this method again. The 9 must stay
    // the last index of kNextCallAfter.
    after(next_after, s == 9 ? &CSceneNew::_on_end_scene : &CSceneNew::_update_scene);
}

// Hides the balloon first in either case. When showing, it picks the text by `step` (1, 5 or 9 for
// rows 0, 4 and 8); with another value the balloon stays hidden. The Show action reveals it at
// scale 0, and it springs to full size within 1.0 s, just before the next row at 1.05 s.
void CSceneNew::_make_ani_ballon(bool show) {
    engine::Node* balloon = getChildByTag(kTagBalloon);
    if (!balloon) return;
    balloon->setVisible(false);
    if (!show) return;
    int number = -1;
    if (step == 1) number = 0;
    if (step == 5) number = 1;
    if (step == 9) number = 2;
    if (number < 0) return;
    balloon->setScale(0.0f);
    if (auto* text = dynamic_cast<engine::Label*>(balloon->getChildByTag(kTagBalloonText)))
        text->setString(kBalloonTexts[static_cast<size_t>(number)]);
    balloon->runAction(engine::Sequence::create(
        engine::Show::create(), engine::EaseElasticOut::create(engine::ScaleTo::create(1.0, 1.0f), 0.3)));
    app->PlayEff(number == 2 ? kSoundWow : kSoundPop, false);
}

// Empties the text both ways, so that an old answer never flashes up when the box is shown again.
// procTyping() is called directly, which puts the first letter up without a delay.
void CSceneNew::_make_ani_label(bool show) {
    engine::Node* box = getChildByTag(kTagAnswerBox);
    if (!box) return;
    box->setVisible(show);
    if (auto* typed = dynamic_cast<engine::Label*>(box->getChildByTag(kTagTyped))) typed->setString("");
    if (!show) return;
    typing_index = 0;
    app->PlayEff(kSoundTyping, false);
    procTyping();
}

void CSceneNew::procTyping() {
    engine::Node* box = getChildByTag(kTagAnswerBox);
    auto* typed = box ? dynamic_cast<engine::Label*>(box->getChildByTag(kTagTyped)) : nullptr;
    // Row 1 runs with `step` at 2; otherwise the second answer is meant, typed by row 5 with
    // `step` at 6.
    const bool first = step == 2;
    const int32_t last = first ? static_cast<int32_t>(kFirstTyping.size()) - 1
                               : static_cast<int32_t>(kSecondTyping.size()) - 1;
    if (typing_index < 0 || typing_index > last) return;
    const size_t i = static_cast<size_t>(typing_index);
    if (typed) typed->setString(first ? kFirstTyping[i] : kSecondTyping[i]);
    // The last frame schedules nothing, so the finished answer stays until row 3 or 7 clears the
    // box.
    if (typing_index < last) {
        ++typing_index;
        after(kTypingFrame, &CSceneNew::procTyping);
    }
}

void CSceneNew::_make_ani_mark(bool show) {
    auto* mark = dynamic_cast<engine::Sprite*>(getChildByTag(kTagMark));
    if (!mark) return;
    mark->setVisible(false);
    if (!show) return;
    mark->setTextureRect(engine::Rect(0, 0, 156, 156));
    mark->setScale(0.0f);
    mark->runAction(engine::Sequence::create(engine::Show::create(), engine::ScaleTo::create(0.25, 1.0f)));
    app->PlayEff(kSoundRight, false);
}

// Any mode but 0 sends the cat to x = 630, which is 90 past the right edge of the 540 wide screen.
// Mode 1 also resumes it first, because row 8 paused it. The move takes 1.0 s, the same as the
// delay after row 9, so the flash starts as the cat is gone.
void CSceneNew::_make_ani_cat_move(int mode) {
    auto* cat = dynamic_cast<engine::Sprite*>(getChildByTag(kTagCat));
    if (!cat) return;
    engine::Vec2 to(270, 420);
    if (mode != 0) {
        to = engine::Vec2(630, 420);
        if (mode == 1) {
            cat->resume();
            cat->setFlippedX(false);
        }
    }
    cat->runAction(engine::MoveTo::create(1.0, to));
}

void CSceneNew::_on_end_scene() {
    step = kStepEnding;
    // The 135 x 240 picture at scale 4.2 measures 567 x 1008, enough to cover the 540 x 960 screen
    // from its centre.
    engine::Sprite* white = draw->createSpriteWithTexture(this, draw->GetTexture(kMenuDir, "white.png"),
                                                          engine::Rect(0, 0, 135, 240), ALIGN_CENTER, -1, 1000, true,
                                                          4.2f);
    // Without the picture there is no fade to wait for, so the screen is left at once instead of
    // standing still.
    if (!white) {
        func_move_next();
        return;
    }
    white->setPosition(270, 480);
    white->setOpacity(0);
    // The fade runs on the white sprite, not on the layer, so stopAllActions() in onTouchEnded()
    // does not end it.
    white->runAction(engine::Sequence::create(engine::FadeTo::create(kFlashSeconds, 255),
                                              engine::CallFunc::create(guarded([this] { func_move_next(); }))));
}

void CSceneNew::func_move_next() {
    // A skip during the flash leaves at once; the flash ending in the fade that
    // follows must not ask for the title a second time.
    if (state == kStateLeaving) return;
    leaveScreen(kStateLeaving);
}

// --- Input ---------------------------------------------------------------------------

bool CSceneNew::onTouchBegan(engine::Touch* touch) { return menuTouchBegan(menu, touch); }

void CSceneNew::onTouchEnded(engine::Touch*) {
    const int button = menuTouchEnded(menu);
    if (button < 0) return;
    // Wherever the touch ends, the script stops.
    stopAllActions();
    switch (button) {
        case kButtonSkip:
            func_move_next();
            break;
    }
}

// Unlike the skip button, this leaves the pending script calls alone; if they still reach the
// flash, the check in func_move_next() stops a second exit.
void CSceneNew::onBack() {
    app->PlayDefaultButton();
    func_move_next();
}

void CSceneNew::describeMembers(MemberWriter& out) const {
    out.add("step", step);
    out.add("typing_index", typing_index);
}
