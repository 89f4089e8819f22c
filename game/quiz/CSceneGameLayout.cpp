// The quiz scene's look: the nodes built at creation, in their table's order, and
// the effects its rules run (question pop-in, verdict, flying star, coins, clear).
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/SoundTable.h"
#include "game/quiz/CSceneGame.h"
#include "game/quiz/QuizTable.h"
#include "game/ui/CDraw.h"
#include "game/ui/LayoutRows.h"

namespace {

using engine::Rect;
using engine::Vec2;
constexpr engine::Color4B kGrey{170, 170, 170, 255};

// --- Nodes made at creation, in the order of the layout table ---------------------
constexpr float kBgLeg = 4.0f;
// The x and y here are the cat's standing point. kCatExit keeps the same y, so the final run is a
// level one to the right.
constexpr Vec2 kCatPos{270, 440};
constexpr const char* kObjects = "game_object.png";
// The category plate starts at scale 0: the entry grows it.
constexpr PictureRow kPlate{kObjects, {0, 284, 504, 80}, 270, 842, CSceneGame::kTagPlate, true, 0.0f};
constexpr LabelRow kCategoryLabel{"", 252, 40, 30, kWhite};
// Created hidden. _pop_board is what first shows it, so the empty board is not seen while the
// category plate is still growing.
constexpr PictureRow kBoard{kObjects, {0, 0, 436, 200}, 270, 686, CSceneGame::kTagBoard, false};
constexpr LabelRow kBoardLabel{"", 218, 116, 46, kBlack};
constexpr PictureRow kField{"input_1.png", {0, 0, 320, 68}, 270, 348, CSceneGame::kTagField, false};
constexpr LabelRow kPlaceholder{"정답입력", 160, 34, 40, kGrey};
// Sits exactly on the placeholder. _update_answer_field shows one of the two and hides the other,
// so they don't overlap.
constexpr LabelRow kAnswer{"", 160, 34, 40, kBlack};
constexpr Vec2 kCoinBoxPos{452, 28};
constexpr Rect kStarLit{0, 156, 156, 156};
constexpr Rect kStarUnlit{156, 156, 156, 156};
// The tags run on from kTagStar0 because _update_stars finds star i by adding i. The x values
// stand 46 apart, the distance kStarStep repeats for the flying star, so moving a star means
// changing both.
constexpr PictureRow kStars[3] = {
    {"mark.png", kStarUnlit, 224, 28, CSceneGame::kTagStar0, true, 0.3f},
    {"mark.png", kStarUnlit, 270, 28, CSceneGame::kTagStar0 + 1, true, 0.3f},
    {"mark.png", kStarUnlit, 316, 28, CSceneGame::kTagStar0 + 2, true, 0.3f},
};
// The picture covers exactly its touch area in kButtons: 94 ± 84 gives 10..178 and 142 ± 42 gives
// 100..184. The hint and pass rows match theirs in the same way. Move a picture and its touch row
// together.
constexpr PictureRow kVideo{kObjects, {0, 200, 168, 84}, 94, 142, CSceneGame::kTagVideoButton, false};
constexpr PictureRow kBadge{kObjects, {0, 364, 104, 48}, 84, 88, CSceneGame::kTagBadge, true};
constexpr LabelRow kBadgeLabel{"", 64, 30, 16, kWhite, CSceneGame::kTagBadgeLabel};
constexpr PictureRow kHint{kObjects, {168, 200, 168, 84}, 270, 142, CSceneGame::kTagHintButton, false};
constexpr PictureRow kPass{kObjects, {336, 200, 168, 84}, 446, 142, CSceneGame::kTagPassButton, false};

// --- Effects ------------------------------------------------------------------------
constexpr Rect kMarkRight{0, 0, 156, 156};
constexpr Rect kMarkWrong{156, 0, 156, 156};
constexpr Rect kCoinRect{312, 0, 156, 156};
constexpr Vec2 kResultMarkPos{414, 348};
// The centre of the answer field, so the star seems to leave the typed word.
constexpr Vec2 kFlyStart{270, 348};
constexpr Vec2 kFlyMid{192, 640};
// A height in the scene's coordinates, while the star rows are placed in the title bar's. The
// flying star and its burst are children of the scene, so this value has to follow if the bar or
// its stars move.
constexpr float kFlyTopY = 934;
constexpr float kStarStep = 46;
constexpr int kFlyZ = 100000;
constexpr int kBurstZ = 1000;
constexpr Vec2 kCoinStart{270, 514};
constexpr Vec2 kCoinMid{338, 744};
constexpr Vec2 kCoinEnd{394, 934};
constexpr Vec2 kCoinNumberRise{394, 948};
constexpr Vec2 kCatExit{540, 440};
constexpr float kBoardPopTime = 1.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kReactionScale = 0.75f;

// Reaction words: group 0 right, 1 wrong, 2 clear; one picked by the second.
constexpr const char* kResultWords[15] = {
    "정답!", "굿!",     "호오~",   "맞혔다!", "딩동댕!",
    "땡!",   "틀렸다!", "아닌데?", "까비!",   "잘 생각해봐!",
    "클리어!", "나이스!", "잘한다!", "고인물인가?", "짱!",
};

engine::Texture* menuPicture(CDraw* draw, const char* name) { return draw->GetTexture(kMenuDir, name); }

}  // namespace

