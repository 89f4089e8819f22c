// --stats: the percentiles and counts printed at exit, and the line itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/FrameStats.h"

namespace {

// Nearest rank picks an existing frame and does not interpolate, so exact comparison works. Five
// frames sorted are 1, 2, 16.6, 17, 40: the median is the third, 16.6, and p99 rounds up to the
// fifth, 40. No frames give an empty result. In the last case a frame of 1000 / 30 ms, about
// 33.33, is not counted as over 33, while 34 is in the case of a hundred.
TEST(FrameStatsTest, PercentilesAreNearestRankAndCountsAreStrictlyOver) {
    struct Case {
        std::vector<double> frames;
        std::vector<double> want;  // p50, p99, worst, over 16.7, over 33
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    const Case cases[] = {
        {{}, {}},
        {{5}, {5, 5, 5, 0, 0}},
        {{40, 1, 2, 16.6, 17}, {16.6, 40, 40, 2, 1}},
        {hundred, {50, 99, 100, 84, 67}},
        {{1000.0 / 60, 1000.0 / 30}, {1000.0 / 60, 1000.0 / 30, 1000.0 / 30, 1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(FramePercentiles(c.frames), c.want) << c.frames.size() << " frames";
}

TEST(FrameStatsTest, PrintsOneLineOnlyWhenAskedAndAfterFrames) {
    FrameStats& stats = FrameStats::get();
    stats.reset();
    auto printed = [&] {
        char buffer[512] = {};
        // One byte is held back so the text stays terminated; `fclose` flushes it into the buffer
        // before it is read.
        std::FILE* f = fmemopen(buffer, sizeof buffer - 1, "w");
        stats.print(f);
        std::fclose(f);
        return std::string(buffer);
    };
    stats.frameBegin();
    stats.frameEnd();
    EXPECT_EQ(printed(), "") << "not enabled";
    EXPECT_TRUE(stats.frames().empty());
    stats.enable();
    EXPECT_EQ(printed(), "") << "no frame yet";
    for (int i = 0; i < 3; ++i) {
        stats.frameBegin();
        stats.frameEnd();
    }
    const std::string line = printed();
    EXPECT_EQ(line.rfind("stats: 3 frames, p50 ", 0), 0u) << line;
    EXPECT_NE(line.find("over 16.7 ms: 0, over 33 ms: 0, first frame at "), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    stats.reset();
}

}  // namespace
