#include "utils/SystemRandom.h"

namespace {
constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
constexpr uint64_t ADDEND = 0xBULL;
constexpr uint64_t MASK = (1ULL << 48) - 1;
uint64_t g_state = 0;
}  // namespace

long SystemRandom::lrand48() {
    g_state = (g_state * MULTIPLIER + ADDEND) & MASK;
    return long(g_state >> 17);
}

void SystemRandom::srand48(long seed) { g_state = (uint64_t(uint32_t(seed)) << 16) | 0x330EULL; }
