#pragma once
// The player's whole progress: one fixed 5444-byte record that is also the save
// file's format (after scrambling). It is little-endian and has no gaps; every
// field offset is a multiple of 4, so pack(4) removes only the tail padding that
// the 64-bit times would otherwise add, and int32_t access stays aligned.
#include <bit>
#include <cstddef>
#include <cstdint>

inline constexpr int RECORD_SIZE = 5444;
// The save file in the writable directory: the record, scrambled.
inline constexpr const char* SAVE_FILE_NAME = "uCPondrel.101";
inline constexpr int RECORD_VALUE_COUNT = 1280;
inline constexpr int RECORD_FLAG_COUNT = 256;
inline constexpr int RECORD_RESERVED_SIZE = 48;

// Slots of `values`. Slots not named here stay 0.
inline constexpr int VALUE_COIN = 0;
inline constexpr int VALUE_CUR_PLACE = 1;
inline constexpr int VALUE_LAST_CAT = 2;
inline constexpr int VALUE_REVIEW_STEP = 3;
inline constexpr int VALUE_QUEST_SEEN = 50;    // + place
inline constexpr int VALUE_SEARCH_CAT = 150;   // + place
inline constexpr int VALUE_QUEST_CLEAR = 155;
inline constexpr int VALUE_CAT_LEVEL = 256;    // + cat

// Entries of `flags`. Entries not named here stay 0.
inline constexpr int FLAG_FIRST_RUN_DONE = 1;
inline constexpr int FLAG_WELCOME_SHOWN = 2;
inline constexpr int FLAG_PLACE_OPEN = 150;    // + place

#pragma pack(push, 4)
struct S_GAME_RECORD {
    uint64_t start_time;       // seconds since 1970 when the record was created
    uint64_t cloud_save_time;  // last cloud save request, 0 = never
    uint8_t reserved[RECORD_RESERVED_SIZE];
    int32_t values[RECORD_VALUE_COUNT];
    uint8_t opt_bgm;
    uint8_t opt_effect;
    uint8_t opt_vibrate;
    uint8_t opt_notify;
    uint8_t flags[RECORD_FLAG_COUNT];
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "the save file is a little-endian byte image");
static_assert(sizeof(S_GAME_RECORD) == RECORD_SIZE);
static_assert(alignof(S_GAME_RECORD) == 4);
static_assert(offsetof(S_GAME_RECORD, start_time) == 0);
static_assert(offsetof(S_GAME_RECORD, cloud_save_time) == 8);
static_assert(offsetof(S_GAME_RECORD, reserved) == 16);
static_assert(offsetof(S_GAME_RECORD, values) == 64);
static_assert(offsetof(S_GAME_RECORD, opt_bgm) == 5184);
static_assert(offsetof(S_GAME_RECORD, opt_effect) == 5185);
static_assert(offsetof(S_GAME_RECORD, opt_vibrate) == 5186);
static_assert(offsetof(S_GAME_RECORD, opt_notify) == 5187);
static_assert(offsetof(S_GAME_RECORD, flags) == 5188);
static_assert(offsetof(S_GAME_RECORD, values) + 4 * (VALUE_CAT_LEVEL + 80) <= offsetof(S_GAME_RECORD, opt_bgm));
static_assert(FLAG_PLACE_OPEN + 4 <= RECORD_FLAG_COUNT);
