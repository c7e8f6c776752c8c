/*
 * Steps a 48-bit linear congruential state held in two separate file-level instances.
 */
#include "utils/SystemRandom.h"

namespace {
constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
constexpr uint64_t ADDEND = 0xBULL;
constexpr uint64_t MASK = (1ULL << 48) - 1;
SystemRandom g_shared;
SystemRandom g_virtual;
}  // namespace

long SystemRandom::next() {
    _state = (_state * MULTIPLIER + ADDEND) & MASK;
    // Dropping 17 of 48 bits leaves 31; from state 0 the first step gives 0xB, so the first draw
    // is 0.
    return long(_state >> 17);
}

void SystemRandom::seed(long seed) { _state = (uint64_t(uint32_t(seed)) << 16) | 0x330EULL; }

long SystemRandom::lrand48() { return g_shared.next(); }

void SystemRandom::srand48(long seed) { g_shared.seed(seed); }

SystemRandom& SystemRandom::forScene(bool isVirtual) { return isVirtual ? g_virtual : g_shared; }
