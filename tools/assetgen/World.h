#pragma once
// The world numbers the pictures depend on: cat names and sheet sizes, quest sheets and
// texts, place names. They must agree with the game's tables; the package test compares
// them with game/core/Tables.h once that is part of the build.

namespace assetgen {

struct CatInfo {
    const char* name;
    int frames, columns, frameW, frameH, roomX, roomY, coinClass, sound;
};

struct QuestInfo {
    const char* text;
    int cat, place, searchAt, fromCount, goal, frames, columns, frameW, frameH;
};

constexpr int kCatCount = 80;
constexpr int kQuestCount = 20;
constexpr int kPlaceCount = 4;

extern const CatInfo kCats[kCatCount];
extern const QuestInfo kQuests[kQuestCount];
extern const char* const kPlaceNames[kPlaceCount];

}  // namespace assetgen
