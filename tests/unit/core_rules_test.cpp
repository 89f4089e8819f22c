// The collection rules on top of the world tables: counting, searching, solving,
// buying, quests and the review request, each with what it leaves in the file.
#include <climits>
#include <initializer_list>

#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/Random.h"
#include "host/RecordDump.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/source_scan.h"
#include "tests/TestPaths.h"

namespace coretest {
namespace {

// Each test starts from a saved new game: 10 coins, cat 13 at level 1 and place 0 open. own() and
// ownFirst() change levels in memory without saving, so a test that compares with the disk depends
// on the rule under test, or its own Save(), to write them.
class RulesTest : public CoreTest {
protected:
    void SetUp() override {
        // Has to run first: it sets the directory and app, which newGame() uses to remove the old
        // file and load.
        CoreTest::SetUp();
        newGame();
    }
    // Exactly these cats owned (level 1), no others.
    void own(std::initializer_list<int> cats) {
        // Clears every level first, including that of cat 13 from the new game, so cat 13 must be
        // listed if a test wants it.
        for (int c = 0; c < CAT_COUNT; ++c) app->cat_level(c) = 0;
        for (int c : cats) app->cat_level(c) = 1;
    }
    void ownFirst(int n) {
        // Places hold 20 cats each in index order, so n up to 20 fills place 0 alone, and n = 40
        // fills places 0 and 1.
        for (int c = 0; c < CAT_COUNT; ++c) app->cat_level(c) = c < n ? 1 : 0;
    }
};

// A negative place counts the cats of all places, while 4, past the last place, counts none. Two
// places are shown because place 0 is open and the next one is on sale.
TEST_F(RulesTest, ANewGameOwnsOnlyCatThirteen) {
    EXPECT_EQ(app->get_cat_count(0), 1);
    EXPECT_EQ(app->get_cat_count(-1), 1);
    EXPECT_EQ(app->get_cat_count(-7), 1);
    EXPECT_EQ(app->get_cat_count(1), 0);
    EXPECT_EQ(app->get_cat_count(4), 0);
    EXPECT_EQ(app->get_quest_index(0), -1);  // 1 cat is below quest 0's from count 2
    EXPECT_EQ(app->get_search_quest(0), 0);  // quest 1's cat is due at count 1
    EXPECT_TRUE(app->is_cat_list(13));
    EXPECT_TRUE(app->is_cat_list_new(13));
    EXPECT_FALSE(app->is_cat_list(0));
    EXPECT_EQ(app->get_max_place(), 2);
}

TEST_F(RulesTest, CatCountsCoverEachPlaceAndAllPlaces) {
    // The pairs 19/20, 39/40 and 59/60 sit on both sides of each border between places. Place 1
    // gets 20, 39 and 33, so its count is 3 of the 9.
    own({0, 19, 20, 39, 40, 59, 60, 79, 33});
    EXPECT_EQ(app->get_cat_count(0), 2);
    EXPECT_EQ(app->get_cat_count(1), 3);
    EXPECT_EQ(app->get_cat_count(2), 2);
    EXPECT_EQ(app->get_cat_count(3), 2);
    EXPECT_EQ(app->get_cat_count(-1), 9);
    app->cat_level(33) = -4;  // only a level above 0 is owned
    EXPECT_EQ(app->get_cat_count(1), 2);
}

// A cat is new at exactly level 1; level 2 is owned but no longer new. Levelling up stops at
// INT_MAX instead of overflowing, which would turn an owned cat into one with a negative level.
TEST_F(RulesTest, CatLevels) {
    app->cat_level(5) = 2;
    EXPECT_EQ(app->get_cat_list_lv(5), 2);
    EXPECT_FALSE(app->is_cat_list_new(5));
    app->set_cat_list_lv_up(6);
    EXPECT_EQ(app->get_cat_list_lv(6), 1);
    EXPECT_TRUE(app->is_cat_list_new(6));
    app->cat_level(7) = INT_MAX;
    app->set_cat_list_lv_up(7);
    EXPECT_EQ(app->get_cat_list_lv(7), INT_MAX);
    EXPECT_FALSE(app->is_cat_list(80));
    EXPECT_FALSE(app->is_cat_list_new(-1));
}

// A cat that belongs to no quest, like 1, gives -1, and so does an index outside 0 to 79.
TEST_F(RulesTest, QuestIndexByCat) {
    const std::vector<std::pair<int, int>> cases = {{13, 0}, {0, 1}, {16, 4}, {39, 5}, {51, 10}, {69, 19}, {1, -1}, {-1, -1}, {80, -1}};
    for (auto [cat, quest] : cases) EXPECT_EQ(app->get_quest_index_by_cat(cat), quest) << cat;
}

// The spans are half open: at count 3, quest 0 has reached its goal and quest 1 is current. At 20
// the place is full and no quest is left.
TEST_F(RulesTest, CurrentQuestFollowsTheCountOfItsPlace) {
    // Place 0's quests run over counts [2,3) [3,6) [6,10) [10,15) [15,20).
    const std::vector<std::pair<int, int>> cases = {{0, -1}, {1, -1}, {2, 0}, {3, 1}, {5, 1}, {6, 2},
                                                    {9, 2}, {10, 3}, {14, 3}, {15, 4}, {19, 4}, {20, -1}};
    for (auto [count, quest] : cases) {
        ownFirst(count);
        EXPECT_EQ(app->get_quest_index(0), quest) << count;
    }
    // Place 1 starts at 1: quest 5 spans [1,3).
    own({20});
    EXPECT_EQ(app->get_quest_index(1), 5);
    EXPECT_EQ(app->get_quest_index(-1), -1);
    EXPECT_EQ(app->get_quest_index(4), -1);
}

TEST_F(RulesTest, QuestCatIsClearOnceItsPlaceReachesTheGoal) {
    // Two cats in place 0 are one short of quest 0's goal of 3; adding cat 2 below reaches it.
    own({13, 1});
    EXPECT_FALSE(app->isCatQuestClear(13));
    own({13, 1, 2});
    EXPECT_TRUE(app->isCatQuestClear(13));
    EXPECT_FALSE(app->isCatQuestClear(0));  // quest 1 needs 6
    EXPECT_FALSE(app->isCatQuestClear(1));  // not a quest cat
    ownFirst(20);
    for (int q = 0; q < 5; ++q) EXPECT_TRUE(app->isCatQuestClear(quest_table[q].cat)) << q;
    // Cat 39 belongs to quest 5 in place 1, where ownFirst(20) leaves no cats, so a full place 0
    // must not count for it.
    EXPECT_FALSE(app->isCatQuestClear(39));
}

// Each place has five quests and one mark, holding the last shown quest plus one. Showing quest 7
// stores 8 for place 1, so quests 5 to 7 are no longer new while 8 and 9 still are.
TEST_F(RulesTest, QuestsAreNewUntilShown) {
    EXPECT_FALSE(app->is_quest_new(-1));
    EXPECT_FALSE(app->is_quest_new(20));
    EXPECT_TRUE(app->is_quest_new(5));
    app->set_quest_new_off(7);
    EXPECT_EQ(savedRecord().values[VALUE_QUEST_SEEN + 1], 8);
    for (int q : {5, 6, 7}) EXPECT_FALSE(app->is_quest_new(q)) << q;
    for (int q : {8, 9}) EXPECT_TRUE(app->is_quest_new(q)) << q;
    EXPECT_TRUE(app->is_quest_new(0));  // other places keep their own mark
    EXPECT_TRUE(app->is_quest_new(10));

    app->set_quest_new_off(6);  // already shown: the mark never moves back
    EXPECT_EQ(app->quest_seen(1), 8);
    app->set_quest_new_off(-1);
    app->set_quest_new_off(20);
    EXPECT_EQ(savedImage(), imageOf(app->record));
}

TEST_F(RulesTest, SearchPushesTheQuestCatAndKeepsIt) {
    const int drawsBefore = app->draw_count;
    EXPECT_EQ(app->get_search_cat(0), 0);
    EXPECT_EQ(savedRecord().values[VALUE_SEARCH_CAT + 0], 0);
    EXPECT_EQ(app->draw_count, drawsBefore);  // no random draw for a quest cat

    // The seed 5 is a marker: a draw would change Random::seed, so finding it untouched proves
    // that the second call returned the stored cat.
    Random::setSeed(5);
    EXPECT_EQ(app->get_search_cat(0), 0);
    EXPECT_EQ(Random::seed, 5u);  // the stored cat is returned without drawing
    EXPECT_EQ(app->draw_count, drawsBefore);
}

TEST_F(RulesTest, SearchDrawsWhenTheQuestCatIsOwned) {
    // Place 0 at count 4 = quest 2's search-at, but its cat 19 is owned already.
    own({13, 19, 1, 2});
    // A draw seeds the generator with the clock plus draw_count, then takes next() % 20. Starting
    // at 6 shows that the count is used before it is raised to 7. The call to next() below has
    // already advanced the generator, so get_search_cat() must seed it again to give the same cat.
    app->draw_count = 6;
    Random::setSeed(kEpoch + 6);
    const int expected = Random::next() % 20;
    EXPECT_EQ(app->get_search_cat(0), expected);
    EXPECT_EQ(app->draw_count, 7);
    EXPECT_EQ(savedRecord().values[VALUE_SEARCH_CAT + 0], expected);
}

TEST_F(RulesTest, SearchDrawsStayInThePlace) {
    for (int place = 1; place < 4; ++place) {
        // Count 2 is no quest's search-at, so every call draws.
        own({place * 20 + 5, place * 20 + 6});
        for (int i = 0; i < 50; ++i) {
            // Forgets the stored cat; otherwise the next call would return it without drawing.
            app->search_cat(place) = -1;
            const int cat = app->get_search_cat(place);
            ASSERT_GE(cat, place * 20);
            ASSERT_LT(cat, place * 20 + 20);
        }
    }
    // Three places with 50 calls each make 150, so every draw raises the count exactly once.
    EXPECT_EQ(app->draw_count, 150);
}

// A place outside 0 to 3 gives -1 and leaves the file alone. The Save() makes the file current
// first, so that the comparison is fair.
TEST_F(RulesTest, SearchOutsideThePlacesOrWithABadSavedCat) {
    app->Save();
    const std::vector<uint8_t> before = savedImage();
    EXPECT_EQ(app->get_search_cat(-1), -1);
    EXPECT_EQ(app->get_search_cat(4), -1);
    EXPECT_EQ(savedImage(), before);

    // A saved search cat outside the world counts as none drawn yet.
    app->search_cat(0) = 80;
    EXPECT_EQ(app->get_search_cat(0), 0);  // quest 1's cat, due at count 1
    app->search_cat(1) = INT_MIN;
    EXPECT_EQ(app->get_search_cat(1), 39);  // quest 5's cat, due at count 0
}

// One solved search. The cats in owned start at level 1, coinGain comes on top of the 10 starting
// coins, and questClear is -1 if no quest completes. levelAfter 1 means that the cat was found for
// the first time.
struct ClearCase {
    const char* name;
    std::vector<int> owned;
    int place;
    int cat;
    int coinGain;
    int questClear;
    int levelAfter;
};

// The reward uses the total after the new cat is added: nine cats plus cat 8 make 10, which pays
// 10 coins instead of 5. A quest completes when the place count reaches its goal, so solving a
// known cat raises its level but completes nothing.
TEST_F(RulesTest, SolvingAQuiz) {
    std::vector<int> nine = {13, 0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> all80(80);
    for (int c = 0; c < 80; ++c) all80[static_cast<size_t>(c)] = c;
    const std::vector<ClearCase> cases = {
        {"quest 0 completes", {13, 0}, 0, 5, 5, 0, 1},
        {"known cat levels up", {13, 0}, 0, 0, 5, -1, 2},
        {"reward at the new total's step", nine, 0, 8, 10, 2, 1},
        {"all cats, step 8", all80, 3, 70, 45, -1, 2},
        {"place 1 first quest", {20, 21}, 1, 22, 5, 5, 1},
        {"quest 1 completes at 6", {13, 0, 1, 2, 3}, 0, 4, 5, 1, 1},
        {"no quest current at count 1", {13}, 0, 7, 5, -1, 1},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        newGame();
        for (int cat = 0; cat < CAT_COUNT; ++cat) app->cat_level(cat) = 0;
        for (int cat : c.owned) app->cat_level(cat) = 1;
        app->cur_place() = c.place;
        // Sets the cat directly, so the case does not depend on what a search would choose.
        app->search_cat(c.place) = c.cat;
        const int countBefore = app->get_cat_count(c.place);
        app->setGameClear();

        EXPECT_EQ(app->cat_level(c.cat), c.levelAfter);
        // The place count grows only if the cat was not owned before, that is when its level ends
        // at 1.
        EXPECT_EQ(app->get_cat_count(c.place), countBefore + (c.levelAfter == 1 ? 1 : 0));
        EXPECT_EQ(app->last_cat(), c.cat);
        EXPECT_EQ(app->search_cat(c.place), -1);
        EXPECT_EQ(app->coin(), 10 + c.coinGain);
        EXPECT_EQ(app->quest_clear(), c.questClear);
        EXPECT_EQ(savedImage(), imageOf(app->record));
    }
}

// Out-of-range values are tolerated, not repaired. Cat 500 is noted as last_cat but raises no
// level, place 99 stays stored while the search slot of place 0 is cleared, and coins stop at
// INT_MAX.
TEST_F(RulesTest, SolvingWithSavedNonsenseStaysInsideTheRecord) {
    app->cur_place() = 99;         // means place 0
    app->search_cat(0) = 500;      // no such cat: nothing levels up
    app->coin() = INT_MAX;
    app->setGameClear();
    EXPECT_EQ(app->cur_place(), 99);  // bytes are kept
    EXPECT_EQ(app->last_cat(), 500);
    EXPECT_EQ(app->search_cat(0), -1);
    EXPECT_EQ(app->coin(), INT_MAX);
    EXPECT_EQ(app->get_cat_count(-1), 1);
    EXPECT_EQ(app->curPlaceIndex(), 0);
}

// A damaged record must not pay for a cat that never comes: the draw, the solve
// and what the dump shows all take a saved place 7 as place 0.
TEST_F(RulesTest, ASavedPlaceOutsideTheWorldIsPlaceZeroForTheDrawTheSolveAndTheDump) {
    app->cur_place() = 7;
    app->Save();
    const int cat = app->get_search_cat(app->curPlaceIndex());
    ASSERT_GE(cat, place_table[0].first_cat);
    ASSERT_LT(cat, place_table[0].first_cat + place_table[0].cat_count);
    EXPECT_EQ(app->search_cat(0), cat);
    // Coins and level are read before the solve, since setGameClear() changes both. At most two
    // cats are owned afterwards, so get_coin_value(0) gives the same 5 coins that were paid.
    const int coins = app->coin();
    const int level = app->cat_level(cat);
    app->setGameClear();
    EXPECT_EQ(app->last_cat(), cat);
    EXPECT_EQ(app->cat_level(cat), level + 1);
    EXPECT_EQ(app->coin(), coins + app->get_coin_value(0));
    EXPECT_EQ(app->search_cat(0), -1);
    const nlohmann::json dumped = recordToJson();
    EXPECT_EQ(dumped["cur_place"], 0);
    EXPECT_EQ(dumped["last_cat"], cat);
    EXPECT_EQ(savedRecord().values[VALUE_CUR_PLACE], 7) << "the saved bytes are kept as read";
}

// The place is read only through curPlaceIndex(); cur_place() is for storing it.
TEST(PlaceRule, GameCodeReadsTheSavedPlaceOnlyThroughCurPlaceIndex) {
    // Matches each cur_place() that is not followed by a single equals sign. A store such as
    // cur_place() = 2 passes; cur_place() == 2, a bare read and cur_place() += 1 are reported. The
    // lookahead wants a character after the sign, so an assignment must not break its line right
    // there.
    const std::regex read(R"(cur_place\(\)(?!\s*=[^=]))");
    std::vector<std::string> offenders;
    sourcescan::forEachSource(testpaths::sourceDir(), {"game"}, [&](const std::string& file, const std::string& code) {
        std::istringstream lines(code);
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            // The accessor's own declaration.
            if (line.find("int32_t& cur_place()") != std::string::npos) continue;
            if (std::regex_search(line, read)) offenders.push_back(file + ":" + std::to_string(n));
        }
    });
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

// The base is 5 * (owned / 10 + 1) in whole numbers, times 1, 2, 2 or 4 for kinds 0 to 3. With 40
// cats the base is 25 and kind 3 pays 100; 9 and 10 cats lie on either side of a step. A kind
// outside this range pays 0.
TEST_F(RulesTest, CoinValuesByKindAndStep) {
    struct Case { int owned; std::array<int, 4> values; };
    const std::vector<Case> cases = {
        {0, {5, 10, 10, 20}},   {9, {5, 10, 10, 20}},    {10, {10, 20, 20, 40}},
        {19, {10, 20, 20, 40}}, {40, {25, 50, 50, 100}}, {79, {40, 80, 80, 160}},
        {80, {45, 90, 90, 180}},
    };
    for (const Case& c : cases) {
        ownFirst(c.owned);
        for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(app->get_coin_value(kind), c.values[static_cast<size_t>(kind)]) << c.owned << "/" << kind;
    }
    EXPECT_EQ(app->get_coin_value(-1), 0);
    EXPECT_EQ(app->get_coin_value(4), 0);
}

// Place 1 takes 1000 of 1500 coins and leaves 500. With 999 the place still opens and the balance
// stops at 0, and INT_MIN must also end at 0 without overflowing. A place outside the world
// returns 1 as well but takes no coins.
TEST_F(RulesTest, BuyingAPlace) {
    struct Case { int place; int coins; int left; };
    for (const Case& c : {Case{1, 1500, 500}, Case{1, 999, 0}, Case{2, 3000, 0}, Case{3, 10, 0}, Case{3, INT_MIN, 0}}) {
        newGame();
        app->coin() = c.coins;
        EXPECT_EQ(app->set_buy_place(c.place), 1);
        EXPECT_EQ(app->coin(), c.left) << c.place << " " << c.coins;
        EXPECT_TRUE(app->isOpenPlace(c.place));
        const S_GAME_RECORD saved = savedRecord();
        EXPECT_EQ(saved.values[VALUE_COIN], c.left);
        EXPECT_EQ(saved.flags[FLAG_PLACE_OPEN + c.place], 1);
    }
    newGame();
    app->coin() = 50000;
    EXPECT_EQ(app->set_buy_place(4), 1);
    EXPECT_EQ(app->set_buy_place(-1), 1);
    EXPECT_EQ(app->coin(), 50000);
}

// The result is the number of open places plus one, at most 4. Open places are counted wherever
// they are, so {1, 0, 0, 1} shows 3, and any nonzero flag counts as open, as the 7 does.
TEST_F(RulesTest, PlacesShownAreTheBoughtOnesPlusTheNextOnSale) {
    struct Case { std::array<uint8_t, 4> open; int shown; };
    const std::vector<Case> cases = {
        {{1, 0, 0, 0}, 2}, {{1, 1, 0, 0}, 3}, {{1, 1, 1, 0}, 4}, {{1, 1, 1, 1}, 4},
        {{0, 0, 0, 0}, 1}, {{0, 1, 0, 0}, 2}, {{1, 0, 0, 1}, 3}, {{7, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        for (int p = 0; p < 4; ++p) app->place_open(p) = c.open[static_cast<size_t>(p)];
        EXPECT_EQ(app->get_max_place(), c.shown);
    }
    EXPECT_FALSE(app->isOpenPlace(4));
    EXPECT_FALSE(app->isOpenPlace(-1));
}

// A request is due when the number of owned cats equals the step exactly, with step 0 standing for
// 3; 4 cats at step 3 are not due. Advancing moves 3 to 5, 10, 15 and then 20. With advance false
// the step stays, and the negative steps tried here are never due.
TEST_F(RulesTest, ReviewRequestAtThreeFiveTenFifteen) {
    struct Case { int step; int owned; bool advance; bool due; int stepAfter; };
    const std::vector<Case> cases = {
        {0, 3, true, true, 5},    {3, 3, true, true, 5},     {3, 4, true, false, 3},
        {5, 5, true, true, 10},   {10, 10, true, true, 15},  {15, 15, true, true, 20},
        {0, 3, false, true, 0},   {5, 3, true, false, 5},    {0, 1, true, false, 0},
        {-1, 3, true, false, -1}, {-1, 0, true, false, -1}, {INT_MIN, 3, true, false, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " with " << c.owned);
        newGame();
        app->review_step() = c.step;
        ownFirst(c.owned);
        // Puts the prepared step on disk, so the check of the saved step also holds where
        // chkReview() changes nothing.
        app->Save();
        EXPECT_EQ(app->chkReview(c.advance), c.due);
        EXPECT_EQ(app->review_step(), c.stepAfter);
        EXPECT_EQ(savedRecord().values[VALUE_REVIEW_STEP], c.stepAfter);
    }
}

// A place played from its first search to its twentieth cat, as the scenes drive
// the rules: search, solve, and the reward screen taking over a completed quest.
TEST_F(RulesTest, QuestLifeCycleOfAPlace) {
    const int place = 1;
    app->cur_place() = place;
    std::vector<int> cleared;
    // The limit of 2000 rounds stops the loop if draws keep missing the last cats; the count check
    // after the loop tells a full place from a spent limit.
    std::vector<int> pushed;  // quest cats that the search was steered to
    // The clock stays pinned: draws in one second still differ by draw_count.
    for (int round = 0; round < 2000 && app->get_cat_count(place) < 20; ++round) {
        // Count and due quest cat are taken before the solve, because setGameClear() can raise the
        // count and so move on to the next quest.
        const int count = app->get_cat_count(place);
        const int pushedCat = app->get_search_quest(place);
        const int cat = app->get_search_cat(place);
        if (pushedCat >= 0) {
            EXPECT_EQ(cat, pushedCat);
            const int q = app->get_quest_index_by_cat(pushedCat);
            ASSERT_GE(q, 0);
            EXPECT_EQ(quest_table[q].place, place);
            EXPECT_EQ(quest_table[q].search_at, count);
            pushed.push_back(cat);
        }
        const int current = app->get_quest_index(place);
        if (current >= 0) {
            EXPECT_LE(quest_table[current].from_count, count);
            EXPECT_GT(quest_table[current].goal, count);
        }
        app->setGameClear();
        if (app->quest_clear() >= 0) {
            const int q = app->quest_clear();
            EXPECT_EQ(app->get_cat_count(place), quest_table[q].goal);
            EXPECT_TRUE(app->isCatQuestClear(quest_table[q].cat));
            cleared.push_back(q);
            // Acknowledges the completed quest as the reward screen does. If it stayed set, the
            // next round would take it for a new completion and list it twice.
            app->quest_clear() = -1;
            app->Save();
        }
    }
    EXPECT_EQ(app->get_cat_count(place), 20);
    // The first two come before any draw; later ones only if no draw found them first.
    ASSERT_GE(pushed.size(), 2u);
    // At count 0 the search is steered to cat 39 and at count 1 to cat 34.
    EXPECT_EQ(pushed[0], 39);
    EXPECT_EQ(pushed[1], 34);
    // Goals are reached one by one as the count climbs, so the five quests of place 1 complete in
    // index order, each once.
    EXPECT_EQ(cleared, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(app->get_quest_index(place), -1);
    EXPECT_EQ(app->get_cat_count(0), 1);  // the other places are untouched
}

}  // namespace
}  // namespace coretest