// Null until _init_sprite_game has tagged the bar, or when no bar was made; callers check for it.
engine::Node* CSceneGame::titleBar() const { return getChildByTag(kTagTitleBar); }

// Needs quiz_place, quiz_cat and a cleared menu, which init prepares first. Later code finds the
// nodes again by tag or through the four label members, so a tag changed here has to change there
// too.
void CSceneGame::_init_sprite_game() {
    // 1. The scrolling search background.
    if (engine::Node* bg = app->make_search_bg(this, quiz_place, kBgLeg)) bg->setTag(kTagSearchBg);

    // 2. The cat played for, facing the way it will run off. A quiz started
    //    without a searched cat (only by the development start option) shows none.
    if (isCatIndex(quiz_cat)) {
        if (engine::Node* cat = app->make_cat_run(this, quiz_cat, kCatPos.x, kCatPos.y, true)) cat->setTag(kTagCat);
    }

    // 3-4. The category plate and its label.
    engine::Sprite* plate = AddPicture(draw, this, kPlate);
    // Lets the category text fade together with the plate when _game_clear_ani fades it out.
    plate->setCascadeOpacityEnabled(true);
    category_label = AddLabel(draw, plate, kCategoryLabel);

    // 5-6. The quiz board and its label.
    engine::Sprite* board = AddPicture(draw, this, kBoard);
    board_label = AddLabel(draw, board, kBoardLabel);
    if (board_label) board_label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);

    // 7-9. The answer field, its blinking placeholder and the typed word.
    engine::Sprite* field = AddPicture(draw, this, kField);
    placeholder_label = AddLabel(draw, field, kPlaceholder);
    answer_label = AddLabel(draw, field, kAnswer);
    if (answer_label) answer_label->setVisible(false);
    if (placeholder_label) {
        // One blink takes 0.4 s. The Show in this loop would bring the placeholder back over a
        // typed word, which is why _update_answer_field pauses the label as well as hiding it.
        placeholder_label->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(0.2), engine::Hide::create(),
                                     engine::DelayTime::create(0.2), engine::Show::create())));
    }

    // 10-12. The title bar with its back button, the coin box and the three stars.
    engine::Node* bar = app->make_top_title(this, -1, true);
    if (bar) {
        bar->setTag(kTagTitleBar);
        if (engine::Node* box = app->make_coin_box(bar, kCoinBoxPos.x, kCoinBoxPos.y, app->coin())) box->setTag(kTagCoinBox);
        for (const PictureRow& star : kStars) AddPicture(draw, bar, star);
    }

    // 13-15. The video button with its wiggling coin badge and the reward on it.
    engine::Sprite* video = AddPicture(draw, this, kVideo);
    video->setCascadeOpacityEnabled(true);
    engine::Sprite* badge = AddPicture(draw, video, kBadge);
    // The fade has to pass from button to badge to number, so each level turns cascading on.
    // Without it the badge or its number would stand at full strength while the button is still
    // transparent.
    badge->setCascadeOpacityEnabled(true);
    if (engine::Label* reward = AddLabel(draw, badge, kBadgeLabel)) {
        reward->setCascadeOpacityEnabled(true);
        // Sixteen bytes hold every 32-bit value: the longest, -2147483648, takes 11 characters and
        // the terminator.
        char text[16];
        // Kind 1 is the video reward, the same amount _use_coin pays out after a watched video.
        std::snprintf(text, sizeof text, "%d", app->get_coin_value(1));
        reward->setString(text);
    }
    {
        // Two passes of four turns at 0.1 s make 0.8 s of wiggling, then 3 s of rest, so the cycle
        // is 3.8 s. Each pass ends at angle 0, which leaves the badge upright while it rests.
        std::vector<std::unique_ptr<engine::Action>> wiggle;
        for (int pass = 0; pass < 2; ++pass) {
            for (float angle : {-5.0f, 0.0f, 5.0f, 0.0f}) wiggle.push_back(engine::RotateTo::create(0.1, angle));
        }
        wiggle.push_back(engine::DelayTime::create(3.0));
        badge->runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(wiggle))));
    }

    // 16-17. The hint and pass buttons.
    engine::Sprite* hint = AddPicture(draw, this, kHint);
    hint->setCascadeOpacityEnabled(true);
    engine::Sprite* pass = AddPicture(draw, this, kPass);
    pass->setCascadeOpacityEnabled(true);

    engine::Node* back = bar ? bar->getChildByTag(kTagBackButton) : nullptr;
    // The nodes must stand in the order of the Button enum, because onTouchEnded switches on the
    // index. The answer area has no node, and back may be null when there is no title bar.
    addButtons(menu, kButtons, {nullptr, back, video, hint, pass});
}

