#pragma once
// The 48-bit generator for randomness that a replay does not reproduce (shake
// direction, projectile depth, some skill points, a random background). It
// yields the numbers of the C library's lrand48 and srand48 on this platform
// (state 0 before the first seeding), but lives here so that tests can seed
// it without touching the C library's own state.
// The static calls use the process-wide generator, which the player's scene
// draws from; the opponent's scene of a player-versus-player battle draws from
// a second one of its own, so that its draws never move the player's battle.
// GL thread only.
#include <cstdint>

class SystemRandom {
public:
    // Non-negative, 31 bits: the high bits of the advanced 48-bit state.
    static long lrand48();
    // High 32 bits of the state = the low 32 bits of seed, low 16 = 0x330E.
    static void srand48(long seed);

    // The generator a scene draws from: the process-wide one for the
    // player's scene, the opponent's own for the opponent's scene.
    static SystemRandom& forScene(bool isVirtual);

    // The same numbers as lrand48 and srand48, on this generator's state.
    long next();
    void seed(long seed);

private:
    uint64_t _state = 0;
};
