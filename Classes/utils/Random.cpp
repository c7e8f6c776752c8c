#include "utils/Random.h"

#include "engine/base/Log.h"

Random::Random(long long seed) { setSeed(seed); }

void Random::setSeed(long long seed) { _seed = (uint64_t(seed) ^ MULTIPLIER) & MASK; }

int Random::next(int bits) {
    _seed = (_seed * MULTIPLIER + ADDEND) & MASK;
    // The state is 48 bits wide, so the shifted value fits in `bits` bits;
    // the conversion to int keeps the two's-complement reading of bit 31.
    return int(uint32_t(_seed >> (48 - bits)));
}

int Random::nextInt() { return next(32); }

int Random::nextInt(int n) {
    if (n < 0) {
        eng::log("Random::nextInt: bound %d is negative", n);
        return 0;
    }
    if ((n & -n) == n) {  // a power of two, or 0
        return int((int64_t(n) * int64_t(next(31))) >> 31);
    }
    int bits, val;
    do {
        bits = next(31);
        val = bits % n;
        // The overflow test of the reference generator, in defined unsigned
        // arithmetic: rejects the last, incomplete multiple of n.
    } while (int32_t(uint32_t(bits) - uint32_t(val) + uint32_t(n - 1)) < 0);
    return val;
}

long long Random::nextLong() {
    // Unsigned so that the shift of a negative high word is defined; the
    // second term is sign-extended as in the reference.
    uint64_t high = uint64_t(int64_t(next(32))) << 32;
    return (long long)(high + uint64_t(int64_t(next(32))));
}

bool Random::nextBoolean() { return next(1) != 0; }

float Random::nextFloat() { return float(next(24)) / float(1 << 24); }

double Random::nextDouble() {
    int64_t high = int64_t(next(26)) << 27;
    return double(high + next(27)) * (1.0 / double(1LL << 53));
}

void Random::nextBytes(signed char* buffer, unsigned length) {
    unsigned i = 0;
    while (i < length) {
        uint32_t rnd = uint32_t(nextInt());
        for (unsigned k = 0; k < 4 && i < length; ++k, ++i) {
            buffer[i] = static_cast<signed char>(rnd & 0xFFu);
            rnd >>= 8;
        }
    }
}
