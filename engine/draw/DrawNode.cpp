/*
 * Records shapes as primitives and leaves the drawing to a renderer. Circles, rectangles and lines
 * are first turned into points and then stored through drawPolygon or drawPoly, while dots and
 * segments are appended directly. draw passes the node itself to the renderer; getDrawnBounds and
 * coversPoint work on the same list without one. Primitives pile up until clear, so redrawing a
 * changed shape means clearing first.
 */
#include "engine/draw/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Counts the edges crossed by a ray going right from p; an odd count means inside. For the square
// (0,0), (10,0), (10,10), (0,10) and p = (5,5), the left edge has x = 0 and is not counted, the
// right edge has x = 10 and flips the result to true, and the level edges are skipped. An empty
// list answers false, as the loop never runs.
bool pointInPolygon(const std::vector<Vec2>& poly, const Vec2& p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // One strict comparison for both ends counts a vertex shared by two edges consistently. It
        // also skips level edges, so the division below never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    Vec2 ab = b - a;
    float len2 = ab.lengthSquared();
    // The position of the nearest point along the segment, held between its ends. For a = (0,0), b
    // = (10,0) and p = (12,3), 120 / 100 is clamped to 1 and the distance is taken to b. A segment
    // of zero length is treated as the point a.
    float t = len2 > 0.f ? std::clamp((p - a).dot(ab) / len2, 0.f, 1.f) : 0.f;
    return p.distance(a + ab * t);
}

// Points run from `angle` in equal steps, and the first is not repeated at the end. Radius 10,
// angle 0 and 4 segments give about (10,0), (0,10), (-10,0), (0,-10). The scales apply after the
// turn, so they stretch along the node's axes and not along the turned ones.
std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY) {
    segments = std::max(segments, 3u);
    std::vector<Vec2> pts;
    pts.reserve(segments);
    const float step = 6.2831853f / float(segments);
    for (unsigned i = 0; i < segments; ++i) {
        float a = step * float(i) + angle;
        pts.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    return pts;
}

}  // namespace

DrawNode* DrawNode::create() {
    DrawNode* node = new DrawNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Primitive::Kind::Dot;
    p.points = {center};
    p.radius = std::max(radius, 0.f);
    p.fillColor = color;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Primitive p;
    p.kind = Primitive::Kind::Segment;
    p.points = {from, to};
    p.radius = std::max(radius, 0.f);
    p.fillColor = color;
    _primitives.push_back(std::move(p));
}

// Stored as a polyline, so unlike drawSegment it adds nothing to what coversPoint reports.
void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawPoly({from, to}, false, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (points.size() < 3) return;
    Primitive p;
    p.kind = Primitive::Kind::Polygon;
    p.points = points;
    p.radius = std::max(borderWidth, 0.f);
    p.fillColor = fillColor;
    p.borderColor = borderColor;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
    drawPolygon(points, color, 0.f, Color4F(0, 0, 0, 0));
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closePolygon, const Color4F& color) {
    if (points.size() < 2) return;
    Primitive p;
    p.kind = Primitive::Kind::Polyline;
    p.points = points;
    if (closePolygon) p.points.push_back(points.front());
    p.radius = 1.f;
    // An outline carries its colour here, and fillColor stays transparent.
    p.borderColor = color;
    _primitives.push_back(std::move(p));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
    std::vector<Vec2> pts = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    // Repeating the first point closes the ring, so drawPoly is told not to close it. With the
    // centre appended, the path ends with the radius line; closing it then would run that same
    // line back again.
    pts.push_back(pts.front());
    if (drawLineToCenter) pts.push_back(center);
    drawPoly(pts, false, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.f, 1.f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                               const Color4F& color) {
    drawSolidPoly(circlePoints(center, radius, angle, segments, 1.f, 1.f), color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawSolidPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color);
}

void DrawNode::clear() { _primitives.clear(); }

Rect DrawNode::getDrawnBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Primitive& p : _primitives) {
        // Half of a polygon's border width is taken to lie outside its edge, so a width of 4 grows
        // the box by 2. The other kinds grow by their full radius: a dot at (5,5) with radius 2
        // spans 3 to 7 on both axes.
        float grow = p.kind == Primitive::Kind::Polygon ? p.radius * 0.5f : p.radius;
        for (const Vec2& v : p.points) {
            // The first point seeds both extremes; starting from the zeros would stretch the box
            // to the origin.
            if (!any) {
                minX = maxX = v.x;
                minY = maxY = v.y;
                any = true;
            }
            minX = std::min(minX, v.x - grow);
            maxX = std::max(maxX, v.x + grow);
            minY = std::min(minY, v.y - grow);
            maxY = std::max(maxY, v.y + grow);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

// The first primitive that covers the point decides. One with a fully transparent fill is passed
// over, whatever its border.
bool DrawNode::coversPoint(const Vec2& point) const {
    for (const Primitive& p : _primitives) {
        switch (p.kind) {
            case Primitive::Kind::Dot:
                if (p.fillColor.a > 0.f && point.distance(p.points[0]) <= p.radius) return true;
                break;
            case Primitive::Kind::Segment:
                if (p.fillColor.a > 0.f && distanceToSegment(point, p.points[0], p.points[1]) <= p.radius)
                    return true;
                break;
            case Primitive::Kind::Polygon:
                // Only the area within the vertices counts; the border width is not added.
                if (p.fillColor.a > 0.f && pointInPolygon(p.points, point)) return true;
                break;
            case Primitive::Kind::Polyline:
                break;
        }
    }
    return false;
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    // An empty node makes no renderer call.
    if (renderer && !_primitives.empty()) renderer->drawNode(this, worldTransform);
}

}  // namespace eng
