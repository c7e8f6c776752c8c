#pragma once
// Id lists from configuration cells and the polygon tests of skill areas.
#include <string>
#include <vector>

#include "common/PointF.h"
#include "engine/base/Geometry.h"

// The pieces between separators, in order. Empty pieces stay, and the piece
// after the last separator is always appended: "" gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator);
// Each piece through StringConverter::toInt.
std::vector<int> arrayToInt(const std::vector<std::string>& pieces);

// Twice the signed area of the triangle (a, b, c), truncated toward zero, so
// an area below 1 in size counts as on the line.
int Area2(const PointF& a, const PointF& b, const PointF& c);
bool IsOnLeft(const PointF& a, const PointF& b, const PointF& c);
bool IsOnRight(const PointF& a, const PointF& b, const PointF& c);
bool IsCollinear(const PointF& a, const PointF& b, const PointF& c);

class GameUtil {
public:
    // Touching and collinear cases count as intersecting, including two
    // disjoint segments on one line.
    static bool judgeLineSegmentsIntersect(const PointF& a, const PointF& b, const PointF& c, const PointF& d);
    // Odd number of edge crossings of a horizontal segment to the right of p.
    static bool judgePolygonContainsPoint(const std::vector<PointF>& polygon, const PointF& p);
    static bool judgePolygonLineSegmentIntersect(const std::vector<PointF>& a, const std::vector<PointF>& b);
    static bool judgePolygonIntersect(const std::vector<PointF>& a, const std::vector<PointF>& b);

    // count points on the circle, the first at angle 0.
    static std::vector<PointF> getPolygonOfCircle(float radius, int count, const PointF& centre);
    // Point 0 at the origin, then count - 1 points on the arc from `from` to
    // `to` (radians). Empty (and logged) for a count below 3.
    static std::vector<PointF> getPolygonOfCircleArc(float radius, int count, float from, float to);
    static std::vector<PointF> getPolygonOfRectangle(const eng::Rect& rect);

    // Real roots of a*x^2 + b*x + c = 0: answers 2 (x1 the (sqrt(D) - b)
    // root), 1 (x1 == x2) or 0 (x1 and x2 untouched).
    static int getDualSecondPowerRegulation(float a, float b, float c, float& x1, float& x2);
};
