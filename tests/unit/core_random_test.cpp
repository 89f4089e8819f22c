// The shared generator: its sequence and its 31-bit seed.
#include <gtest/gtest.h>

#include "game/core/Random.h"

namespace {

struct SeedCase {
    unsigned long long seed;
    std::vector<int> next;  // the values that successive next() calls return
};

TEST(Random, SequencesFromKnownSeeds) {
    const std::vector<SeedCase> cases = {
        {0, {12345, 1406932606, 654583775}},
        {1, {1103527590, 377401575}},
        {0x80000001ull, {1103527590, 377401575}},       // bit 31 is dropped
        {0xFFFFFFFF00000000ull, {12345, 1406932606}},  // so are all higher bits
        {0x7FFFFFFFull, {1043980748, 288979989}},
    };
    for (const SeedCase& c : cases) {
        Random::setSeed(c.seed);
        EXPECT_EQ(Random::seed, c.seed & 0x7FFFFFFFull);
        for (size_t i = 0; i < c.next.size(); ++i) EXPECT_EQ(Random::next(), c.next[i]) << c.seed << " #" << i;
    }
}

TEST(Random, StaysWithinThirtyOneBits) {
    Random::setSeed(0x7FFFFFFFull);
    for (int i = 0; i < 100000; ++i) {
        const int v = Random::next();
        ASSERT_GE(v, 0);
        ASSERT_EQ(static_cast<unsigned long long>(v), Random::seed);
    }
}

}  // namespace
