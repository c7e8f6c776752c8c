#pragma once
// Wall-clock readings, all through the engine clock so that tests can set it.
#include <cstdint>

class LocalTime {
public:
    static LocalTime* getInstance();
    // Whole seconds since the Unix epoch.
    long long getCurrentTime() const;

private:
    LocalTime() = default;
};

// Wall-clock milliseconds (seconds x 1000 + microseconds / 1000) in 32 bits:
// it wraps about every 49.7 days. It is unsigned so that the wrap is defined
// and a difference `later - earlier` of two readings, taken in uint32_t, is
// the elapsed time even across the wrap. Use it for intervals and seeds only.
uint32_t GetCurrentTime();
