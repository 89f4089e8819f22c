// The main room's controls as they are built: the top and bottom bars, the place
// arrows, the play button with its endless animation, the quest bubble and the
// share button.
#include <cstdio>

#include "engine/action/Action.h"
#include "game/core/AppManager.h"
#include "game/rooms/CSceneMain.h"
#include "game/ui/CDraw.h"
#include "game/ui/LayoutRows.h"

namespace {

// Top bar: the bar itself, then the cat count plate on it.
constexpr PictureRow kTopBar{"info_box.png", {0, 0, 540, 56}, 270, 988, CSceneMain::kTagTopBar};
// The position is in the bar's own coordinates, as make_top_bar adds the plate to the bar: y 28 is
// the middle of its 56 high picture.
constexpr PictureRow kCountPlate{"info_box.png", {0, 124, 160, 52}, 88, 28, CSceneMain::kTagCountPlate};

// Bottom bar, its buttons, and the badges for 10, 30, 50 and 70 cats.
constexpr PictureRow kBottomBar{"info_box.png", {0, 56, 540, 68}, 270, -34, CSceneMain::kTagBottomBar};
// Like the option button and the badges, placed in the bottom bar's coordinates, so it moves with
// the bar.
constexpr PictureRow kBookButton{"info_box.png", {80, 176, 80, 80}, 396, 48, CSceneMain::kTagBookButton};
constexpr PictureRow kOptionButton{"info_box.png", {160, 176, 80, 80}, 476, 48, CSceneMain::kTagOptionButton};
// One badge and the cat count from which make_bottom_bar shows it.
struct BadgeRow {
    int cats;
    PictureRow picture;
};
// The tags run on from kTagBadgeFirst in row order, so a new row needs the next free tag.
constexpr BadgeRow kBadges[] = {
    {10, {"info_box.png", {0, 256, 80, 100}, 48, 58, CSceneMain::kTagBadgeFirst}},
    {30, {"info_box.png", {80, 256, 80, 100}, 110, 58, CSceneMain::kTagBadgeFirst + 1}},
    {50, {"info_box.png", {160, 256, 80, 100}, 170, 58, CSceneMain::kTagBadgeFirst + 2}},
    {70, {"info_box.png", {240, 256, 80, 100}, 230, 58, CSceneMain::kTagBadgeFirst + 3}},
};

// Arrows, main button, quest bubble.
constexpr PictureRow kLeftArrow{"menu_object.png", {100, 228, 100, 96}, 64, 160, CSceneMain::kTagLeftArrow};
// The rectangle here is only a start value: update_arrow sets the one for the current place
// whenever it shows the arrow.
constexpr PictureRow kRightArrow{"menu_object.png", {100, 228, 100, 96}, 476, 160, CSceneMain::kTagRightArrow};
// Built hidden at the same point of the main button as the play container; update_main_button then
// shows one or the other.
constexpr PictureRow kLockedButton{"menu_object.png", {0, 0, 296, 132}, 0, 0, CSceneMain::kTagLockedButton, false};
constexpr PictureRow kQuestBubble{"quest.png", {0, 224, 220, 88}, 270, 242, CSceneMain::kTagQuestBubble};
// In the bubble's coordinates, so hiding the bubble hides the mark too.
constexpr PictureRow kQuestNew{"quest.png", {220, 224, 36, 36}, 212, 82, CSceneMain::kTagQuestNew};

// The play button's frames: six of 296 x 132 stacked in one column.
constexpr int kPlayFrames = 6;
// The frame size serves both btn_play.png and eff_shine1.png, and half of it centres the shine on
// the still picture.
constexpr int kPlayW = 296;
constexpr int kPlayH = 132;

// Passes a null parent on as a null result, so lookups can be nested, as for the count label
// inside the plate inside the bar, with one check at the end.
engine::Node* childOf(engine::Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }

// Does nothing for a null node or one that is not a label, since the cast gives null for both.
// Callers can pass a lookup's result unchecked.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

}  // namespace

// --- Top bar ------------------------------------------------------------------------

void CSceneMain::make_top_bar() {
    // At 56 high and centred on y 988, the bar is built spanning 960 to 1016.
    engine::Sprite* bar = AddPicture(draw, this, kTopBar);
    if (!bar) return;
    // The label starts empty; the tag is what lets update_top_bar find it and fill it in.
    if (engine::Label* name = draw->DrawText(bar, "", 270, 28, kFont, 32, kWhite, ALIGN_CENTER)) {
        name->setTag(kTagPlaceName);
    }
    if (engine::Sprite* plate = AddPicture(draw, bar, kCountPlate)) {
        if (engine::Label* count = draw->DrawText(plate, "", 88, 26, kFont, 20, kWhite, ALIGN_CENTER)) {
            count->setTag(kTagCount);
        }
    }
    if (engine::Sprite* box = app->make_coin_box(bar, 452, 28, -1)) box->setTag(kTagCoinBox);
    // Has to come last: the update finds the labels and the coin box by the tags set above.
    update_top_bar(show_place);
}

