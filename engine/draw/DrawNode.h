#pragma once
// A node that draws simple shapes kept as a list of primitives: dots,
// segments, polygons (filled and/or outlined), circles and rectangles.
// clear() empties the list. A renderer reads the primitives back; headless,
// the list and its bounds are what tests look at.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    struct Primitive {
        enum class Kind { Dot, Segment, Polygon, Polyline };
        Kind kind = Kind::Polygon;
        std::vector<Vec2> points;  // dot: centre; segment: two ends; polygon/polyline: vertices
        float radius = 0.f;        // dot radius, segment half width, outline width
        Color4F fillColor{0, 0, 0, 0};
        Color4F borderColor{0, 0, 0, 0};
    };

    static DrawNode* create();

    void drawDot(const Vec2& center, float radius, const Color4F& color);
    // A segment of half width `radius`.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // Filled with fillColor and outlined with borderWidth of borderColor
    // (either may be transparent or zero). Fewer than three points draw
    // nothing.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color);
    // Outline only.
    void drawPoly(const std::vector<Vec2>& points, bool closePolygon, const Color4F& color);
    // Outline of a circle as `segments` straight pieces (at least 3), turned
    // by `angle` radians and stretched by the scales; drawLineToCenter adds a
    // radius line from the last point.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    // Outline of the axis-aligned rectangle with corners origin and destination.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);

    void clear();

    const std::vector<Primitive>& getPrimitives() const { return _primitives; }
    // Bounding box of every primitive in the node's space (Rect::ZERO when
    // there is none).
    Rect getDrawnBounds() const;
    // Whether a filled primitive (dot, solid polygon, thick segment) covers
    // the point, in the node's space; what a stencil lets through.
    bool coversPoint(const Vec2& point) const;

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    DrawNode() = default;

private:
    std::vector<Primitive> _primitives;
};

}  // namespace eng
