#pragma once
// An action's progress on a span of time: float(elapsed / span) clamped to
// [0, 1]. This is the value the timing rules fix, bit for bit; a step computes it with a multiplication instead of a
// division (a division is most of the latency of a frame's step).
//
// Why the product gives the same float: with reciprocal = 1.0 / span
// (rounded), elapsed * reciprocal (rounded) is within 3 units in the last
// place of the rounded quotient. Two doubles that close round to the same
// float unless a midpoint between two floats lies between them, i.e. unless
// the 29 bits a float drops are close to 1 followed by 28 zeros. There, and
// outside the range of normal floats (0, tiny, huge, infinite, not a
// number: an empty span's reciprocal is infinite), it divides as before.
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

// reciprocal: 1.0 / span, kept by the owner of the span.
inline float progressOf(double elapsed, double span, double reciprocal) {
    const double product = elapsed * reciprocal;
    uint64_t bits;
    std::memcpy(&bits, &product, sizeof bits);
    const uint64_t exponent = (bits >> 52) & 0x7ff;
    const uint64_t dropped = bits & ((uint64_t(1) << 29) - 1);
    constexpr uint64_t MIDPOINT = uint64_t(1) << 28;
    constexpr uint64_t MARGIN = 16;  // units in the last place; 3 would do
    constexpr uint64_t FLOAT_MIN_EXPONENT = 1023 - 126, FLOAT_MAX_EXPONENT = 1023 + 127;
    const bool sameFloat = exponent >= FLOAT_MIN_EXPONENT && exponent <= FLOAT_MAX_EXPONENT &&
                           dropped - (MIDPOINT - MARGIN) > 2 * MARGIN;  // unsigned: below wraps high
    const float t = sameFloat ? float(product) : float(elapsed / span);
    return std::clamp(t, 0.f, 1.f);
}

}  // namespace eng