void CSceneGame::_start_entry_ani() {
    if (category_label) category_label->setString(currentCategory());
    if (engine::Node* plate = getChildByTag(kTagPlate)) plate->runAction(engine::ScaleTo::create(0.3, 1.0f));
    after(0.3f + 0.5f, [this] { _start_quiz(); });
    app->PlayEff(kSoundQuiz, false);
    for (int tag : {kTagVideoButton, kTagHintButton, kTagPassButton}) {
        if (engine::Node* button = getChildByTag(tag)) {
            button->setVisible(true);
            // The buttons were created hidden. Opacity goes to 0 along with making them visible,
            // so they don't flash at full strength before the fade.
            button->setOpacity(0);
            button->runAction(engine::FadeIn::create(1.0));
        }
    }
}

void CSceneGame::_pop_board() {
    engine::Node* board = getChildByTag(kTagBoard);
    if (!board) return;
    // Drops whatever still runs on the board, above all the delayed Hide of a verdict, which could
    // otherwise hide the next question. For the same reason a caller must add its own board action
    // after this call, not before.
    board->stopAllActions();
    board->setScale(0);
    board->setVisible(true);
    board->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kBoardPopTime, 1.0f), kElasticPeriod));
}

// Shows quiz_text as it stands, so _make_quiz must have filled it for a new question. After a
// wrong answer it still holds the revealed syllables.
void CSceneGame::_show_quiz() {
    if (board_label) {
        board_label->setString(quiz_text);
        // Undoes the smaller scale that _set_reaction_word leaves on the shared label.
        board_label->setScale(1.0f);
    }
    _pop_board();
    app->PlayEff(kSoundPop, false);
    // Play opens halfway through the board's 1 s pop-in; the player need not wait for it to
    // settle.
    after(0.5f, [this] {
        if (engine::Node* field = getChildByTag(kTagField)) field->setVisible(true);
        state = kStateReady;
    });
}

