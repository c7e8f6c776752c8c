/*
 * Draws anti-aliased shapes into a float RGBA buffer whose colours are stored premultiplied by
 * alpha. The outlined shapes each supply a signed distance function, negative inside, to shape(),
 * which turns distance into coverage and passes the pixels on to blend(). Callers give straight
 * colours; blend() and clear() do the multiplying, and blit() and rgba8() divide it out again.
 * Small helpers for colours, transforms, random numbers and name hashing complete it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float len(float x, float y) { return std::sqrt(x * x + y * y); }
// The edge is one pixel wide: a distance of -0.5 or less gives 1, 0 gives 0.5, 0.2 gives 0.3, and
// 0.5 or more gives 0.
float coverageOf(float d) { return clamp01(0.5f - d); }

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float l2 = vx * vx + vy * vy;
    // t is the position of the nearest point along the segment, clamped to its ends. A segment of
    // zero length takes t = 0 and measures to that single point.
    float t = l2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0;
    t = clamp01(t);
    return len(px - (ax + t * vx), py - (ay + t * vy));
}
}  // namespace

Colour Colour::hex(uint32_t rgb, float a) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, a};
}

// Up to 1, k darkens; above 1 it moves towards white, so a channel of 0.2 with k = 1.5 becomes
// 0.6, and k = 2 is white. Alpha stays as it is.
Colour Colour::scaled(float k) const {
    if (k <= 1) return {r * k, g * k, b * k, a};
    const float t = k - 1;  // towards white
    return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

Colour Colour::mix(const Colour& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// The order is scale, then rotate, then move, so sx and sy act along the shape's own axes.
Pt Xf::apply(Pt p) const {
    const float c = std::cos(angle), s = std::sin(angle);
    const float px = p.x * sx, py = p.y * sy;
    return {x + px * c - py * s, y + px * s + py * c};
}

// The child's origin goes through the whole parent transform, while angles add and scales
// multiply.
Xf Xf::then(const Xf& child) const {
    const Pt o = apply({child.x, child.y});
    return {o.x, o.y, angle + child.angle, sx * child.sx, sy * child.sy};
}

Canvas::Canvas(int w, int h) : _w(w), _h(h), _px(size_t(w) * size_t(h) * 4, 0.f) {}

// Source-over on premultiplied values: red at alpha 0.5 over opaque blue gives (0.5, 0, 0.5, 1).
// Pixels outside the canvas are ignored, so shapes may hang over the edge.
void Canvas::blend(int x, int y, const Colour& c, float coverage) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    const float a = clamp01(c.a * coverage);
    if (a <= 0) return;
    float* p = &_px[(size_t(y) * size_t(_w) + size_t(x)) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

// The box must enclose the shape. It is widened by a pixel for the soft edge and then clipped to
// the canvas. Both functions get pixel centres, and shade is called only where something is
// covered.
template <class Dist, class Shade>
void Canvas::shape(float x0, float y0, float x1, float y1, Dist dist, Shade shade) {
    const int ix0 = std::max(0, int(std::floor(x0 - 1))), iy0 = std::max(0, int(std::floor(y0 - 1)));
    const int ix1 = std::min(_w - 1, int(std::ceil(x1 + 1))), iy1 = std::min(_h - 1, int(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float cov = coverageOf(dist(px, py));
            if (cov > 0) blend(x, y, shade(px, py), cov);
        }
}

// Overwrites instead of blending, so it has to premultiply the colour itself.
void Canvas::clear(const Colour& c) {
    for (size_t i = 0; i < _px.size(); i += 4) {
        _px[i] = c.r * c.a;
        _px[i + 1] = c.g * c.a;
        _px[i + 2] = c.b * c.a;
        _px[i + 3] = c.a;
    }
}

void Canvas::circle(float cx, float cy, float r, const Colour& c) {
    shape(cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return len(x - cx, y - cy) - r; },
          [&](float, float) { return c; });
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, float angle, const Colour& c) {
    ellipse(Xf{cx, cy, angle}, rx, ry, c);
}

void Canvas::ellipse(const Xf& at, float rx, float ry, const Colour& c) {
    // A mirrored transform has a negative scale, hence fabs. Radii of 0.05 or less draw nothing,
    // which also keeps the divisions below well away from zero.
    rx *= std::fabs(at.sx);
    ry *= std::fabs(at.sy);
    if (rx <= 0.05f || ry <= 0.05f) return;
    const float cs = std::cos(at.angle), sn = std::sin(at.angle);
    const float ext = std::max(rx, ry);
    const float m = std::min(rx, ry);
    shape(at.x - ext, at.y - ext, at.x + ext, at.y + ext,
          [&](float x, float y) {
              const float dx = x - at.x, dy = y - at.y;
              // Rotates the offset back into the ellipse's own axes.
              const float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
              // First-order distance: f / |grad f| with f = k^2 - 1.
              const float k = len(lx / rx, ly / ry);
              // For a radius of 10 and a point 12 away, k = 1.2 and g = 0.12, which gives 1.83
              // where the true distance is 2; the error shrinks towards the edge. At the centre g
              // is 0, so -m stands in.
              const float g = len(lx / (rx * rx), ly / (ry * ry));
              return g > 1e-6f ? (k * k - 1) / (2 * g) : -m;
          },
          [&](float, float) { return c; });
}

void Canvas::roundRect(float x0, float y0, float x1, float y1, float radius, const Colour& c) {
    roundRect(x0, y0, x1, y1, radius, [&](float, float) { return c; });
}

void Canvas::roundRect(float x0, float y0, float x1, float y1, float radius, const Paint& paint) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // A radius beyond half the shorter side is cut to it, which gives fully rounded ends.
    radius = std::min(radius, std::min(hx, hy));
    shape(x0, y0, x1, y1,
          [&](float x, float y) {
              // Measures from an inner box shrunk by the radius; subtracting the radius afterwards
              // rounds the corners.
              const float qx = std::fabs(x - cx) - (hx - radius), qy = std::fabs(y - cy) - (hy - radius);
              return len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
          },
          paint);
}

void Canvas::ring(float cx, float cy, float r, float width, const Colour& c) {
    // The width is centred on r: r = 10 with width 4 covers 8 to 12.
    const float outer = r + width / 2;
    shape(cx - outer, cy - outer, cx + outer, cy + outer,
          [&](float x, float y) { return std::fabs(len(x - cx, y - cy) - r) - width / 2; },
          [&](float, float) { return c; });
}

// The ends are round and reach half the width past the end points; equal end points give a dot.
void Canvas::line(float x0, float y0, float x1, float y1, float width, const Colour& c) {
    const float h = width / 2;
    shape(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
          [&](float x, float y) { return segmentDistance(x, y, x0, y0, x1, y1) - h; },
          [&](float, float) { return c; });
}

void Canvas::polygon(const std::vector<Pt>& pts, const Colour& c) {
    polygon(pts, [&](float, float) { return c; });
}

void Canvas::polygon(const std::vector<Pt>& pts, const Paint& paint) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    shape(x0, y0, x1, y1,
          [&](float x, float y) {
              float d = 1e9f;
              bool inside = false;
              for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                  const Pt& a = pts[i];
                  const Pt& b = pts[j];
                  d = std::min(d, segmentDistance(x, y, a.x, a.y, b.x, b.y));
                  // Even-odd rule: each edge crossed to the right of the point flips inside, so
                  // doubly covered areas become holes. A horizontal edge fails the first test, so
                  // the division is not reached with b.y equal to a.y.
                  if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
              }
              return inside ? -d : d;
          },
          paint);
}

void Canvas::fill(const Paint& paint) {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) blend(x, y, paint(float(x) + 0.5f, float(y) + 0.5f), 1);
}

// Premultiplied storage lets one factor on all four channels change the opacity and keep the hue.
void Canvas::fade(float k) {
    for (float& v : _px) v *= k;
}

void Canvas::cutOut(const Canvas& mask) {
    const int w = std::min(_w, mask._w), h = std::min(_h, mask._h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A mask alpha of 0.25 keeps 0.75 of the pixel. Only the area both canvases share is
            // changed.
            const float keep = 1 - mask.pixel(x, y)[3];
            float* p = &_px[(size_t(y) * size_t(_w) + size_t(x)) * 4];
            for (int k = 0; k < 4; ++k) p[k] *= keep;
        }
}

void Canvas::blit(const Canvas& src, float ox, float oy, float scale, float opacity) {
    // Nearest-sample box filter at integer-ish scales is enough for previews.
    const int w = int(std::lround(float(src.width()) * scale)), h = int(std::lround(float(src.height()) * scale));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rounding the target size up can make the last column map past the source, so the
            // index is clamped.
            const int sx = std::min(src.width() - 1, int(float(x) / scale));
            const int sy = std::min(src.height() - 1, int(float(y) / scale));
            const float* p = src.pixel(sx, sy);
            if (p[3] <= 0) continue;
            // blend() expects a straight colour, so the source's premultiplied one is divided by
            // its alpha, which the check above has shown to be positive.
            blend(int(ox) + x, int(oy) + y, Colour(p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]), opacity);
        }
}

// Gives straight alpha. Fully transparent pixels become black, which avoids dividing by zero.
std::vector<uint8_t> Canvas::rgba8() const {
    std::vector<uint8_t> out(size_t(_w) * size_t(_h) * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = _px[i + 3];
        for (size_t k = 0; k < 3; ++k)
            out[i + k] = a > 0 ? uint8_t(std::lround(clamp01(_px[i + k] / a) * 255.f)) : 0;
        out[i + 3] = uint8_t(std::lround(clamp01(a) * 255.f));
    }
    return out;
}

// Drops alpha and keeps the premultiplied colour, so the picture looks as if laid over black.
std::vector<uint8_t> Canvas::rgb8() const {
    std::vector<uint8_t> out(size_t(_w) * size_t(_h) * 3);
    for (size_t i = 0, o = 0; i < _px.size(); i += 4, o += 3)
        for (size_t k = 0; k < 3; ++k) out[o + k] = uint8_t(std::lround(clamp01(_px[i + k]) * 255.f));
    return out;
}

// A state of zero would stay zero for good, so _s must start from another value.
uint32_t Rng::next() {
    // xorshift32
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return _s;
}

// The top 24 bits divided by 2^24 fit a float exactly, so the result can reach 0 but not 1.
float Rng::uniform() { return float(next() >> 8) / 16777216.f; }

// 32-bit FNV-1a. The cast to uint8_t gives the same hash whether char is signed or not, and the
// unsigned product wraps by design.
uint32_t hashName(const char* text) {
    uint32_t h = 2166136261u;
    for (const char* p = text; *p; ++p) {
        h ^= uint8_t(*p);
        h *= 16777619u;
    }
    return h;
}

}  // namespace assetgen
