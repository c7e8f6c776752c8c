/*
 * Checks the pure geometry behind progress display, with no app or nodes. Regions are expressed in
 * a unit square whose y axis points up: bars are compared edge by edge through expectRect, and
 * radial fans by their corner points and by their area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw/ProgressGeometry.h"

using namespace eng;

namespace {
// The text in what is attached to each check, so a failure names the case it came from.
void expectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.origin.x, x, 1e-5) << what;
    EXPECT_NEAR(r.origin.y, y, 1e-5) << what;
    EXPECT_NEAR(r.size.width, w, 1e-5) << what;
    EXPECT_NEAR(r.size.height, h, 1e-5) << what;
}

// Shoelace area of a polygon.
float area(const std::vector<Vec2>& poly) {
    // Sums the cross products of neighbouring points, wrapping from the last to the first. The
    // absolute value makes the winding direction irrelevant, and an empty polygon yields 0.
    float a = 0.f;
    for (size_t i = 0; i < poly.size(); ++i) a += poly[i].cross(poly[(i + 1) % poly.size()]);
    return std::fabs(a) * 0.5f;
}
}  // namespace

TEST(ProgressGeometry, BarGrowsFromItsMidpointAlongItsChangeRate) {
    // Fills from the left (midpoint (0, 1), rate (1, 0)).
    expectRect(progressBarRegion(30, {0, 1}, {1, 0}), 0, 0, 0.3f, 1, "left");
    // Fixed end on the right.
    expectRect(progressBarRegion(30, {1, 0}, {1, 0}), 0.7f, 0, 0.3f, 1, "right");
    // From the middle outwards, vertically.
    expectRect(progressBarRegion(50, {0.5f, 0.5f}, {0, 1}), 0, 0.25f, 1, 0.5f, "middle");
    // Half rate: never below half the width.
    expectRect(progressBarRegion(0, {0, 0}, {0.5f, 0}), 0, 0, 0.5f, 1, "half rate");
    // Out-of-range inputs are clamped.
    expectRect(progressBarRegion(150, {-1, 2}, {3, 0}), 0, 0, 1, 1, "clamped");
    expectRect(progressBarRegion(-5, {0, 1}, {1, 0}), 0, 0, 0, 1, "empty");
}

TEST(ProgressGeometry, RadialSweepsClockwiseFromTwelveOClock) {
    EXPECT_TRUE(progressRadialRegion(0, {0.5f, 0.5f}, false).empty());

    auto quarter = progressRadialRegion(25, {0.5f, 0.5f}, false);
    ASSERT_EQ(quarter.size(), 4u);
    EXPECT_TRUE(quarter[0].fuzzyEquals({0.5f, 0.5f}, 1e-5));
    EXPECT_TRUE(quarter[1].fuzzyEquals({0.5f, 1.f}, 1e-5));
    EXPECT_TRUE(quarter[2].fuzzyEquals({1.f, 1.f}, 1e-5));
    EXPECT_TRUE(quarter[3].fuzzyEquals({1.f, 0.5f}, 1e-5));
    EXPECT_NEAR(area(quarter), 0.25f, 1e-5);

    auto reversed = progressRadialRegion(25, {0.5f, 0.5f}, true);
    ASSERT_EQ(reversed.size(), 4u);
    EXPECT_TRUE(reversed[2].fuzzyEquals({0.f, 1.f}, 1e-5));
    EXPECT_TRUE(reversed[3].fuzzyEquals({0.f, 0.5f}, 1e-5));

    // About the centre, the shown area grows monotonically and ends whole.
    float last = 0.f;
    for (int pct = 5; pct <= 100; pct += 5) {
        float a = area(progressRadialRegion(float(pct), {0.5f, 0.5f}, false));
        // The small allowance keeps float rounding from counting as shrinkage.
        EXPECT_GE(a, last - 1e-6f) << pct;
        last = a;
    }
    EXPECT_NEAR(last, 1.f, 1e-5);
    EXPECT_NEAR(area(progressRadialRegion(50, {0.5f, 0.5f}, false)), 0.5f, 1e-5);
    // An eighth of a turn ends exactly in the corner, leaving one triangle of base 0.5 and height
    // 0.5, so an area of 0.125.
    EXPECT_NEAR(area(progressRadialRegion(12.5f, {0.5f, 0.5f}, false)), 0.125f, 1e-5);
}
