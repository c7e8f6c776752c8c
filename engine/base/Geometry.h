/*
 * Plain float value types for 2D layout and drawing maths, copied by value and owning nothing. A
 * rectangle pairs an origin vector with a size, and a transform maps either a point or a whole
 * rectangle. The short operations are inline, while the named constants, the rectangle union and
 * the longer transform operations are only declared here.
 */
#pragma once
// 2D value types: points, sizes, rectangles and affine transforms.
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of floats; results of arithmetic that may differ by rounding belong in
    // fuzzyEquals().
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Avoids the square root, so a range test can compare this with the squared radius.
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector: (1,0) cross (0,1) is 1, and
    // swapping the two gives -1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const {
        float l = length();
        // A zero vector has no direction, so it comes back as zero; dividing by its length would
        // give NaN.
        return l == 0.f ? Vec2() : Vec2(x / l, y / l);
    }
    // Rotated counter-clockwise by `radians` about the origin.
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        // Both results use the old x and y. With a quarter turn c is about 0 and s is 1, so (1,0)
        // becomes about (0,1).
        return {x * c - y * s, x * s + y * c};
    }
    // Compares per axis with the limit included, so the tolerance is a square: (0,0) and (1,1)
    // match at eps 1 although they are about 1.41 apart.
    bool fuzzyEquals(const Vec2& o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    // A static member of the struct's own type can only be declared here, since the type is still
    // incomplete inside its braces.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    // Derived from the origin on each call, so moving the origin moves all edges: x 10 with width
    // 100 ends at 110.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges included, as hit tests on menu items expect.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis and negates it. Touching edges therefore intersect: spans
        // 0..10 and 10..15 meet, because 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }

    static const Rect ZERO;
};

// Column-vector affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. translation() fills the fields by position, so their order
    // must stay a, b, c, d, tx, ty.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this applied after `other`: result(p) == this->apply(other.apply(p)).
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform inverse() const;

    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static const AffineTransform IDENTITY;
};

}  // namespace eng