// Writes over the board's label but leaves quiz_text alone, so _show_quiz can put the question
// back afterwards.
void CSceneGame::_set_reaction_word(int group) {
    const int64_t now = engine::CalendarClock::get().nowSeconds();
    // Each group owns five neighbouring words. Group 1 at a second whose remainder is 3 gives 1 *
    // 5 + 3 = 8, "까비!". The second modulo keeps the remainder in 0..4 for a negative time too: -2
    // becomes 3.
    const int word = group * 5 + static_cast<int>(((now % 5) + 5) % 5);
    if (board_label) {
        board_label->setString(kResultWords[word]);
        board_label->setScale(kReactionScale);
    }
    app->PlayEff(kSoundPop, false);
}

// For a right answer quiz_step must already be raised, as _chk_answer does, since the flying star
// takes its target from it. The state stays kStateAnswer through the whole verdict; _show_quiz
// ends it.
void CSceneGame::_make_eff_result(bool right) {
    if (right) _make_flying_star();
    _make_result_mark(right);
    _set_reaction_word(right ? 0 : 1);
    _pop_board();
    if (engine::Node* board = getChildByTag(kTagBoard)) {
        // Comes after _pop_board, which would stop it. The board pops for 1 s, stays 1 s and
        // hides, at the same 2 s mark as the timer for _after_verdict.
        board->runAction(engine::Sequence::create(engine::DelayTime::create(kBoardPopTime),
                                                  engine::DelayTime::create(1.0), engine::Hide::create()));
    }
    app->PlayEff(right ? kSoundRight : kSoundWrong, false);
    after(kBoardPopTime + 1.0f, [this, right] { _after_verdict(right); });
}

void CSceneGame::_make_result_mark(bool right) {
    engine::Sprite* mark = draw->createSpriteWithTexture(this, menuPicture(draw, "mark.png"),
                                                         right ? kMarkRight : kMarkWrong, kResultMarkPos, ALIGN_CENTER,
                                                         false, 0);
    mark->setTag(kTagResultMark);
    // Runs 0.4 + 0.1 + 0.6 = 1.1 s and then removes itself, so the mark is gone before the verdict
    // ends at 2 s.
    mark->runAction(engine::Sequence::create(engine::Show::create(), engine::ScaleTo::create(0.4, 1.5f),
                                             engine::ScaleTo::create(0.1, 1.0f), engine::DelayTime::create(0.6),
                                             engine::RemoveSelf::create()));
}

void CSceneGame::_make_flying_star() {
    // quiz_step counts the question just finished, so callers raise it first. Step 1 gives 224,
    // the first star; step 3 gives 224 + 46 * 2 = 316, the third. With step 0 the star would land
    // left of the row.
    const float x = kStars[0].x + kStarStep * static_cast<float>(quiz_step - 1);
    engine::Sprite* star =
        draw->createSpriteWithTexture(this, menuPicture(draw, "mark.png"), kStarLit, kFlyStart, ALIGN_CENTER, true, 0);
    star->setLocalZOrder(kFlyZ);
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.4, kFlyMid), engine::ScaleTo::create(0.4, 1.0f),
                              engine::RotateBy::create(0.4, 360)),
        engine::Spawn::create(engine::MoveTo::create(0.4, {x, kFlyTopY}), engine::ScaleTo::create(0.4, 0.26f),
                              engine::RotateBy::create(0.4, 360)),
        engine::CallFunc::create(guarded([this, x] {
            // Runs on landing, 0.8 s after the start, so the title bar's star lights up only when
            // the flying one reaches it.
            _make_star_burst(x);
            _update_stars();
        })),
        engine::RemoveSelf::create()));
    app->PlayEff(kSoundStar, false);
}

