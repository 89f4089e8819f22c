// Cat sprites and animations cut from the cat sheets. Row 0 of a cat's sheet
// holds its two walking frames and its shadow; its idle frames start at row 1.
// A quest's sheet holds its quest action from the top-left corner.
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "game/core/AppManager.h"
#include "game/ui/CDraw.h"

namespace {
constexpr float kWalkDelay = 0.2f;
constexpr float kIdleDelay = 0.1f;
constexpr float kQuestDelay = 0.2f;

// Doesn't check the index; the callers in this file do so with isCatIndex first.
engine::Texture* catSheet(int cat) {
    char name[32];
    std::snprintf(name, sizeof name, "%d.png", cat);
    return CDraw::GetInstance()->GetTexture(kCharDir, name);
}

// Reads quest_table without a check, so the quest must have passed isQuestIndex. The file is named
// after the quest's cat, not after the quest.
engine::Texture* questSheet(int quest) {
    char name[32];
    std::snprintf(name, sizeof name, "%d_q.png", quest_table[static_cast<size_t>(quest)].cat);
    return CDraw::GetInstance()->GetTexture(kCharDir, name);
}

// A still frame standing on (x, y).
engine::Sprite* catFrame(engine::Node* parent, engine::Texture* sheet, engine::Rect rect, int x, int y, bool flip) {
    engine::Sprite* sprite = CDraw::GetInstance()->createSpriteWithTexture(
        parent, sheet, rect, engine::Vec2(static_cast<float>(x), static_cast<float>(y)), ALIGN_HCENTER, true, 1.0f);
    if (sprite) sprite->setFlippedX(flip);
    return sprite;
}

// An empty sprite standing on (x, y) that loops `animation` for ever. It shows the
// first frame at once, so it has its size (and is drawn) before its first step.
engine::Sprite* loopingSprite(engine::Node* parent, std::unique_ptr<engine::Animate> animation, int x, int y,
                              bool flip) {
    engine::Sprite* sprite =
        CDraw::GetInstance()->makeDefaultSprite(parent, static_cast<float>(x), static_cast<float>(y), true, -1, -1);
    if (!sprite) return nullptr;
    // The anchor at the middle of the bottom edge puts the feet on y, whatever the height of the
    // frame.
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setFlippedX(flip);
    // Has to come before the runAction below, which moves the animation away and leaves this
    // pointer empty.
    CDraw::show_first_frame(sprite, animation.get());
    sprite->runAction(engine::RepeatForever::create(std::move(animation)));
    return sprite;
}

}  // namespace

// Cuts the first idle frame, at the left of row 1. With frames of 100 x 120 the cut starts at (0,
// 120).
engine::Sprite* AppManager::make_cat_thum(engine::Node* parent, int cat, int x, int y, bool flip) {
    if (!isCatIndex(cat)) return nullptr;
    const S_CAT_INFO& info = cat_table[static_cast<size_t>(cat)];
    const auto w = static_cast<float>(info.frame_w), h = static_cast<float>(info.frame_h);
    return catFrame(parent, catSheet(cat), engine::Rect(0, h, w, h), x, y, flip);
}

engine::Sprite* AppManager::make_cat_shadow(engine::Node* parent, int cat, int x, int y, bool flip) {
    if (!isCatIndex(cat)) return nullptr;
    const S_CAT_INFO& info = cat_table[static_cast<size_t>(cat)];
    const auto w = static_cast<float>(info.frame_w), h = static_cast<float>(info.frame_h);
    // The shadow is the fourth cell of row 0: with frames 100 wide it starts at x 300.
    return catFrame(parent, catSheet(cat), engine::Rect(3 * w, 0, w, h), x, y, flip);
}

// Loops the first two cells of row 0, so one full step takes 0.4 s.
engine::Sprite* AppManager::make_cat_run(engine::Node* parent, int cat, int x, int y, bool flip) {
    if (!isCatIndex(cat)) return nullptr;
    const S_CAT_INFO& info = cat_table[static_cast<size_t>(cat)];
    return loopingSprite(parent,
                         CDraw::GetInstance()->eff_make_animate(catSheet(cat), 2, info.frame_w, info.frame_h, 2, 1,
                                                                kWalkDelay, 0, 0),
                         x, y, flip);
}

