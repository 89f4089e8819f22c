#include "game/core/Random.h"

namespace {
constexpr unsigned long long kMask31 = 0x7FFFFFFFull;
}

unsigned long long Random::seed = 36974042ull;

void Random::setSeed(unsigned long long s) { seed = s & kMask31; }

int Random::next() {
    // 64-bit unsigned arithmetic wraps by definition; only the low 31 bits are kept.
    seed = (seed * 1103515245ull + 12345ull) & kMask31;
    return static_cast<int>(seed);
}
