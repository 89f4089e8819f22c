#pragma once
// The fixed world of the game: 4 places, 20 quests, 80 cats and the coin amounts.
//
// Rows are written in the order of the game's design tables so the two can be
// read side by side. This header is shared with the build-time asset tool, so it
// includes nothing beyond <array> and <cstdint> and holds only constexpr data.
#include <array>
#include <cstdint>

inline constexpr int PLACE_COUNT = 4;
inline constexpr int CATS_PER_PLACE = 20;
inline constexpr int CAT_COUNT = 80;
inline constexpr int QUEST_COUNT = 20;
inline constexpr int COIN_CLASS_COUNT = 3;
inline constexpr int COIN_KIND_COUNT = 4;
// Steps 0..8 are reachable (cats owned / 10, capped); each row keeps a tenth, unused 0.
inline constexpr int COIN_STEP_MAX = 8;
inline constexpr int COIN_VALUE_SLOTS = 10;
// The home cat: the one every new game starts with, the intro's and the title's,
// the welcome popup's, and the one that never runs into the room.
inline constexpr int kHomeCat = 13;
// Cat voices 1..17; the lookup has one unused slot at each end.
inline constexpr int CAT_VOICE_SLOTS = 19;

// Saved values may hold anything, so every index taken from them is checked first.
constexpr bool isPlaceIndex(int place) { return place >= 0 && place < PLACE_COUNT; }
constexpr bool isCatIndex(int cat) { return cat >= 0 && cat < CAT_COUNT; }
constexpr bool isQuestIndex(int quest) { return quest >= 0 && quest < QUEST_COUNT; }

struct S_PLACE_INFO {
    const char* name;
    const char* particle;  // object particle appended to the name in messages
    int32_t cat_count;
    int32_t first_cat;
    int32_t need_cats;     // cats owned over all places before it can be bought
    int32_t price;         // in coins
};

// Counts are owned cats of the quest's own place.
struct S_QUEST_INFO {
    const char* text;
    int32_t cat;
    int32_t place;
    int32_t search_at;   // at exactly this count the quest cat becomes the search target
    int32_t from_count;  // current while from_count <= count < goal
    int32_t goal;
    int32_t frames;      // quest animation sheet "<cat>_q.png"
    int32_t columns;
    int32_t frame_w;
    int32_t frame_h;
    int32_t reserved;    // always 0
};

struct S_CAT_INFO {
    const char* name;
    int32_t frames;      // idle frames of the sheet "<cat>.png", from row 1
    int32_t columns;
    int32_t frame_w;
    int32_t frame_h;
    int32_t room_x;      // where the cat sits in its room, design units
    int32_t room_y;
    int32_t coin_class;  // 0..2, index into coin_chance and coin_freq_text
    int32_t sound;       // voice 1..17, index into cat_voice_eff
};

inline constexpr std::array<S_PLACE_INFO, PLACE_COUNT> place_table = {
    // place: name, object particle, cat count, first cat, cats needed to buy, price
    S_PLACE_INFO{"집", "을", 20, 0, 0, 0},  // 0
    S_PLACE_INFO{"공원", "을", 20, 20, 10, 1000},  // 1
    S_PLACE_INFO{"바다", "를", 20, 40, 30, 3000},  // 2
    S_PLACE_INFO{"사바나", "를", 20, 60, 50, 10000},  // 3
};

