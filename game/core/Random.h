#pragma once
// The one random generator of the game: a linear congruential generator with a
// single process-wide seed. Callers reseed it with the time plus a salt of their
// own right before each draw, so draws in the same second still differ.

class Random {
public:
    // Always within 0 .. 2^31 - 1 after setSeed or next.
    static unsigned long long seed;

    // Keeps the low 31 bits.
    static void setSeed(unsigned long long s);
    // Advances the generator and returns the new seed (0 .. 2^31 - 1).
    static int next();
};
