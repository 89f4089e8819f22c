/*
 * Copies the game's cat, quest and place tables, row by row and in the same order, into the tool's
 * own arrays, so an index means the same on both sides.
 */
#include "tools/assetgen/World.h"

#include "game/core/Tables.h"

#include <cstddef>
#include <utility>

namespace assetgen {

// The copies run to the tool's counts, so a row added to the game alone would otherwise be dropped
// silently.
static_assert(CAT_COUNT == kCatCount && QUEST_COUNT == kQuestCount && PLACE_COUNT == kPlaceCount);

namespace {

constexpr CatInfo toCat(const S_CAT_INFO& c) {
    return {c.name, c.frames, c.columns, c.frame_w, c.frame_h, c.room_x, c.room_y, c.coin_class, c.sound};
}

constexpr QuestInfo toQuest(const S_QUEST_INFO& q) {
    // Filled by position: swapping two ints here or in QuestInfo still compiles but mixes up their
    // values.
    return {q.text, q.cat, q.place, q.search_at, q.from_count, q.goal, q.frames, q.columns, q.frame_w, q.frame_h};
}

template <std::size_t... I>
constexpr std::array<CatInfo, kCatCount> cats(std::index_sequence<I...>) {
    return {toCat(cat_table[I])...};
}

template <std::size_t... I>
constexpr std::array<QuestInfo, kQuestCount> quests(std::index_sequence<I...>) {
    return {toQuest(quest_table[I])...};
}

template <std::size_t... I>
constexpr std::array<const char*, kPlaceCount> places(std::index_sequence<I...>) {
    return {place_table[I].name...};
}

}  // namespace

const std::array<CatInfo, kCatCount> kCats = cats(std::make_index_sequence<kCatCount>());
const std::array<QuestInfo, kQuestCount> kQuests = quests(std::make_index_sequence<kQuestCount>());
const std::array<const char*, kPlaceCount> kPlaceNames = places(std::make_index_sequence<kPlaceCount>());

}  // namespace assetgen
