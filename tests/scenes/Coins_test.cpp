// Every path that changes the coins, from balances at the top of their range: none
// may wrap round to a debt, and what the screen shows is what was saved.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/AppManager.h"
#include "game/core/CZuLayer.h"
#include "game/core/Navigation.h"
#include "game/quiz/CSceneGame.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using nlohmann::json;

// Runs each way of earning or spending coins from balances at or just below the 32-bit maximum.
// For every pairing of path and balance it writes a rich save, opens the screen, performs the path
// and compares the coins with a sum worked out in 64 bits and clamped. The check is made on the
// dump and again after loading the save.
class CoinsTest : public SceneTest {};

TEST_F(CoinsTest, EveryCoinPathStopsAtTheTopOfTheRange) {
    struct Path {
        const char* what;
        const char* screen;
        // What the path should add (negative: spend), asked of the game's own tables.
        std::function<int64_t(AppManager&)> amount;
        std::function<void(AppManager&)> run;
    };
    // Looks the scene up when called, not here, because the quiz does not exist until the start
    // inside the loop.
    auto quiz = [] { return dynamic_cast<CSceneGame*>(GetMainLayer()); };
    const Path paths[] = {
        {"the quiz's free-coins video", "CSceneGame", [](AppManager& a) { return a.get_coin_value(1); },
         [this](AppManager&) {
             run("wait 1.4");
             // This tap asks for the video; the 0 sent next reports it as watched.
             run("tap 94 142");
             send(0);
             wait(1.0);
         }},
        {"the coin-shortage popup's video reward", "CSceneGame", [](AppManager& a) { return a.get_coin_value(1); },
         [this, quiz](AppManager&) {
             wait(1.4);
             // What the quiz does when the popup reports the video watched.
             quiz()->_use_coin(1, false);
         }},
        {"a hint", "CSceneGame", [](AppManager& a) { return -int64_t{a.get_coin_value(2)}; },
         [this, quiz](AppManager&) {
             wait(1.4);
             quiz()->_use_coin(2, true);
         }},
        {"a pass", "CSceneGame", [](AppManager& a) { return -int64_t{a.get_coin_value(3)}; },
         [this, quiz](AppManager&) {
             wait(1.4);
             quiz()->_use_coin(3, true);
         }},
        {"the game clear", "CSceneGame", [](AppManager& a) { return a.get_coin_value(0); },
         [this](AppManager& a) {
             wait(1.4);
             a.setGameClear();
         }},
        {"a coin balloon of a level 3 cat", "CSceneMain", [](AppManager&) { return 3; },
         [this](AppManager&) {
             wait(0.6);
             tap(200, 760);
         }},
        {"buying the park", "CSceneMain", [](AppManager&) { return -int64_t{place_table[1].price}; },
         [this](AppManager& a) {
             wait(0.6);
             a.set_buy_place(1);
         }},
    };
    for (const Path& p : paths) {
        // For the balloon's 3 coins, k = 2 starts at 2147483645 and would reach 2147483648, one
        // too many, so 2147483647 is wanted; k = 9 ends at 2147483641, uncapped.
        for (int k : {0, 1, 2, 9, 10, 11, 100}) {
            SCOPED_TRACE(std::string(p.what) + ", INT_MAX - " + std::to_string(k));
            TearDown();
            SetUp();
            const int32_t start_coins = INT32_MAX - k;
            givenRecord([&](AppManager& a) {
                a.coin() = start_coins;
                a.welcome_shown() = 1;
                a.review_step() = -1;
                a.last_cat() = -1;
                for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) a.cat_level(c) = 1;
                // Must follow the loop, which would set this cat back to level 1.
                a.cat_level(2) = 3;
                a.search_cat(0) = 10;
            });
            // Cat 2 is the level 3 cat, which is why the balloon path expects 3 coins.
            app->coin_balloon[2] = true;
            start(p.screen);
            const int64_t amount = p.amount(*app);
            p.run(*app);
            // Adding in 64 bits keeps the expected value itself from overflowing.
            const int64_t want = std::clamp<int64_t>(int64_t{start_coins} + amount, 0, INT32_MAX);
            EXPECT_EQ(dump()["record"]["coin"], want);
            // Replaces the balance in memory with the saved one, so a path that changed the coins
            // without saving them fails here.
            app->Load();
            EXPECT_EQ(app->coin(), want) << "as saved";
        }
    }
}

}  // namespace
