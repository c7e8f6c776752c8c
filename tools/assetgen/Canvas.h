#pragma once
// A small anti-aliased shape rasteriser. Every shape is a signed distance
// function evaluated per pixel inside its bounding box; coverage is the
// distance mapped over one pixel, so edges are smooth at any size. Pixels are
// premultiplied RGBA floats, y down, (0, 0) the top-left corner of the
// top-left pixel.
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
    Colour() = default;
    Colour(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static Colour hex(uint32_t rgb, float a = 1);
    Colour scaled(float k) const;  // lighter (> 1) or darker (< 1), alpha kept
    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Colour mix(const Colour& o, float t) const;
};

struct Pt {
    float x = 0, y = 0;
};

// Affine placement of a part: rotate by `angle` (radians, clockwise on the
// picture) about the origin, scale, then move by (x, y).
struct Xf {
    float x = 0, y = 0, angle = 0, sx = 1, sy = 1;
    Pt apply(Pt p) const;
    Xf then(const Xf& child) const;  // child placed in this frame
};

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return _w; }
    int height() const { return _h; }

    // Colour of a shape at a point; a plain colour when not given.
    using Paint = std::function<Colour(float x, float y)>;

    void clear(const Colour& c);
    void circle(float cx, float cy, float r, const Colour& c);
    void ellipse(float cx, float cy, float rx, float ry, float angle, const Colour& c);
    void ellipse(const Xf& at, float rx, float ry, const Colour& c);
    void roundRect(float x0, float y0, float x1, float y1, float radius, const Colour& c);
    void roundRect(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
    void ring(float cx, float cy, float r, float width, const Colour& c);
    void line(float x0, float y0, float x1, float y1, float width, const Colour& c);
    void line(Pt a, Pt b, float width, const Colour& c) { line(a.x, a.y, b.x, b.y, width, c); }
    void polygon(const std::vector<Pt>& pts, const Colour& c);
    void polygon(const std::vector<Pt>& pts, const Paint& paint);
    // A whole-picture fill through a paint function (backgrounds).
    void fill(const Paint& paint);
    // Multiplies every pixel's alpha (and premultiplied colour) by k.
    void fade(float k);
    // Clears this canvas where `mask` is covered (by its alpha).
    void cutOut(const Canvas& mask);
    // Draws another canvas over this one, its top-left at (x, y), scaled.
    void blit(const Canvas& src, float x, float y, float scale = 1, float opacity = 1);

    // Straight-alpha RGBA8.
    std::vector<uint8_t> rgba8() const;
    // Opaque RGB8 (for JPEG-named pictures: composited over black).
    std::vector<uint8_t> rgb8() const;

    void blend(int x, int y, const Colour& c, float coverage);
    const float* pixel(int x, int y) const { return &_px[(size_t(y) * size_t(_w) + size_t(x)) * 4]; }

private:
    template <class Dist, class Shade>
    void shape(float x0, float y0, float x1, float y1, Dist dist, Shade shade);

    int _w, _h;
    std::vector<float> _px;
};

// Deterministic pseudo-random numbers (fixed seeds only). Draw each number in
// its own statement or initialiser, never two among one call's arguments: their
// order is the compiler's choice, and the pack must be the same from every one.
class Rng {
public:
    explicit Rng(uint32_t seed) : _s(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    float uniform();                       // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t _s;
};

// A stable 32-bit hash of a text (FNV-1a), for per-name seeds and colours.
uint32_t hashName(const char* text);

}  // namespace assetgen