// Refreshes the name, cat count and coin box of a bar that is already built. An index that is no
// place leaves the old texts, and the check must stay ahead of the place_table lookup.
void CSceneMain::update_top_bar(int place) {
    if (!isPlaceIndex(place)) return;
    engine::Node* bar = getChildByTag(kTagTopBar);
    setText(childOf(bar, kTagPlaceName), place_table[static_cast<size_t>(place)].name);
    // Large enough for any int: at most 11 characters, 6 bytes of UTF-8 text and the end mark make
    // 18.
    char count[32];
    std::snprintf(count, sizeof count, "%d마리", app->get_cat_count(place));
    setText(childOf(childOf(bar, kTagCountPlate), kTagCount), count);
    if (engine::Node* box = childOf(bar, kTagCoinBox)) app->update_coin_box(box, -1);
}

// --- Bottom bar -----------------------------------------------------------------------

void CSceneMain::make_bottom_bar() {
    engine::Sprite* bar = AddPicture(draw, this, kBottomBar);
    // Without a bar both buttons stay null, but they are still handed to addButtons below.
    engine::Sprite* book = bar ? AddPicture(draw, bar, kBookButton) : nullptr;
    engine::Sprite* option = bar ? AddPicture(draw, bar, kOptionButton) : nullptr;
    if (bar) {
        // Asked with -1 in place of a place index; the result decides the badges. With 34 cats the
        // rows for 10 and 30 pass and those for 50 and 70 do not.
        const int owned = app->get_cat_count(-1);
        for (const BadgeRow& badge : kBadges) {
            if (owned >= badge.cats) AddPicture(draw, bar, badge.picture);
        }
    }
    // The two nodes must stand in the order of the kButtons rows that start at kButtonBook, or a
    // touch area gets the other button's picture.
    addButtons(menu, std::span(kButtons).subspan(kButtonBook, 2), {book, option});
}

// --- Arrows, main button, quest bubble --------------------------------------------------

void CSceneMain::make_main_button() {
    engine::Sprite* left = AddPicture(draw, this, kLeftArrow);
    engine::Sprite* right = AddPicture(draw, this, kRightArrow);
    engine::Sprite* main = draw->makeDefaultSprite(this, 270, 170, true, kTagMainButton, -1);
    if (main) {
        main->setAnchorPoint({0.5f, 0.5f});
        // An anchor for the animation: the cycle below clears and refills this node, while the
        // locked picture beside it is left alone.
        if (engine::Sprite* play = draw->makeDefaultSprite(main, 0, 0, true, kTagPlayContainer, -1)) {
            play->setAnchorPoint({0.5f, 0.5f});
        }
        AddPicture(draw, main, kLockedButton);
    }
    engine::Sprite* bubble = AddPicture(draw, this, kQuestBubble);
    if (bubble) {
        draw->makeDefaultSprite(bubble, 32, 58, true, kTagQuestCat, -1);
        // Left aligned and centred vertically, because the text that update_main_button writes has
        // two lines.
        if (engine::Label* text = draw->DrawText(bubble, "", 60, 58, kFont, 16, kBlack, ALIGN_VCENTER)) {
            text->setAlignment(engine::TextHAlignment::Left, engine::TextVAlignment::Center);
            text->setTag(kTagQuestText);
        }
        AddPicture(draw, bubble, kQuestNew);
    }
    // Four kButtons rows from kButtonLeftArrow on, matched by position with left, right, main and
    // bubble; keep both orders the same.
    addButtons(menu, std::span(kButtons).subspan(kButtonLeftArrow, 4), {left, right, main, bubble});
    // The updates look the nodes up by tag, so they can only follow the building above.
    update_main_button(show_place);
    update_arrow(show_place);
    // Started for a locked place as well: the cycle then runs inside the hidden container and is
    // already going when the container is shown.
    proc_main_button_ani();
}

void CSceneMain::update_main_button(int place) {
    const bool open = app->isOpenPlace(show_place);
    engine::Node* main = getChildByTag(kTagMainButton);
    // The play container and the locked picture get opposite visibility, so one replaces the other
    // on the same spot.
    if (engine::Node* play = childOf(main, kTagPlayContainer)) play->setVisible(open);
    if (engine::Node* locked = childOf(main, kTagLockedButton)) locked->setVisible(!open);

    engine::Node* bubble = getChildByTag(kTagQuestBubble);
    if (!bubble) return;
    // Hidden first, so that both early returns below leave no bubble with an old quest on screen.
    bubble->setVisible(false);
    // A reached goal waits for its popup; the bubble stays away until the reward.
    if (app->pending_quest() >= 0) return;
    quest_index = app->get_quest_index(place);
    if (quest_index < 0) return;
    bubble->setVisible(true);
    if (engine::Node* cat = childOf(bubble, kTagQuestCat)) {
        // The cat of the previous quest has to go first, or the new one would be added on top of
        // it.
        cat->removeAllChildren();
        app->make_cat_quest(cat, quest_index, 0, 0);
    }
    char text[128];
    // snprintf cuts a text that does not fit the buffer instead of writing past it.
    std::snprintf(text, sizeof text, "[%s]\n냥이 %d마리를 모으면?", place_table[static_cast<size_t>(place)].name,
                  quest_table[static_cast<size_t>(quest_index)].goal);
    setText(childOf(bubble, kTagQuestText), text);
    if (engine::Node* mark = childOf(bubble, kTagQuestNew)) mark->setVisible(app->is_quest_new(quest_index));
}

