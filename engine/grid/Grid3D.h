#pragma once
// The vertex grid a grid action distorts. A grid node draws its children
// into a picture of `textureSize` pixels and shows that picture stretched
// over the grid; the grid has (width + 1) x (height + 1) vertices. Vertex
// (i, j) starts at (i * textureSize.width / width, j * textureSize.height /
// height, 0): the original position; actions move the current positions.
//
// The picture's size is the window size in pixels rounded up to powers of
// two on each side (see Grid3D::textureSizeForWindow), so the window covers
// only part of the grid: a fraction f of the window's width is the fraction
// f * window width / texture width of the grid.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }
};

class Grid3D : public Ref {
public:
    // gridSize: whole numbers of cells, each side at least 1 (smaller or
    // fractional values are refused: nullptr and a log line).
    static Grid3D* create(const Size& gridSize, const Size& textureSize);
    bool init(const Size& gridSize, const Size& textureSize);

    // Each side of the window's pixel size rounded up to a power of two.
    static Size textureSizeForWindow(const Size& windowPixels);
    static int nextPowerOfTwo(int value);

    const Size& getGridSize() const { return _gridSize; }
    const Size& getTextureSize() const { return _textureSize; }
    // Width and height of one cell in pixels.
    Vec2 getStep() const { return _step; }

    // (i, j) with i in 0..width and j in 0..height; outside positions are
    // clamped to the grid's edge.
    Vec3 getOriginalVertex(const Vec2& position) const;
    Vec3 getVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);
    // Current positions back to the original ones.
    void resetVertices();

    // An active grid is what the node draws instead of its plain children.
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }
    // How many actions took this grid over from one before (no reset).
    int getReuseGrid() const { return _reuseGrid; }
    void setReuseGrid(int times) { _reuseGrid = times; }

    const std::vector<Vec3>& getVertices() const { return _vertices; }
    const std::vector<Vec3>& getOriginalVertices() const { return _originalVertices; }

private:
    size_t indexOf(const Vec2& position) const;

    Size _gridSize;
    Size _textureSize;
    Vec2 _step;
    int _columns = 0, _rows = 0;
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _originalVertices;
    bool _active = false;
    int _reuseGrid = 0;
};

}  // namespace eng
