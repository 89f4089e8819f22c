#pragma once
// The world numbers the pictures depend on: cat names and sheet sizes, quest sheets and
// texts, place names, taken from the game's own tables (game/core/Tables.h) so the
// pictures can never disagree with what the game cuts from them.

#include <array>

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

extern const std::array<CatInfo, kCatCount> kCats;
extern const std::array<QuestInfo, kQuestCount> kQuests;
extern const std::array<const char*, kPlaceCount> kPlaceNames;

}  // namespace assetgen
