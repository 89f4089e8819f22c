// The world tables: rows checked against the printed tables, and the shape that
// the rules rely on (each place owning its 20 cats and 5 quests).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/Tables.h"

namespace {

// The cats form one run of numbers cut into blocks of 20, so a place's first cat follows from its
// row: place 2 starts at cat 40. The expected arrays hold four entries each, so a fifth place
// needs a value in all of them or the loop reads past their ends.
TEST(Tables, Places) {
    const char* names[] = {"집", "공원", "바다", "사바나"};
    // Korean picks the object particle by the last sound of the noun: 을 after a consonant (집, 공원),
    // 를 after a vowel (바다, 사바나). Renaming a place can therefore mean changing its particle.
    const char* particles[] = {"을", "을", "를", "를"};
    const int need[] = {0, 10, 30, 50};
    const int price[] = {0, 1000, 3000, 10000};
    for (int p = 0; p < PLACE_COUNT; ++p) {
        const S_PLACE_INFO& row = place_table[p];
        EXPECT_STREQ(row.name, names[p]);
        EXPECT_STREQ(row.particle, particles[p]);
        EXPECT_EQ(row.cat_count, 20);
        EXPECT_EQ(row.first_cat, 20 * p);
        EXPECT_EQ(row.need_cats, need[p]);
        EXPECT_EQ(row.price, price[p]);
    }
}

// The sampled quests touch all four places, 12 and 14 both lying in place 2. The numbers of a row
// stand in the order in which the fields are gathered below.
TEST(Tables, QuestRowsSpotChecked) {
    struct Row { int quest; const char* text; std::array<int, 10> numbers; };
    const Row rows[] = {
        {0, "감사 한다옹!", {13, 0, 0, 2, 3, 20, 6, 128, 200, 0}},
        {6, "나이키 한다옹!", {34, 1, 1, 3, 6, 20, 5, 200, 196, 0}},
        {12, "쇼 한다옹!", {58, 2, 4, 6, 10, 12, 4, 208, 296, 0}},
        {14, "드뎌 잡는다옹!", {40, 2, 12, 15, 20, 16, 4, 380, 368, 0}},
        {19, "홧팅 한다옹!", {69, 3, 12, 15, 20, 18, 4, 296, 268, 0}},
    };
    for (const Row& r : rows) {
        const S_QUEST_INFO& q = quest_table[r.quest];
        EXPECT_STREQ(q.text, r.text);
        // Gathered into one array so that a single comparison covers the row. A field moved here
        // must move in the expected rows too.
        const std::array<int, 10> got = {q.cat, q.place, q.search_at, q.from_count, q.goal, q.frames,
                                         q.columns, q.frame_w, q.frame_h, q.reserved};
        EXPECT_EQ(got, r.numbers) << r.quest;
    }
    EXPECT_STREQ(quest_table[1].text, quest_table[17].text);  // the same dance twice
}

// Rows are grouped five to a place, and within a place each quest after the first starts at the
// count the one before it had as its goal: 3, 6, 10, 15.
TEST(Tables, QuestsRunThroughEachPlaceInOrder) {
    const int searchAt[] = {0, 1, 4, 8, 12};
    const int from[] = {1, 3, 6, 10, 15};
    const int goal[] = {3, 6, 10, 15, 20};
    for (int q = 0; q < QUEST_COUNT; ++q) {
        const S_QUEST_INFO& row = quest_table[q];
        // Quest 7 gives p = 1 and k = 2: the third quest of place 1, with search_at 4, from_count
        // 6 and goal 10.
        const int p = q / 5, k = q % 5;
        EXPECT_EQ(row.place, p) << q;
        EXPECT_GE(row.cat, place_table[p].first_cat) << q;
        EXPECT_LT(row.cat, place_table[p].first_cat + place_table[p].cat_count) << q;
        EXPECT_EQ(row.search_at, searchAt[k]) << q;
        // Place 0 starts with its first quest cat, so its first quest opens at 2.
        EXPECT_EQ(row.from_count, q == 0 ? 2 : from[k]) << q;
        EXPECT_EQ(row.goal, goal[k]) << q;
        EXPECT_EQ(row.reserved, 0) << q;
        // At least one column keeps a division by it defined, and no more columns than frames
        // means the first line of the sheet is full.
        EXPECT_GE(row.columns, 1);
        EXPECT_LE(row.columns, row.frames);
        // Comparing with earlier rows only still meets each pair once. Quests may share a text,
        // but not a cat.
        for (int other = 0; other < q; ++other) EXPECT_NE(quest_table[other].cat, row.cat) << q;
    }
}

TEST(Tables, CatRowsSpotChecked) {
    struct Row { int cat; const char* name; std::array<int, 8> numbers; };
    const Row rows[] = {
        {0, "샤샤", {4, 4, 188, 240, 72, 766, 0, 5}},
        {13, "나비", {2, 2, 180, 200, 270, 482, 0, 1}},
        {19, "꼬마", {6, 3, 220, 200, 281, 300, 2, 5}},
        {39, "쭈쭈", {8, 4, 180, 240, 144, 260, 2, 6}},
        {43, "모모", {2, 2, 180, 290, 460, 718, 0, 5}},
        {59, "션", {4, 4, 240, 200, 322, 300, 2, 9}},
        {62, "호롱이", {4, 2, 280, 210, 466, 736, 0, 6}},
        {70, "핑키", {4, 2, 260, 280, 358, 498, 1, 16}},
        {74, "밀크", {4, 4, 180, 200, 356, 390, 1, 17}},
        {79, "까까", {2, 2, 200, 200, 318, 298, 0, 1}},
    };
    for (const Row& r : rows) {
        const S_CAT_INFO& c = cat_table[r.cat];
        EXPECT_STREQ(c.name, r.name);
        // Same order as the expected numbers: frames and columns, frame size, room position, coin
        // class, sound.
        const std::array<int, 8> got = {c.frames, c.columns, c.frame_w, c.frame_h,
                                        c.room_x, c.room_y, c.coin_class, c.sound};
        EXPECT_EQ(got, r.numbers) << r.cat;
    }
}

TEST(Tables, EveryCatIsUsable) {
    for (int cat = 0; cat < CAT_COUNT; ++cat) {
        const S_CAT_INFO& c = cat_table[cat];
        EXPECT_GT(std::strlen(c.name), 0u) << cat;
        EXPECT_GE(c.columns, 1) << cat;
        EXPECT_LE(c.columns, c.frames) << cat;
        EXPECT_GE(c.coin_class, 0) << cat;
        EXPECT_LT(c.coin_class, COIN_CLASS_COUNT) << cat;
        // The range 1 to 17 is the one for which the last test expects cat_voice_eff to hold an
        // effect; its slots 0 and 18 hold -1.
        EXPECT_GE(c.sound, 1) << cat;
        EXPECT_LE(c.sound, 17) << cat;
        // Both ends are excluded, so a position left at zero fails as well as one outside 540 by
        // 960.
        EXPECT_GT(c.room_x, 0) << cat;
        EXPECT_LT(c.room_x, 540) << cat;
        EXPECT_GT(c.room_y, 0) << cat;
        EXPECT_LT(c.room_y, 960) << cat;
        for (int other = 0; other < cat; ++other) EXPECT_STRNE(cat_table[other].name, c.name) << cat;
    }
}

TEST(Tables, CoinsChancesWordsAndVoices) {
    EXPECT_EQ(coin_chance, (std::array<int32_t, 3>{20, 50, 90}));
    EXPECT_STREQ(coin_freq_text[0], "어쩌다");
    EXPECT_STREQ(coin_freq_text[1], "종종");
    EXPECT_STREQ(coin_freq_text[2], "자주");
    const int base[] = {5, 10, 10, 20};
    for (int kind = 0; kind < COIN_KIND_COUNT; ++kind) {
        // Values grow by the base with each step: kind 3 at step 2 gives 20 * 3 = 60.
        for (int step = 0; step <= COIN_STEP_MAX; ++step) {
            EXPECT_EQ(coin_value_table[kind][step], base[kind] * (step + 1)) << kind << "/" << step;
        }
        // Column 9 stays zero, which holds together with the loop above only while COIN_STEP_MAX
        // is below 9.
        EXPECT_EQ(coin_value_table[kind][9], 0);
    }
    EXPECT_EQ(cat_voice_eff[0], -1);
    EXPECT_EQ(cat_voice_eff[18], -1);
    // Voices map to consecutive effects, 1 to 9 and 17 to 25.
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(cat_voice_eff[n], 8 + n) << n;
}

}  // namespace
