// What the platform side may ask of the game and send to it, through the
// natives' cores: the value keys, the application information, the value
// callback, the save request and the end of the main loop.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "game/core/AppManager.h"
#include "game/core/Navigation.h"
#include "game/platform/Natives.h"
#include "tests/unit/platform_fixture.h"

namespace {

using platformtest::kEpoch;
using platformtest::PlatformTest;
using platformtest::readBytes;
using platformtest::received;

// Each test starts from a record that is both in memory and on disk, with the clock at kEpoch. Day
// counts can therefore be given as offsets from kEpoch, and a save can be detected by comparing
// the file's bytes.
class PlatformValues : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        app->Load();  // a new record made at kEpoch, saved
    }
};

TEST_F(PlatformValues, KeyThousandIsTheNotificationSwitch) {
    EXPECT_EQ(natives::getIntValue(1000), 1);
    // Changed in memory without a Save, so the second read has to come from the live record rather
    // than from the file.
    app->opt_notify() = 0;
    EXPECT_EQ(natives::getIntValue(1000), 0);
}

struct DaysCase {
    const char* what;
    int64_t secondsSinceStart;
    int days;
};

// The difference is cut to a signed 32-bit number and then divided by 86400, rounding toward zero.
// 2^31 + 86400 seconds becomes -2147397248, which is about -24854.13 days and gives -24854, where
// rounding down would give -24855. Likewise -86401 gives -1, not -2.
TEST_F(PlatformValues, KeyThousandOneCountsWholeDaysOnTheLow32BitsOfTheDifference) {
    const std::vector<DaysCase> cases = {
        {"the day the record was made", 0, 0},
        {"a second before a day", 86399, 0},
        {"a day later", 86400, 1},
        {"a year later", 365LL * 86400 + 3600, 365},
        {"the clock set back a day and a second", -86401, -1},
        {"past 2^31 seconds the difference wraps negative", 2147483648LL + 86400, -24854},
        {"2^32 seconds and three days later", 4294967296LL + 3 * 86400, 3},
    };
    for (const auto& c : cases) {
        engine::CalendarClock::get().set(kEpoch + c.secondsSinceStart);
        EXPECT_EQ(natives::getIntValue(1001), c.days) << c.what;
    }
}

TEST_F(PlatformValues, UnknownKeysReadAsZeroOrEmpty) {
    // 999 and 1002 sit right beside the integer keys 1000 and 1001, so a range check that is off
    // by one shows up here.
    for (int key : {-1, 0, 5, 999, 1002, 2000}) {
        EXPECT_EQ(natives::getIntValue(key), 0) << key;
        if (key != 1001) {
            EXPECT_EQ(natives::getInt64Value(key), 0) << key;
        }
        if (key != 1000) {
            EXPECT_EQ(natives::getStringValue(key), "") << key;
        }
    }
    // 1000 is a key for the int and string getters but not for this one; each getter has its own
    // set of keys.
    EXPECT_EQ(natives::getInt64Value(1000), 0);
}

TEST_F(PlatformValues, Int64KeyThousandOneIsTheTimeNow) {
    EXPECT_EQ(natives::getInt64Value(1001), kEpoch);
    // The offset is larger than 2^32, so a time cut to 32 bits would not match, unlike the day
    // count above, which is cut.
    engine::CalendarClock::get().set(kEpoch + 5000000000LL);
    EXPECT_EQ(natives::getInt64Value(1001), kEpoch + 5000000000LL);
}

TEST_F(PlatformValues, StringKeyThousandIsATeaserOfCategoryAndPrompt) {
    const std::string teaser = natives::getStringValue(1000);
    ASSERT_GE(teaser.size(), 4u);
    EXPECT_EQ(teaser[0], '[');
    const size_t close = teaser.find("]\n");
    // Has to stop the test: with npos, close + 2 wraps round to 1 and both checks below would pass
    // with no bracket found.
    ASSERT_NE(close, std::string::npos);
    EXPECT_GT(close, 1u);                  // a category between the brackets
    EXPECT_LT(close + 2, teaser.size());   // and a prompt after the line break
}

