// The general popup's panels: the message table, the common pieces and the three
// layout builders, in the order of the layout table's layouts.
#include <array>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppManager.h"
#include "game/platform/SoundTable.h"
#include "game/rooms/CLayerPopMenu.h"
#include "game/ui/CDraw.h"

namespace {
constexpr engine::Color4B kLockedText{80, 80, 80, 255};

// Panel styles. A builder that also calls make_popup_button gives it the same style as its panel.
constexpr int kStyleSmall = 0;
constexpr int kStyleMedium = 1;
constexpr float kCatScale = 0.8f;
constexpr float kStarScale = 0.46f;

// Picked by the message column of popup_layout, not by the kind, so the order here must follow
// that column. Nine texts serve ten kinds because kinds 8 and 9 both name message 8.
constexpr std::array<const char*, 9> kMessages = {
    "폰드 렐루뷔다를 풀면\n냥이를 초대할 수 있다옹!\n\n\t귀여운 냥이를 수집해보자옹!",
    "동전이 부족하다옹!\n영상을 보고 동전을 충전하겠냐옹?",
    "힌트를 사용하겠냐옹?\n정답 한글자를 볼 수 있다옹!",
    "패스를 사용하겠냐옹?\n이 문제를 건너뛸 수 있다옹!",
    "냐옹!\n\n게임을 재미있게 즐기고 있다면\n칭찬을 부탁해도 될까옹^^",
    "감사합니다옹!\n\n더 재미있는 게임을 위해\n더욱 노력하겠습니다옹!",
    "정말\n폰드 렐루뷔다를\n종료하겠냐옹?",
    "정말\n게임을 포기하겠냐옹?",
    "[%s]냥이 %d마리를 모으면?",  // filled in by the quest layout
};

// The close button of the price and quest panels, and the review's "later".
constexpr engine::Rect kCloseButtonRect(0, 176, 184, 88);
// Touch ranges as x from, x to, y from, y to. They lie (46, 323) away from panel coordinates: the
// close picture at (418, 358) has its touch centre at (464, 681), the middle of 414..514 and
// 639..723. A picture moved in its builder needs its row moved by the same amount.
constexpr ButtonRow kCloseButton{414, 514, 639, 723};
constexpr ButtonRow kLaterButton{400, 500, 549, 633};
constexpr ButtonRow kActionPlateButton{110, 450, 363, 463};

// A centred label in `parent`, its lines centred too.
engine::Label* centredText(engine::Node* parent, const char* text, float x, float y, int size, engine::Color4B color) {
    engine::Label* label = CDraw::GetInstance()->DrawText(parent, text, x, y, kFont, size, color, ALIGN_CENTER);
    if (label) label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    return label;
}

engine::Sprite* picture(engine::Node* parent, const char* file, engine::Rect rect, float x, float y,
                        bool visible = true, float scale = 1.0f) {
    CDraw* draw = CDraw::GetInstance();
    return draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, file), rect, engine::Vec2(x, y),
                                         ALIGN_CENTER, visible, scale);
}

}  // namespace

const char* CLayerPopMenu::messageText(int message) {
    // A number outside the table gives an empty text instead of a read past the array.
    return message >= 0 && message < static_cast<int>(kMessages.size()) ? kMessages[static_cast<size_t>(message)]
                                                                         : "";
}

// --- Common pieces -------------------------------------------------------------

void CLayerPopMenu::make_draw_text(engine::Node* panel, int text_kind) {
    // text_kind is a kind, not a message number. It is not checked here: both callers pass `kind`,
    // which init has already held to 0..kKindCount - 1.
    const LayoutRow& r = popup_layout[static_cast<size_t>(text_kind)];
    engine::Label* label = centredText(panel, messageText(r.message), 234, static_cast<float>(r.text_y), r.size, kBlack);
    if (label) label->setLineHeight(static_cast<float>(r.size + 4));
}

void CLayerPopMenu::make_draw_cat(engine::Node* panel, int cat_layout) {
    // Only layout 0 shows the home cat; layouts 1 and 2 show popup_cat, read from AppManager while
    // the panel is built. open leaves popup_cat as it was when no cat is given, so such a popup
    // shows the last one set.
    engine::Sprite* cat = cat_layout == kLayoutHomeCat ? app->make_cat_ani(panel, kHomeCat, 234, 276, false)
                                                        : app->make_cat_run(panel, app->popup_cat, 234, 276, true);
    if (cat) cat->setScale(kCatScale);
}

// --- Layouts 0, 1, 2 -----------------------------------------------------------

void CLayerPopMenu::init_sprite_pop() {
    popup_node = app->make_sprite_pop_default(this, kStyleMedium, 0, 0);
    make_draw_cat(popup_node, row().layout);
    make_draw_text(popup_node, kind);
    app->make_popup_button(popup_node, menu, row().first_button, row().second_button, kStyleMedium);
    if (row().layout != kLayoutPrice) return;

    engine::Sprite* plate = picture(popup_node, "pop_btn.png", engine::Rect(184, 176, 184, 88), 234, 170);
    char price[16];
    std::snprintf(price, sizeof price, "%d", value);
    centredText(plate, price, 114, 44, 36, kBlack);
    engine::Sprite* close = picture(popup_node, "pop_btn.png", kCloseButtonRect, 418, 358);
    // Buttons are numbered in the order they are added. The close button has to follow the table's
    // button to become 1, which selectAction turns into kResultSecond; as button 0 it would start
    // the video in the coin-shortage popup.
    addButtons(menu, std::span(&kCloseButton, 1), {close});
}

