/*
 * Text splitting and plane geometry. The polygon tests all rest on the sign of Area2: it decides
 * on which side of a line a point lies, from that whether two segments meet, and from that
 * containment and overlap. Polygons are lists of corners whose last point joins the first, so the
 * closing corner is not repeated.
 */
#include "utils/GameUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "utils/StringConverter.h"

// Empty pieces are kept, so positions stay meaningful: "1,,2" gives "1", "" and "2", and a
// trailing separator adds an empty last piece. Empty text gives one empty piece, never an empty
// list.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos) break;
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Gives one number per piece, in the same order.
std::vector<int> arrayToInt(const std::vector<std::string>& pieces) {
    std::vector<int> out;
    out.reserve(pieces.size());
    for (const auto& piece : pieces) out.push_back(StringConverter::toInt(piece));
    return out;
}

// Twice the signed area of the triangle, positive when c lies left of the direction from a to b
// with y pointing up. For (0,0), (4,0), (0,3) it is 12. The conversion cuts off the fraction, so
// values between -1 and 1 become 0 and count as collinear.
int Area2(const PointF& a, const PointF& b, const PointF& c) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Keep the conversion defined for areas beyond int (and NaN).
    if (std::isnan(area)) return 0;
    if (area >= float(INT_MAX)) return INT_MAX;
    if (area <= float(INT_MIN)) return INT_MIN;
    return int(area);
}

bool IsOnLeft(const PointF& a, const PointF& b, const PointF& c) { return Area2(a, b, c) > 0; }
bool IsOnRight(const PointF& a, const PointF& b, const PointF& c) { return Area2(a, b, c) < 0; }
bool IsCollinear(const PointF& a, const PointF& b, const PointF& c) { return Area2(a, b, c) == 0; }

// Segments are apart when both ends of one lie strictly on the same side of the other. An end
// exactly on the line is on neither side, so touching counts as meeting.
bool GameUtil::judgeLineSegmentsIntersect(const PointF& a, const PointF& b, const PointF& c, const PointF& d) {
    if (IsOnLeft(a, b, c) && IsOnLeft(a, b, d)) return false;
    if (IsOnRight(a, b, c) && IsOnRight(a, b, d)) return false;
    if (IsOnLeft(c, d, a) && IsOnLeft(c, d, b)) return false;
    if (IsOnRight(c, d, a) && IsOnRight(c, d, b)) return false;
    return true;
}

// Counts how many edges a ray to the right of p meets; an odd count means inside. In the square
// from (0,0) to (4,4), the point (1,2) meets only the right edge, so it is inside.
bool GameUtil::judgePolygonContainsPoint(const std::vector<PointF>& polygon, const PointF& p) {
    const size_t n = polygon.size();
    if (n < 3) return false;
    int crossings = 0;
    for (size_t i = 0; i < n; ++i) {
        const PointF& first = polygon[i];
        const PointF& second = polygon[(i + 1) % n];
        // A vertex on the ray is counted for one of its two edges only.
        if (p.y == first.y && p.y != second.y) continue;
        // The ray stops one unit beyond both the point and the edge, which is far enough to cross
        // that edge if it lies to the right.
        float m = std::max({p.x, first.x, second.x});
        if (judgeLineSegmentsIntersect(p, PointF(m + 1.f, p.y), first, second)) ++crossings;
    }
    return (crossings % 2) == 1;
}

bool GameUtil::judgePolygonLineSegmentIntersect(const std::vector<PointF>& a, const std::vector<PointF>& b) {
    const size_t na = a.size(), nb = b.size();
    if (na == 0 || nb == 0) return false;
    for (size_t i = 0; i < na; ++i) {
        const PointF& a0 = a[i];
        const PointF& a1 = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (judgeLineSegmentsIntersect(a0, a1, b[j], b[(j + 1) % nb])) return true;
        }
    }
    return false;
}

// Both tests are needed. A polygon wholly inside the other has no crossing edges, while two bars
// laid as a cross have no corner inside each other. Corners are tried both ways because either
// polygon may be the inner one.
bool GameUtil::judgePolygonIntersect(const std::vector<PointF>& a, const std::vector<PointF>& b) {
    for (const auto& p : a) {
        if (judgePolygonContainsPoint(b, p)) return true;
    }
    for (const auto& p : b) {
        if (judgePolygonContainsPoint(a, p)) return true;
    }
    return judgePolygonLineSegmentIntersect(a, b);
}

std::vector<PointF> GameUtil::getPolygonOfCircle(float radius, int count, const PointF& centre) {
    std::vector<PointF> points;
    if (count <= 0) return points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Divides by count, not count - 1, so the first point is not repeated at the end. Count 4
        // gives points at 0, 90, 180 and 270 degrees.
        float theta = float(i) * 2.f * float(M_PI) / float(count);
        points.emplace_back(centre.x + radius * std::cos(theta), centre.y + radius * std::sin(theta));
    }
    return points;
}

std::vector<PointF> GameUtil::getPolygonOfCircleArc(float radius, int count, float from, float to) {
    std::vector<PointF> points;
    if (count < 3) {
        eng::log("GameUtil::getPolygonOfCircleArc: count %d is below 3", count);
        return points;
    }
    points.reserve(size_t(count));
    points.emplace_back(0.f, 0.f);
    // The centre takes one point, leaving count - 1 on the arc and count - 2 steps between them,
    // with both ends included. Count 5 from 0 to 90 degrees steps by 30: 0, 30, 60, 90. The
    // minimum of 3 keeps the divisor above zero.
    float step = (to - from) / float(count - 2);
    for (int i = 1; i < count; ++i) {
        float theta = from + float(i - 1) * step;
        points.emplace_back(radius * std::cos(theta), radius * std::sin(theta));
    }
    return points;
}

std::vector<PointF> GameUtil::getPolygonOfRectangle(const eng::Rect& rect) {
    const PointF o = rect.origin;
    const float w = rect.size.width, h = rect.size.height;
    // The corners go round in order from the origin, as the edge loops above expect.
    return {o, PointF(o.x + w, o.y), PointF(o.x + w, o.y + h), PointF(o.x, o.y + h)};
}

// Solves a*x*x + b*x + c = 0 and returns the number of real roots. The factor a must not be 0, as
// the roots are divided by 2a. For 1, -3, 2 the discriminant is 1, giving x1 = 2 and x2 = 1. With
// no real root x1 and x2 are left untouched, so check the result before reading them.
int GameUtil::getDualSecondPowerRegulation(float a, float b, float c, float& x1, float& x2) {
    float d = b * b - 4.f * a * c;
    if (d > 0.f) {
        float root = std::sqrt(d);
        x1 = (root - b) / (2.f * a);
        x2 = (-b - root) / (2.f * a);
        return 2;
    }
    if (d == 0.f) {
        x1 = x2 = -b / (2.f * a);
        return 1;
    }
    return 0;
}
