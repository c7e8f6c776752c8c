/*
 * Answers the time from the system clock, or from a stored value while the manual switch is on;
 * both are atomics, so any thread may ask.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace eng {

namespace {
std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualMillis{0};
}  // namespace

int64_t Clock::nowMillis() {
    if (g_manual.load()) return g_manualMillis.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double Clock::nowSeconds() {
    if (g_manual.load()) return double(g_manualMillis.load()) / 1000.0;
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

void Clock::setManual(int64_t millis) {
    // Stored before the switch, so that a reader seeing the switch turn on also gets the new time.
    g_manualMillis = millis;
    g_manual = true;
}

void Clock::advanceMillis(int64_t millis) { g_manualMillis += millis; }

void Clock::setReal() { g_manual = false; }

bool Clock::isManual() { return g_manual.load(); }

}  // namespace eng