// --- Layout 4 --------------------------------------------------------------------

void CLayerPopMenu::init_sprite_pop_small() {
    popup_node = app->make_sprite_pop_default(this, kStyleSmall, 0, 0);
    make_draw_text(popup_node, kind);
    if (kind != kKindReview) {
        app->make_popup_button(popup_node, menu, row().first_button, row().second_button, kStyleSmall);
        return;
    }
    // The review has no first button, but an empty one keeps number 0 taken. "Later" is then 1 and
    // the stars are 2 to 6, as onTouchEnded and selectReview expect: button 6 means 6 - 1 = 5
    // stars.
    addEmptyButton(menu);
    engine::Sprite* later = picture(popup_node, "pop_btn.png", kCloseButtonRect, 404, 268);
    addButtons(menu, std::span(&kLaterButton, 1), {later});
    for (int k = 0; k < 5; ++k) {
        picture(popup_node, "mark.png", engine::Rect(156, 156, 156, 156), static_cast<float>(80 + 72 * k), 92, true,
                kStarScale);
        // Each range is 80 wide on a step of 72, so neighbours share 8: the first two are 86..166
        // and 158..238.
        addButton(menu, nullptr, 86 + 72 * k, 166 + 72 * k, 375, 455);
    }
}

// The filled stars of a rating of `stars`, each fading in 0.1 s after the one before.
void CLayerPopMenu::selectReviewStars(int stars) {
    for (int k = 0; k < stars; ++k) {
        engine::Sprite* star = picture(popup_node, "mark.png", engine::Rect(0, 156, 156, 156),
                                       static_cast<float>(80 + 72 * k), 92, true, kStarScale);
        if (!star) continue;
        // Without this the star would stand there in full during its delay.
        star->setOpacity(0);
        // The fifth star waits 0.4 s and fades for 0.3 s, so it is complete at 0.7 s, before the
        // 1.0 s after which selectReview goes on to Move_Review.
        star->runAction(engine::Sequence::create(engine::DelayTime::create(0.1 * k), engine::FadeIn::create(0.3)));
    }
}

// --- Layout 3 --------------------------------------------------------------------

void CLayerPopMenu::init_sprite_pop_quest() {
    // No range check is needed: init refuses a quest layout whose value is not a quest index
    // before it calls any builder.
    const S_QUEST_INFO& quest = quest_table[static_cast<size_t>(value)];
    popup_node = app->make_sprite_pop_default(this, kStyleMedium, 0, 0);
    picture(popup_node, "quest.png", engine::Rect(328, 124, 92, 52), 234, 236);
    app->make_cat_ani(popup_node, quest.cat, 234, 276, false);

    char text[128];
    // Message 8 is itself the format, so its %s and %d must keep matching the place name and the
    // goal passed here, in that order.
    std::snprintf(text, sizeof text, messageText(row().message), place_table[static_cast<size_t>(quest.place)].name,
                  quest.goal);
    centredText(popup_node, text, 234, static_cast<float>(row().text_y), row().size, kBlack);

    engine::Sprite* count = picture(popup_node, "quest.png", engine::Rect(288, 176, 160, 36), 234, 160);
    std::snprintf(text, sizeof text, "현재:%d마리", app->get_cat_count(quest.place));
    centredText(count, text, 80, 18, 20, kWhite);

    const bool locked = kind == kKindQuest;
    engine::Sprite* plate =
        picture(popup_node, "quest.png", locked ? engine::Rect(0, 88, 328, 88) : engine::Rect(0, 0, 328, 88), 234, 90);
    // Button 0 for both quest kinds: selectAction answers it with the toast while the quest is
    // open and with kResultFirst once it is complete.
    addButtons(menu, std::span(&kActionPlateButton, 1), {plate});
    centredText(plate, quest.text, 164, 46, 30, locked ? kLockedText : kBlack);

    if (kind == kKindQuestComplete) {
        // Created hidden and at double size. start_ani finds it by its tag when the panel has
        // finished opening, shows it and shrinks it to 1.0 in half a second.
        engine::Sprite* stamp = picture(popup_node, "quest.png", engine::Rect(328, 0, 124, 124), 392, 324, false, 2.0f);
        if (stamp) stamp->setTag(kTagStamp);
        addEmptyButton(menu);
        app->PlayEff(kSoundQuestPopup, false);
    } else {
        picture(plate, "quest.png", engine::Rect(420, 124, 52, 52), 22, 68);
        engine::Sprite* close = picture(popup_node, "pop_btn.png", kCloseButtonRect, 418, 358);
        addButtons(menu, std::span(&kCloseButton, 1), {close});
    }
}

void CLayerPopMenu::start_ani() {
    if (kind != kKindQuestComplete || !popup_node) return;
    engine::Node* stamp = popup_node->getChildByTag(kTagStamp);
    if (!stamp) return;
    stamp->setVisible(true);
    stamp->runAction(engine::ScaleTo::create(0.5, 1.0f));
}
