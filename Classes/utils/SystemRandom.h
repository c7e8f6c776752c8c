#pragma once
// The process-wide 48-bit generator for randomness that a replay does not
// reproduce (shake direction, projectile depth, some skill points, a random
// background). It yields the numbers of the C library's lrand48 and srand48
// on this platform (state 0 before the first seeding), but lives here so that
// tests can seed it without touching the C library's own state.
// GL thread only.
#include <cstdint>

class SystemRandom {
public:
    // Non-negative, 31 bits: the high bits of the advanced 48-bit state.
    static long lrand48();
    // High 32 bits of the state = the low 32 bits of seed, low 16 = 0x330E.
    static void srand48(long seed);
};