inline constexpr std::array<S_QUEST_INFO, QUEST_COUNT> quest_table = {
    // text, cat, place, search at, from count, goal, frames, columns, frame w, frame h, 0
    S_QUEST_INFO{"감사 한다옹!", 13, 0, 0, 2, 3, 20, 6, 128, 200, 0},  // 0
    S_QUEST_INFO{"춤을 춘다옹!", 0, 0, 1, 3, 6, 16, 4, 272, 254, 0},  // 1
    S_QUEST_INFO{"잠수 한다옹!", 19, 0, 4, 6, 10, 18, 5, 220, 300, 0},  // 2
    S_QUEST_INFO{"연습 한다옹!", 10, 0, 8, 10, 15, 14, 4, 240, 180, 0},  // 3
    S_QUEST_INFO{"갱신 한다옹!", 16, 0, 12, 15, 20, 16, 4, 212, 248, 0},  // 4
    S_QUEST_INFO{"발사 한다옹!", 39, 1, 0, 1, 3, 26, 6, 228, 252, 0},  // 5
    S_QUEST_INFO{"나이키 한다옹!", 34, 1, 1, 3, 6, 20, 5, 200, 196, 0},  // 6
    S_QUEST_INFO{"돼지 된다옹!", 33, 1, 4, 6, 10, 18, 5, 188, 204, 0},  // 7
    S_QUEST_INFO{"박사 된다옹!", 32, 1, 8, 10, 15, 18, 5, 228, 284, 0},  // 8
    S_QUEST_INFO{"엄폐 한다옹!", 21, 1, 12, 15, 20, 18, 4, 224, 196, 0},  // 9
    S_QUEST_INFO{"완성 한다옹!", 51, 2, 0, 1, 3, 22, 5, 340, 380, 0},  // 10
    S_QUEST_INFO{"사람 된다옹!", 42, 2, 1, 3, 6, 15, 5, 200, 288, 0},  // 11
    S_QUEST_INFO{"쇼 한다옹!", 58, 2, 4, 6, 10, 12, 4, 208, 296, 0},  // 12
    S_QUEST_INFO{"살 탄다옹!", 53, 2, 8, 10, 15, 14, 4, 204, 256, 0},  // 13
    S_QUEST_INFO{"드뎌 잡는다옹!", 40, 2, 12, 15, 20, 16, 4, 380, 368, 0},  // 14
    S_QUEST_INFO{"발견 한다옹!", 72, 3, 0, 1, 3, 12, 4, 272, 328, 0},  // 15
    S_QUEST_INFO{"갈아 탄다옹!", 73, 3, 1, 3, 6, 14, 3, 256, 200, 0},  // 16
    S_QUEST_INFO{"춤을 춘다옹!", 63, 3, 4, 6, 10, 15, 5, 168, 220, 0},  // 17
    S_QUEST_INFO{"타잔 된다옹!", 70, 3, 8, 10, 15, 16, 4, 368, 344, 0},  // 18
    S_QUEST_INFO{"홧팅 한다옹!", 69, 3, 12, 15, 20, 18, 4, 296, 268, 0},  // 19
};

