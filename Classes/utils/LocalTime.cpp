#include "utils/LocalTime.h"

#include "engine/base/Clock.h"

LocalTime* LocalTime::getInstance() {
    static LocalTime instance;
    return &instance;
}

long long LocalTime::getCurrentTime() const {
    int64_t ms = eng::Clock::nowMillis();
    // Floor, so that an instant before the epoch is not rounded up.
    return (ms >= 0 ? ms : ms - 999) / 1000;
}

uint32_t GetCurrentTime() { return uint32_t(uint64_t(eng::Clock::nowMillis())); }