void CSceneGame::_make_star_burst(float x) {
    // Starts at 0.26, the scale at which the flying star lands, so the burst seems to grow out of
    // it.
    engine::Sprite* burst = draw->createSpriteWithTexture(this, menuPicture(draw, "mark.png"), kStarLit,
                                                          {x, kFlyTopY}, ALIGN_CENTER, true, 0.26f);
    burst->setLocalZOrder(kBurstZ);
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.3, 0.5f), engine::FadeOut::create(0.3)),
        engine::RemoveSelf::create()));
}

void CSceneGame::_update_stars() {
    engine::Node* bar = titleBar();
    if (!bar) return;
    for (int i = 0; i < 3; ++i) {
        // Lights as many stars as questions are finished: with quiz_step 2, stars 0 and 1. A
        // missing child, or one that isn't a sprite, is skipped.
        if (auto* star = dynamic_cast<engine::Sprite*>(bar->getChildByTag(kTagStar0 + i)))
            star->setTextureRect(i < quiz_step ? kStarLit : kStarUnlit);
    }
}

void CSceneGame::_update_coin_box() {
    engine::Node* bar = titleBar();
    // Shows the balance as it is now, so the coins must be added or taken before this call, as
    // _use_coin does.
    if (engine::Node* box = bar ? bar->getChildByTag(kTagCoinBox) : nullptr) app->update_coin_box(box, app->coin());
}

// Only display: it adds no coins. amount is just the number shown, and the box is refreshed from
// the real balance when the coin lands after 0.5 s.
void CSceneGame::_make_coin_effect(int amount) {
    engine::Sprite* coin =
        draw->createSpriteWithTexture(this, menuPicture(draw, "mark.png"), kCoinRect, kCoinStart, ALIGN_CENTER, true, 0);
    coin->setLocalZOrder(kFlyZ);
    coin->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.25, kCoinMid), engine::ScaleTo::create(0.25, 0.6f)),
        engine::Spawn::create(engine::MoveTo::create(0.25, kCoinEnd), engine::ScaleTo::create(0.25, 0.3f)),
        engine::CallFunc::create(guarded([this] { _update_coin_box(); })), engine::RemoveSelf::create()));
    if (engine::Node* number = app->make_img_num(this, amount, kCoinEnd.x, kCoinEnd.y, 1)) {
        number->setAnchorPoint({0.5f, 0.5f});
        app->make_ani_img_num(number, 0.08f, 0.8f, kCoinNumberRise, 0.5f);
    }
    app->PlayEff(kSoundCoin, false);
}

// The steps are chained timers: 0.25 s of pause, 1.5 s for the clear word, then 0.8 s for the
// cat's run, so the scene leaves 2.55 s after this call.
void CSceneGame::_game_clear_ani() {
    after(0.25f, [this] {
        for (int tag : {kTagPlate, kTagVideoButton, kTagHintButton, kTagPassButton}) {
            if (engine::Node* node = getChildByTag(tag)) node->runAction(engine::FadeOut::create(0.5));
        }
        _set_reaction_word(2);
        _pop_board();
        app->PlayEff(kSoundClear, false);
        if (engine::Node* bg = getChildByTag(kTagSearchBg)) app->stopBGMove(bg);
        after(1.5f, [this] { _game_clear_run(); });
    });
}

void CSceneGame::_game_clear_run() {
    if (engine::Node* board = getChildByTag(kTagBoard)) board->setVisible(false);
    if (engine::Node* cat = getChildByTag(kTagCat)) {
        cat->setFlippedX(false);
        cat->runAction(engine::MoveTo::create(0.8, kCatExit));
    }
    // The coin lands after 0.5 s, within the 0.8 s before leaving, so the box is still refreshed
    // in time.
    _make_coin_effect(app->get_coin_value(0));
    // Waits as long as the cat's run. Move_Next stops the layer's actions, so a shorter delay
    // would cut the run off.
    after(0.8f, [this] {
        state = kStateLeaving;
        // Chosen before Move_Next, which sets no destination of its own; giving up does the same
        // with kNextAD.
        next = kNextInvite;
        Move_Next();
    });
}
