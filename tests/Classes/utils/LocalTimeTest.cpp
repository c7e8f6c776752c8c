/*
 * Sets the engine clock by hand and checks the two time readings built on it: whole seconds from
 * LocalTime and the wrapping 32-bit millisecond count from GetCurrentTime.
 */
#include "utils/LocalTime.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/Clock.h"

namespace {

TEST(LocalTimeTest, WholeSecondsOfTheEngineClock) {
    struct Case {
        int64_t millis;
        long long seconds;
    };
    // Seconds round down, not towards zero: 999 ms is still 0, and -1 ms is already -1.
    const Case cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1700000000999LL, 1700000000LL}, {-1, -1}, {-1000, -1}};
    for (const auto& c : cases) {
        eng::ManualClockScope clock(c.millis);
        EXPECT_EQ(LocalTime::getInstance()->getCurrentTime(), c.seconds) << c.millis;
    }
}

TEST(LocalTimeTest, CurrentTimeIsTheLow32BitsOfTheMilliseconds) {
    static_assert(std::is_unsigned_v<decltype(GetCurrentTime())>);
    eng::ManualClockScope clock(1700000000123LL);
    EXPECT_EQ(GetCurrentTime(), uint32_t(1700000000123LL % 4294967296LL));
}

TEST(LocalTimeTest, DifferencesStayRightAcrossTheWrap) {
    // Ten short of a multiple of 2^32 leaves 2^32 - 10 in the low 32 bits. After 25 ms the count
    // reads 15, and unsigned subtraction still gives 25.
    eng::ManualClockScope clock((int64_t(1) << 32) * 400 - 10);  // 10 ms before a wrap
    uint32_t before = GetCurrentTime();
    EXPECT_EQ(before, 0xFFFFFFF6u);
    eng::Clock::advanceMillis(25);
    uint32_t after = GetCurrentTime();
    EXPECT_LT(after, before);
    EXPECT_EQ(after - before, 25u);
    EXPECT_FALSE(after - before > 1000u);  // an interval check of one second still holds
}

TEST(LocalTimeTest, RealClockIsUsedWithoutAManualTime) {
    eng::Clock::setReal();
    long long now = LocalTime::getInstance()->getCurrentTime();
    EXPECT_GT(now, 1600000000LL);  // after September 2020
}

}  // namespace