inline constexpr std::array<S_CAT_INFO, CAT_COUNT> cat_table = {
    // name, frames, columns, frame w, frame h, room x, room y, coin class, sound
    S_CAT_INFO{"샤샤", 4, 4, 188, 240, 72, 766, 0, 5},  // 0
    S_CAT_INFO{"찌찌", 2, 2, 180, 200, 334, 766, 0, 2},  // 1
    S_CAT_INFO{"예삐", 4, 4, 200, 200, 200, 732, 0, 4},  // 2
    S_CAT_INFO{"퐁이", 4, 4, 180, 200, 470, 736, 0, 8},  // 3
    S_CAT_INFO{"미오", 4, 4, 180, 200, 130, 662, 0, 5},  // 4
    S_CAT_INFO{"뭉치", 4, 4, 180, 200, 380, 662, 0, 9},  // 5
    S_CAT_INFO{"키키", 4, 4, 180, 200, 264, 636, 0, 7},  // 6
    S_CAT_INFO{"몽이", 2, 2, 180, 200, 60, 598, 0, 5},  // 7
    S_CAT_INFO{"별이", 2, 2, 180, 200, 480, 594, 0, 1},  // 8
    S_CAT_INFO{"재키", 4, 4, 220, 200, 178, 556, 0, 9},  // 9
    S_CAT_INFO{"루시", 4, 4, 180, 200, 370, 538, 0, 2},  // 10
    S_CAT_INFO{"새미", 4, 4, 180, 200, 100, 502, 0, 5},  // 11
    S_CAT_INFO{"겨울이", 4, 4, 180, 200, 452, 484, 0, 3},  // 12
    S_CAT_INFO{"나비", 2, 2, 180, 200, 270, 482, 0, 1},  // 13
    S_CAT_INFO{"마루", 2, 2, 220, 200, 190, 404, 1, 10},  // 14
    S_CAT_INFO{"다코", 2, 2, 180, 200, 350, 388, 1, 5},  // 15
    S_CAT_INFO{"머피", 6, 3, 180, 200, 66, 394, 1, 7},  // 16
    S_CAT_INFO{"뽀뽀", 3, 3, 200, 200, 474, 354, 1, 1},  // 17
    S_CAT_INFO{"리안", 2, 2, 220, 200, 130, 294, 2, 3},  // 18
    S_CAT_INFO{"꼬마", 6, 3, 220, 200, 281, 300, 2, 5},  // 19
    S_CAT_INFO{"반석이", 4, 4, 180, 200, 312, 800, 0, 1},  // 20
    S_CAT_INFO{"짹슨", 4, 4, 200, 200, 82, 770, 0, 5},  // 21
    S_CAT_INFO{"사랑이", 4, 4, 200, 200, 468, 756, 1, 10},  // 22
    S_CAT_INFO{"미미", 4, 4, 180, 200, 214, 736, 0, 2},  // 23
    S_CAT_INFO{"코코", 2, 2, 220, 200, 380, 688, 0, 6},  // 24
    S_CAT_INFO{"곰이", 4, 4, 200, 200, 140, 664, 0, 4},  // 25
    S_CAT_INFO{"가을이", 4, 4, 180, 200, 264, 638, 0, 8},  // 26
    S_CAT_INFO{"달이", 4, 4, 180, 200, 484, 596, 0, 5},  // 27
    S_CAT_INFO{"달수", 4, 4, 180, 200, 62, 584, 0, 6},  // 28
    S_CAT_INFO{"보미", 4, 4, 180, 200, 190, 560, 0, 9},  // 29
    S_CAT_INFO{"버즈", 4, 4, 180, 280, 352, 534, 1, 5},  // 30
    S_CAT_INFO{"점순이", 2, 2, 180, 200, 270, 488, 0, 1},  // 31
    S_CAT_INFO{"슬기", 4, 4, 220, 200, 90, 472, 0, 3},  // 32
    S_CAT_INFO{"요다", 4, 4, 200, 200, 438, 460, 0, 4},  // 33
    S_CAT_INFO{"마이클", 4, 4, 180, 210, 188, 398, 2, 11},  // 34
    S_CAT_INFO{"하치", 4, 4, 180, 200, 326, 382, 0, 12},  // 35
    S_CAT_INFO{"망고", 4, 4, 200, 200, 64, 358, 1, 7},  // 36
    S_CAT_INFO{"쿠키", 3, 3, 240, 200, 458, 344, 0, 5},  // 37
    S_CAT_INFO{"치치", 4, 4, 220, 200, 270, 298, 1, 9},  // 38
    S_CAT_INFO{"쭈쭈", 8, 4, 180, 240, 144, 260, 2, 6},  // 39
    S_CAT_INFO{"호두", 2, 2, 180, 200, 326, 786, 1, 1},  // 40
    S_CAT_INFO{"깜보", 4, 4, 180, 200, 74, 770, 0, 8},  // 41
    S_CAT_INFO{"담비", 2, 2, 220, 200, 228, 742, 2, 2},  // 42
    S_CAT_INFO{"모모", 2, 2, 180, 290, 460, 718, 0, 5},  // 43
    S_CAT_INFO{"초롱이", 4, 4, 180, 200, 128, 666, 0, 12},  // 44
    S_CAT_INFO{"쿠쿠", 4, 4, 180, 200, 364, 662, 0, 9},  // 45
    S_CAT_INFO{"차돌이", 4, 4, 200, 200, 258, 628, 1, 7},  // 46
    S_CAT_INFO{"토토", 4, 4, 200, 200, 470, 602, 0, 1},  // 47
    S_CAT_INFO{"유리", 4, 4, 180, 200, 64, 584, 0, 3},  // 48
    S_CAT_INFO{"마음이", 2, 2, 180, 200, 182, 562, 0, 6},  // 49
    S_CAT_INFO{"나나", 4, 4, 220, 200, 364, 560, 0, 3},  // 50
    S_CAT_INFO{"두부", 2, 2, 180, 200, 270, 494, 1, 9},  // 51
    S_CAT_INFO{"초코", 4, 4, 180, 200, 104, 476, 0, 2},  // 52
    S_CAT_INFO{"여름이", 4, 4, 200, 200, 440, 456, 0, 6},  // 53
    S_CAT_INFO{"요기", 2, 2, 220, 200, 196, 396, 0, 2},  // 54
    S_CAT_INFO{"장군이", 2, 2, 180, 200, 324, 400, 1, 4},  // 55
    S_CAT_INFO{"호동이", 4, 4, 180, 200, 68, 354, 0, 8},  // 56
    S_CAT_INFO{"블루", 4, 4, 180, 200, 466, 350, 0, 3},  // 57
    S_CAT_INFO{"솜이", 4, 4, 200, 200, 148, 278, 1, 7},  // 58
    S_CAT_INFO{"션", 4, 4, 240, 200, 322, 300, 2, 9},  // 59
    S_CAT_INFO{"구구", 2, 2, 200, 200, 310, 786, 0, 5},  // 60
    S_CAT_INFO{"민식이", 4, 2, 280, 200, 88, 764, 2, 13},  // 61
    S_CAT_INFO{"호롱이", 4, 2, 280, 210, 466, 736, 0, 6},  // 62
    S_CAT_INFO{"크리스탈", 4, 4, 200, 200, 218, 718, 2, 10},  // 63
    S_CAT_INFO{"민트", 2, 2, 180, 200, 354, 660, 1, 14},  // 64
    S_CAT_INFO{"뀨뀨", 2, 2, 220, 200, 120, 656, 0, 5},  // 65
    S_CAT_INFO{"노랑이", 2, 2, 180, 200, 290, 638, 1, 15},  // 66
    S_CAT_INFO{"크림", 4, 4, 220, 200, 468, 614, 0, 3},  // 67
    S_CAT_INFO{"보리", 4, 4, 200, 200, 198, 554, 0, 5},  // 68
    S_CAT_INFO{"블랙", 4, 4, 180, 200, 72, 532, 0, 4},  // 69
    S_CAT_INFO{"핑키", 4, 2, 260, 280, 358, 498, 1, 16},  // 70
    S_CAT_INFO{"그레이", 2, 2, 180, 200, 228, 458, 0, 9},  // 71
    S_CAT_INFO{"똘이", 2, 2, 180, 200, 476, 438, 0, 1},  // 72
    S_CAT_INFO{"점돌이", 4, 4, 200, 200, 84, 402, 0, 8},  // 73
    S_CAT_INFO{"밀크", 4, 4, 180, 200, 356, 390, 1, 17},  // 74
    S_CAT_INFO{"정선이", 4, 4, 180, 200, 220, 356, 0, 9},  // 75
    S_CAT_INFO{"단비", 4, 4, 180, 200, 440, 334, 0, 6},  // 76
    S_CAT_INFO{"마시", 4, 4, 180, 200, 76, 300, 1, 5},  // 77
    S_CAT_INFO{"마로", 4, 4, 180, 200, 144, 300, 1, 5},  // 78
    S_CAT_INFO{"까까", 2, 2, 200, 200, 318, 298, 0, 1},  // 79
};