TEST_F(PlatformValues, AppInfoReplacesTheSixTextsAndTwoNumbersAndNothingElse) {
    const std::vector<uint8_t> fileBefore = readBytes(savePath());
    const S_GAME_RECORD recordBefore = app->record;
    // Filled beforehand so that the empty third text must overwrite "old2"; skipping empty
    // arguments would leave it behind.
    app->app_info.text = {"old0", "old1", "old2", "old3", "old4", "old5"};
    natives::callAppInfo({"com.rizar.pondrel", "퐁드렐", "", "v2.3.4", "𝄞", "six"}, 77, -3);
    EXPECT_EQ(app->app_info.text,
              (std::array<std::string, 6>{"com.rizar.pondrel", "퐁드렐", "", "v2.3.4", "𝄞", "six"}));
    EXPECT_EQ(app->app_info_value1, 77);
    EXPECT_EQ(app->app_info_value2, -3);
    EXPECT_EQ(std::memcmp(&recordBefore, &app->record, sizeof recordBefore), 0);
    EXPECT_EQ(readBytes(savePath()), fileBefore);
}

TEST_F(PlatformValues, SyncCompleteWithANegativeFirstValueSavesAndOtherwiseChangesNothing) {
    const std::vector<uint8_t> before = readBytes(savePath());
    // Makes memory differ from the file, so that any save changes the file's bytes.
    app->coin() = 4321;  // in memory only
    natives::achieveSyncComplete(3, 7);
    // Zero is not negative, and the -1 in second place must not trigger a save.
    natives::achieveSyncComplete(0, -1);
    natives::googleLoginSuccess();
    EXPECT_EQ(readBytes(savePath()), before);
    EXPECT_EQ(app->coin(), 4321);
    natives::achieveSyncComplete(-1, 0);
    const std::vector<uint8_t> after = readBytes(savePath());
    ASSERT_EQ(after.size(), 5444u);
    EXPECT_NE(after, before);
    // The rewritten file is the record in memory.
    app->coin() = 0;
    // The coins were zeroed in memory just before, so 4321 can only come back from the file.
    app->Load();
    EXPECT_EQ(app->coin(), 4321);
}

TEST_F(PlatformValues, ValuesReachTheRunningMainlayerOrAreDroppedDuringAFade) {
    runValueScreen();
    natives::onSendIntValue(100);
    natives::onSendIntValue(10);
    EXPECT_EQ(received(), (std::vector<int>{100, 10}));
    engine::Director::get().replaceScene(CreateLayerScene<platformtest::ValueLayer>(), 0.3);
    // One frame leaves the 0.3 second fade still running, so the 5 goes to the dropped list
    // instead of a layer.
    frames(1);
    natives::onSendIntValue(5);
    EXPECT_EQ(received(), (std::vector<int>{100, 10}));
    EXPECT_EQ(TakeDroppedValues(), std::vector<int>{5});
    frames(20);
    natives::onSendIntValue(1000);
    // The list of received values carries over the scene change, and the dropped 5 is not
    // delivered late.
    EXPECT_EQ(received(), (std::vector<int>{100, 10, 1000}));
    // Taking the dropped values also empties their list, so the 5 taken earlier does not appear
    // again.
    EXPECT_TRUE(TakeDroppedValues().empty());
}

TEST_F(PlatformValues, AppFinishEndsTheMainLoop) {
    runValueScreen();
    // Shows that the end seen below comes from appFinish, which takes effect without another frame
    // being run.
    EXPECT_FALSE(engine::Director::get().hasEnded());
    natives::appFinish();
    EXPECT_TRUE(engine::Director::get().hasEnded());
}

}  // namespace