// Both arrows take the picture at x = (neighbour + 1) * 100. At place 2 the left one uses
// neighbour 1, so x 200 in the row at y 228; the right one uses neighbour 3, so x 400 in the row
// at y 324.
void CSceneMain::update_arrow(int place) {
    if (auto* left = dynamic_cast<engine::Sprite*>(getChildByTag(kTagLeftArrow))) {
        // Place 0 has no left neighbour.
        left->setVisible(place >= 1);
        if (place >= 1) left->setTextureRect(engine::Rect(static_cast<float>(place * 100), 228, 100, 96));
    }
    if (auto* right = dynamic_cast<engine::Sprite*>(getChildByTag(kTagRightArrow))) {
        // The last place, max_place - 1, has no right neighbour.
        const bool shown = place < max_place - 1;
        right->setVisible(shown);
        if (shown) right->setTextureRect(engine::Rect(static_cast<float>(place * 100 + 200), 324, 100, 96));
    }
}

// --- The play button's cycle: 1.8 s of play frames, 1 s still, 0.6 s of shine ----------

void CSceneMain::proc_main_button_ani() {
    engine::Node* container = childOf(getChildByTag(kTagMainButton), kTagPlayContainer);
    engine::Sprite* sprite = draw->makeDefaultSprite(container, 0, 0, true, kTagPlaySprite, -1);
    if (!sprite) return;
    sprite->setAnchorPoint({0.5f, 0.5f});
    // Six frames of 0.1 s, played 3 times, give the 1.8 s.
    std::unique_ptr<engine::Animate> frames =
        draw->eff_make_animate(draw->GetTexture(kMenuDir, "btn_play.png"), kPlayFrames, kPlayW, kPlayH, 1, 3, 0.1f, 0, 0);
    // Must come before the sequence below, which takes ownership of the animation and leaves
    // `frames` null.
    CDraw::show_first_frame(sprite, frames.get());
    sprite->runAction(
        engine::Sequence::create(std::move(frames), engine::CallFunc::create(guarded([this] { onMainButtonDone(); }))));
}

// Second part of the cycle: swaps the animated sprite for the first play frame, with the shine as
// its child.
void CSceneMain::onMainButtonDone() {
    engine::Node* container = childOf(getChildByTag(kTagMainButton), kTagPlayContainer);
    if (!container) return;
    container->removeAllChildren();
    engine::Sprite* still =
        draw->createSpriteWithTexture(container, draw->GetTexture(kMenuDir, "btn_play.png"),
                                      engine::Rect(0, 0, kPlayW, kPlayH), ALIGN_CENTER, kTagPlayContainer, -999,
                                      true, 1.0f);
    // The centre of the still picture in its own coordinates, 148 and 66.
    engine::Sprite* shine = still ? draw->makeDefaultSprite(still, kPlayW / 2, kPlayH / 2, true, -1, -1) : nullptr;
    if (!shine) return;
    shine->setAnchorPoint({0.5f, 0.5f});
    // The delay is the still second, then six shine frames run once for 0.6 s. Hiding comes before
    // the callback, so the last shine frame does not linger.
    shine->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0),
        draw->eff_make_animate(draw->GetTexture(kMenuDir, "eff_shine1.png"), kPlayFrames, kPlayW, kPlayH, 1, 1, 0.1f,
                               0, 0),
        engine::Hide::create(), engine::CallFunc::create(guarded([this] { onMainButtonShineDone(); }))));
}

// Closes the loop by clearing the container and starting again. One round lasts 1.8 + 1.0 + 0.6 =
// 3.4 s.
void CSceneMain::onMainButtonShineDone() {
    if (engine::Node* container = childOf(getChildByTag(kTagMainButton), kTagPlayContainer)) {
        container->removeAllChildren();
    }
    proc_main_button_ani();
}

// --- Share button ---------------------------------------------------------------------

void CSceneMain::_set_share_button(bool on) {
    // Recorded before the lookup, so the setting holds even when the button does not exist.
    share_enabled = on;
    engine::Node* button = getChildByTag(kTagShareButton);
    if (!button) return;
    // Back to x 600, outside the 540 wide layout, in both cases: off leaves it there, and on
    // always slides in from the edge, even if the button was already in view.
    button->setPosition(600, 286);
    if (on) app->set_delay_and_move_widget(button, 0, {512, 286});
}
