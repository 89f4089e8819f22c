#pragma once
// A screen's layout as tables: one row a picture — sheet in "pzImage/menu/",
// rectangle, centre, tag (-1 none), shown, scale — or a label — text, position,
// size, colour, tag — and the one call that builds each, so a layout reads as its
// tables and every screen lays itself out the same way.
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
    engine::Sprite* sprite = draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, row.sheet), row.rect,
                                                           ALIGN_CENTER, row.tag, -999, row.visible, 1.0f);
    if (!sprite) return nullptr;
    sprite->setPosition(row.x, row.y);
    sprite->setScale(row.scale);
    return sprite;
}

struct LabelRow {
    const char* text;
    float x;
    float y;
    int size;
    engine::Color4B color;
    int tag = -1;
};

// The row's label in the game's font, centre-anchored on `parent`; null when there
// is no parent.
inline engine::Label* AddLabel(CDraw* draw, engine::Node* parent, const LabelRow& row) {
    engine::Label* label = draw->DrawText(parent, row.text, row.x, row.y, kFont, row.size, row.color, ALIGN_CENTER);
    if (label && row.tag >= 0) label->setTag(row.tag);
    return label;
}
