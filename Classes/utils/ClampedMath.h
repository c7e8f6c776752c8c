#pragma once
// Integer sums of values from tables and documents, held to the int range
// instead of wrapping.
#include <climits>

inline int clampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

inline int addClamped(int value, long long delta) { return clampToInt(static_cast<long long>(value) + delta); }
