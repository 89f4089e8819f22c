#pragma once
// One picture of a screen's layout table — sheet in "pzImage/menu/", rectangle,
// centre, tag (-1 none), shown, scale — and the one call that builds it, so the
// rooms screens' layouts read as their tables.
#include "game/ui/CDraw.h"

struct PictureRow {
    const char* sheet;
    engine::Rect rect;
    float x;
    float y;
    int tag = -1;
    bool visible = true;
    float scale = 1.0f;
};

// The row's sprite, centre-anchored on `parent`; null when there is no parent.
inline engine::Sprite* AddPicture(CDraw* draw, engine::Node* parent, const PictureRow& row) {
    engine::Sprite* sprite = draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, row.sheet),
                                                           row.rect, ALIGN_CENTER, row.tag, -999, row.visible, 1.0f);
    if (!sprite) return nullptr;
    sprite->setPosition(row.x, row.y);
    sprite->setScale(row.scale);
    return sprite;
}