// Loops the idle frames. The last argument moves the start down by one frame height, past the
// walking row; the table gives the number of frames and how many stand in a row. A cat with 12
// frames repeats every 1.2 s.
engine::Sprite* AppManager::make_cat_ani(engine::Node* parent, int cat, int x, int y, bool flip) {
    if (!isCatIndex(cat)) return nullptr;
    const S_CAT_INFO& info = cat_table[static_cast<size_t>(cat)];
    return loopingSprite(parent,
                         CDraw::GetInstance()->eff_make_animate(catSheet(cat), info.frames, info.frame_w,
                                                                info.frame_h, info.columns, 1, kIdleDelay, 0,
                                                                info.frame_h),
                         x, y, flip);
}

// Returns the bare animation, owned by the caller, for use on a sprite that already exists. The
// overload below wraps it in a new looping sprite. A bad quest index gives null in both.
std::unique_ptr<engine::Animate> AppManager::make_cat_quest_ani(int quest) {
    if (!isQuestIndex(quest)) return nullptr;
    const S_QUEST_INFO& info = quest_table[static_cast<size_t>(quest)];
    return CDraw::GetInstance()->eff_make_animate(questSheet(quest), info.frames, info.frame_w, info.frame_h,
                                                  info.columns, 1, kQuestDelay, 0, 0);
}

engine::Sprite* AppManager::make_cat_quest_ani(engine::Node* parent, int quest, int x, int y, bool flip) {
    std::unique_ptr<engine::Animate> animation = make_cat_quest_ani(quest);
    // loopingSprite doesn't expect a null animation, so a bad quest has to stop here.
    if (!animation) return nullptr;
    return loopingSprite(parent, std::move(animation), x, y, flip);
}

// The thumbnails are 52-point cells, five a row: quest 7 is in column 2 of row 1, so its cut
// starts at (104, 52).
engine::Sprite* AppManager::make_cat_quest(engine::Node* parent, int quest, int x, int y) {
    if (!isQuestIndex(quest)) return nullptr;
    CDraw* draw = CDraw::GetInstance();
    return draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, "thumb_quest.png"),
                                         engine::Rect(static_cast<float>(quest % 5 * 52),
                                                      static_cast<float>(quest / 5 * 52), 52, 52),
                                         engine::Vec2(static_cast<float>(x), static_cast<float>(y)), ALIGN_CENTER,
                                         true, 1.0f);
}

engine::Sprite* AppManager::make_cat_mark(engine::Node* parent, int x, int y, int kind, bool bounce) {
    CDraw* draw = CDraw::GetInstance();
    // Kinds 0 and 1 lie side by side, at x 0 and x 184, and share one size. A higher kind gets the
    // single wider picture at (168, 420).
    const engine::Rect rect =
        kind <= 1 ? engine::Rect(static_cast<float>(kind * 184), 500, 184, 44) : engine::Rect(168, 420, 232, 48);
    engine::Sprite* mark = draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, "menu_object.png"),
                                                         rect, engine::Vec2(static_cast<float>(x), static_cast<float>(y)),
                                                         ALIGN_CENTER, true, 1.0f);
    // The mark is created at scale 1.0, where the bounce also ends, so the 0.6 s loop starts
    // smoothly.
    if (mark && bounce) make_action_updown(mark, 0.3f, 0.9f, 0.3f, 1.0f);
    return mark;
}

// Asks for the pictures a room needs before it is shown. The names must match those built by
// set_main_place, set_cover_place and catSheet, or the room loads other files than the ones
// prepared here.
void AppManager::prefetch_room(int place) {
    if (!isPlaceIndex(place)) return;
    CDraw* draw = CDraw::GetInstance();
    char name[32];
    std::snprintf(name, sizeof name, "bg_place%d.jpg", place);
    draw->PrefetchTexture(kMenuDir, name);
    std::snprintf(name, sizeof name, "bg_cover%d.png", place);
    draw->PrefetchTexture(kMenuDir, name);
    // For a place that isn't open the background and cover are enough; its cats are left out.
    if (!isOpenPlace(place)) return;
    const S_PLACE_INFO& info = place_table[static_cast<size_t>(place)];
    // A place's cats have consecutive numbers: a first cat of 10 and a count of 4 cover 10 to 13.
    // Those with a level of 0 or less are skipped.
    for (int cat = info.first_cat; cat < info.first_cat + info.cat_count; ++cat) {
        if (get_cat_list_lv(cat) <= 0) continue;
        std::snprintf(name, sizeof name, "%d.png", cat);
        draw->PrefetchTexture(kCharDir, name, true);
    }
}
