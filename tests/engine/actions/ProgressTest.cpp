// progressOf() multiplies by a reciprocal where the timing rules divide: it
// must give float(elapsed / span) clamped to [0, 1] bit for bit, most of all
// next to the midpoints between floats, where a product one unit off in the
// last place would round the other way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/actions/Progress.h"

using eng::progressOf;

namespace {

float divided(double elapsed, double span) { return std::clamp(float(elapsed / span), 0.f, 1.f); }

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

void expectSame(double elapsed, double span) {
    const float got = progressOf(elapsed, span, 1.0 / span);
    const float want = divided(elapsed, span);
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << elapsed << " / " << span;
    } else {
        EXPECT_EQ(bitsOf(got), bitsOf(want)) << std::hexfloat << elapsed << " / " << span;
    }
}

// Spans as actions have them: float durations, and differences of the
// double end times of a sequence's children.
const double kSpans[] = {
    double(1.f / 60.f), double(0.1f), double(0.3f), double(0.5f), double(1.f / 3.f), double(0.7f), 1.0,
    double(2.5f),       double(1e-3f), double(7.77f), double(0.3f) + double(0.4f) - double(0.3f),
    double(1.f / 3.f) * 3.0 - double(1.f / 3.f) * 2.0, double(123.456f), double(1e-30f),
};

}  // namespace

TEST(Progress, MatchesTheQuotientNextToEveryKindOfFloatMidpoint) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (double span : kSpans) {
        for (int i = 0; i < 2000; ++i) {
            // Halfway between a float and the next: the rounding of the
            // quotient to float turns on its last bits here.
            const float f = unit(rng);
            const double midpoint = (double(f) + double(std::nextafter(f, 2.f))) / 2.0;
            const double elapsed = midpoint * span;
            double e = elapsed;
            for (int k = 0; k < 40; ++k) e = std::nextafter(e, 0.0);
            for (int k = 0; k < 80; ++k, e = std::nextafter(e, 2.0 * elapsed + 1.0)) expectSame(e, span);
        }
    }
}

TEST(Progress, MatchesTheQuotientOverAStepsRange) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> around(-0.5, 1.5);  // in units of the span
    for (double span : kSpans) {
        for (int i = 0; i < 100000; ++i) expectSame(around(rng) * span, span);
        // Whole frames of 1/60 s summed in double, as a step sums them.
        double elapsed = 0.0;
        for (int frame = 0; frame < 2000 && elapsed < 2.0 * span; ++frame, elapsed += double(1.f / 60.f))
            expectSame(elapsed, span);
    }
}

TEST(Progress, EdgesDivideAsBefore) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double cases[][2] = {
        {0.0, 1.0},   {-0.0, 1.0},  {1.0, 1.0},    {-1e-7, 0.5},  {1e-40, 1.0}, {1e-310, 1.0}, {tiny, 1.0},
        {2.0, 1.0},   {1e300, 1e-300}, {inf, 1.0}, {-inf, 1.0},   {nan, 1.0},   {1.0, 0.0},    {-1.0, 0.0},
        {0.0, 0.0},   {1.0, -2.0},  {1.0, tiny},   {1.0, inf},    {0.5, 1e-310},
    };
    for (const auto& c : cases) expectSame(c[0], c[1]);
}
