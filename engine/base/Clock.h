#pragma once
// The one wall clock. Real (system time since the epoch) by default; tests
// switch it to a manual time so that timed rules can be checked.
#include <cstdint>

namespace eng {

class Clock {
public:
    // Milliseconds since the epoch.
    static int64_t nowMillis();
    // Seconds since the epoch, with a fraction.
    static double nowSeconds();

    // Freezes the clock at `millis`; it moves only through advance/set.
    static void setManual(int64_t millis);
    static void advanceMillis(int64_t millis);
    // Back to the system clock.
    static void setReal();
    static bool isManual();
};

// Sets a manual clock for a scope and restores the real one after.
class ManualClockScope {
public:
    explicit ManualClockScope(int64_t millis) { Clock::setManual(millis); }
    ~ManualClockScope() { Clock::setReal(); }
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;
};

}  // namespace eng
