#pragma once
// What part of its picture a progress timer shows, in fractions of the
// picture (0..1 on both axes, origin bottom-left).
//
// Bar: along each axis the shown extent is (1 - rate) + rate * p, where p is
// the percentage as a fraction and rate the bar change rate of that axis (0
// keeps the axis whole, 1 lets it follow p fully). The extent is centred on
// the midpoint and pushed back inside the picture, so midpoint x 0 grows
// from the left edge, 1 from the right and 0.5 from the middle outwards.
//
// Radial: a sweep about the midpoint, starting straight up (12 o'clock) and
// turning clockwise (counter-clockwise when reversed) by p * 360 degrees;
// the shown region is the part of the picture the sweep covers, as a fan
// polygon starting at the midpoint.
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// Percentage 0..100 (clamped); midpoint and rate clamped to 0..1.
Rect progressBarRegion(float percentage, const Vec2& midpoint, const Vec2& barChangeRate);
// The fan polygon: the midpoint, then the boundary points in sweep order.
// Empty at 0 %; at 100 % the whole picture's outline around the midpoint.
std::vector<Vec2> progressRadialRegion(float percentage, const Vec2& midpoint, bool reverse);

}  // namespace eng
