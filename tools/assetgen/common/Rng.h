#pragma once
// A fixed-seed generator for scattering decoration (flowers, tufts, confetti): the same
// seed always gives the same picture, on every machine.

#include <cstdint>

namespace assetgen {

class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        // xorshift32: small, fast and identical everywhere.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 1000000u) / 1000000.0; }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

}  // namespace assetgen
