/*
 * Works out which part of a unit picture to show for a percentage, either as a rectangle or as a
 * fan polygon. The two functions keep no state and do not depend on each other; both clamp their
 * input before using it.
 */
#include "engine/draw/ProgressGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double kTwoPi = 6.283185307179586;

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
}  // namespace

Rect progressBarRegion(float percentage, const Vec2& midpointIn, const Vec2& rateIn) {
    const float p = std::clamp(percentage, 0.f, 100.f) / 100.f;
    const Vec2 m(clamp01(midpointIn.x), clamp01(midpointIn.y));
    const Vec2 rate(clamp01(rateIn.x), clamp01(rateIn.y));
    float w = (1.f - rate.x) + rate.x * p;
    float h = (1.f - rate.y) + rate.y * p;
    // At 25 % with midpoint (0,0) and rate (1,0), w is 0.25 and h is 1; minX starts at -0.125 and
    // minY at -0.5, and both are clamped to 0.
    float minX = m.x - w * 0.5f, minY = m.y - h * 0.5f;
    // Keep the extent inside the picture, sliding it away from the edge.
    minX = std::clamp(minX, 0.f, 1.f - w);
    minY = std::clamp(minY, 0.f, 1.f - h);
    return Rect(minX, minY, w, h);
}

std::vector<Vec2> progressRadialRegion(float percentage, const Vec2& midpointIn, bool reverse) {
    const double p = std::clamp(percentage, 0.f, 100.f) / 100.0;
    std::vector<Vec2> out;
    if (p <= 0.0) return out;
    const Vec2 m(clamp01(midpointIn.x), clamp01(midpointIn.y));
    const double sweep = p * kTwoPi;
    const double side = reverse ? -1.0 : 1.0;

    // Angle of a point about the midpoint, from straight up in the sweep's turning sense.
    auto angleOf = [&](const Vec2& q) {
        // Passing x before y measures the angle from straight up instead of from the right.
        // Negative results gain a full turn, so angles compare directly with the sweep.
        double a = std::atan2(side * double(q.x - m.x), double(q.y - m.y));
        return a < 0.0 ? a + kTwoPi : a;
    };
    // Where the ray at sweep angle a leaves the picture.
    auto hit = [&](double a) {
        double dx = side * std::sin(a), dy = std::cos(a);
        double t = 1e30;
        // Only edges the ray heads towards are tried, and the nearest wins. The small thresholds
        // avoid dividing by a component that is practically zero.
        if (dx > 1e-12) t = std::min(t, (1.0 - m.x) / dx);
        if (dx < -1e-12) t = std::min(t, (0.0 - m.x) / dx);
        if (dy > 1e-12) t = std::min(t, (1.0 - m.y) / dy);
        if (dy < -1e-12) t = std::min(t, (0.0 - m.y) / dy);
        if (t > 1e29) t = 0.0;
        return Vec2(float(m.x + dx * t), float(m.y + dy * t));
    };

    struct Corner {
        double angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        // A corner lying on the midpoint has no direction from it.
        if (c == m) continue;
        corners.push_back({angleOf(c), c});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    out.push_back(m);
    out.push_back(hit(0.0));
    // A corner straight up is already supplied by hit(0). At 25 % about the centre, clockwise,
    // only (1,1) at 45 degrees falls inside the sweep, giving (0.5,0.5), (0.5,1), (1,1), (1,0.5).
    for (const Corner& c : corners)
        if (c.angle > 1e-9 && c.angle < sweep) out.push_back(c.point);
    out.push_back(hit(sweep));
    return out;
}

}  // namespace eng