// Per cent chance of a coin balloon per check, by coin class.
inline constexpr std::array<int32_t, COIN_CLASS_COUNT> coin_chance = {20, 50, 90};

// The coin class in words, as the invite scene and the cat book show it.
inline constexpr std::array<const char*, COIN_CLASS_COUNT> coin_freq_text = {"어쩌다", "종종", "자주"};

// Coin amounts by kind and step: 0 quiz reward, 1 video reward in the quiz,
// 2 hint price, 3 pass price.
inline constexpr std::array<std::array<int32_t, COIN_VALUE_SLOTS>, COIN_KIND_COUNT> coin_value_table = {
    std::array<int32_t, COIN_VALUE_SLOTS>{5, 10, 15, 20, 25, 30, 35, 40, 45, 0},  // 0: reward for a solved quiz
    std::array<int32_t, COIN_VALUE_SLOTS>{10, 20, 30, 40, 50, 60, 70, 80, 90, 0},  // 1: coins earned by watching a video in the quiz
    std::array<int32_t, COIN_VALUE_SLOTS>{10, 20, 30, 40, 50, 60, 70, 80, 90, 0},  // 2: price of a hint in the quiz
    std::array<int32_t, COIN_VALUE_SLOTS>{20, 40, 60, 80, 100, 120, 140, 160, 180, 0},  // 3: price of a pass in the quiz
};

// Cat voice n -> index of its effect in the sound table (-1 = silent).
inline constexpr std::array<int32_t, CAT_VOICE_SLOTS> cat_voice_eff = {-1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, -1};
