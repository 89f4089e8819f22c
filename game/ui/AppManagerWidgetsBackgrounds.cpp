// Place backgrounds, their covers, and the search background that slides right
// without end: two copies of one picture edge to edge, each moving one picture
// width per leg and starting over where it began.
#include <cstdio>

#include "engine/action/Action.h"
#include "game/core/AppManager.h"
#include "game/core/ScreenKit.h"
#include "game/ui/CDraw.h"

namespace {
// These tags do more than find the halves: onBGMoveDone reads them to tell which stretch a half
// travels.
constexpr int kTagSearchFirst = 1003;
constexpr int kTagSearchSecond = 1004;
constexpr int kTagCoverTop = 0;
constexpr int kTagCoverBottom = 1;
constexpr float kSearchWidth = 1080;

}  // namespace

engine::Sprite* AppManager::set_main_place(engine::Node* parent, int place) {
    // A negative place stands for the current one; set_cover_place follows the same rule.
    if (place < 0) place = curPlaceIndex();
    char name[32];
    std::snprintf(name, sizeof name, "bg_place%d.jpg", place);
    CDraw* draw = CDraw::GetInstance();
    return draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, name), engine::Rect(0, 0, 540, 960),
                                         engine::Vec2(270, 480), ALIGN_CENTER, true, 1.0f);
}

engine::Sprite* AppManager::set_cover_place(engine::Node* parent, int place) {
    if (place < 0) place = curPlaceIndex();
    char name[32];
    std::snprintf(name, sizeof name, "bg_cover%d.png", place);
    CDraw* draw = CDraw::GetInstance();
    // The cover is an empty holder at the parent's origin, so its two strips are placed in the
    // parent's coordinates and can be moved or removed as one.
    engine::Sprite* cover = draw->makeDefaultSprite(parent, 0, 0, true, -1, -1);
    if (!cover) return nullptr;
    engine::Texture* picture = draw->GetTexture(kMenuDir, name);
    // One picture holds both strips: its upper 180 rows go to the top edge at y 960, and the 60
    // rows below them go to the bottom edge at y 0.
    engine::Sprite* top = draw->createSpriteWithTexture(cover, picture, engine::Rect(0, 0, 540, 180),
                                                        engine::Vec2(0, 960), ALIGN_TOP, true, 1.0f);
    if (top) top->setTag(kTagCoverTop);
    engine::Sprite* bottom = draw->createSpriteWithTexture(cover, picture, engine::Rect(0, 180, 540, 60),
                                                           engine::Vec2(0, 0), ALIGN_LEFT, true, 1.0f);
    if (bottom) bottom->setTag(kTagCoverBottom);
    return cover;
}

engine::Sprite* AppManager::make_search_bg(engine::Node* parent, int picture, float duration) {
    // Must be set before the loop below, since onBGMoveDone reads it for the first leg. The app
    // keeps a single value, shared by every search background.
    search_bg_duration = duration;
    char name[32];
    std::snprintf(name, sizeof name, "bg_search%d.jpg", picture);
    CDraw* draw = CDraw::GetInstance();
    engine::Sprite* container = draw->makeDefaultSprite(parent, 0, 0, true, -1, -1);
    if (!container) return nullptr;
    engine::Texture* texture = draw->GetTexture(kMenuDir, name);
    for (int tag : {kTagSearchFirst, kTagSearchSecond}) {
        engine::Sprite* half = draw->createSpriteWithTexture(container, texture, engine::Rect(0, 0, kSearchWidth, 960),
                                                             ALIGN_LEFT, tag, -999, true, 1.0f);
        // The halves are created without a position; this call places each one and starts its
        // first leg.
        onBGMoveDone(half);
    }
    return container;
}

// Puts a half at its start, sends it one width to the right and calls itself again on arrival. The
// first goes from 0 to 1080 and the second from -1080 to 0, so they stay edge to edge. When both
// jump back, the second's picture at 0 is replaced by the same picture of the first, and the jump
// can't be seen.
void AppManager::onBGMoveDone(engine::Node* half) {
    if (!half) return;
    const bool first = half->getTag() == kTagSearchFirst;
    half->setPosition(first ? 0 : -kSearchWidth, 0);
    const engine::Vec2 to(first ? kSearchWidth : 0, 0);
    // Each leg reads the duration when it starts, so a new background's duration
    // takes over at the next leg.
    half->runAction(engine::Sequence::create(engine::MoveTo::create(search_bg_duration, to),
                                             engine::CallFunc::create(Guarded(half, [this, half] {
                                                 onBGMoveDone(half);
                                             }))));
}

void AppManager::stopBGMove(engine::Node* container) {
    if (!container) return;
    for (int tag : {kTagSearchFirst, kTagSearchSecond}) {
        // Stopping the actions also drops the callback at the end of the leg, so no new leg
        // begins. The half stays where it was.
        if (engine::Node* half = container->getChildByTag(tag)) half->stopAllActions();
    }
}
