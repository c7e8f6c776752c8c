/*
 * Builds a lattice of vertices over a picture and keeps it twice, as rest positions and as current
 * ones. init refuses bad sizes before it stores anything, then fills the rest positions and copies
 * them. Single vertices are read and written through indexOf, which must match the order of the
 * fill loop in init.
 */
#include "engine/grid/Grid3D.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {
// A grid finer than this is a mistake, not an effect.
constexpr float kMaxGridSide = 1024.f;
}  // namespace

Grid3D* Grid3D::create(const Size& gridSize, const Size& textureSize) {
    return createWithInit<Grid3D>(gridSize, textureSize);
}

bool Grid3D::init(const Size& gridSize, const Size& textureSize) {
    // NaN fails the comparisons and is refused too; 2.5 is refused because its floor is 2.
    auto whole = [](float v) { return v >= 1.f && v <= kMaxGridSide && v == std::floor(v); };
    if (!whole(gridSize.width) || !whole(gridSize.height)) {
        log("grid: size %gx%g refused: sides must be whole numbers from 1 to %g", double(gridSize.width),
            double(gridSize.height), double(kMaxGridSide));
        return false;
    }
    // Negated so that NaN is refused along with zero and negative sizes.
    if (!(textureSize.width > 0.f) || !(textureSize.height > 0.f)) {
        log("grid: picture size %gx%g refused", double(textureSize.width), double(textureSize.height));
        return false;
    }
    _gridSize = gridSize;
    _textureSize = textureSize;
    _columns = int(gridSize.width);
    _rows = int(gridSize.height);
    _step = Vec2(textureSize.width / gridSize.width, textureSize.height / gridSize.height);
    _originalVertices.clear();
    _originalVertices.reserve(size_t(_columns + 1) * size_t(_rows + 1));
    // Columns are the outer loop, so the vertices of one column lie next to each other.
    for (int i = 0; i <= _columns; ++i)
        for (int j = 0; j <= _rows; ++j)
            _originalVertices.emplace_back(float(i) * _step.x, float(j) * _step.y, 0.f);
    _vertices = _originalVertices;
    return true;
}

// 800 gives 1024, 1024 stays, and 1 or less gives 1. The shift stops at 2^30 to keep the int from
// overflowing.
int Grid3D::nextPowerOfTwo(int value) {
    int p = 1;
    while (p < value && p < (1 << 30)) p <<= 1;
    return p;
}

Size Grid3D::textureSizeForWindow(const Size& windowPixels) {
    return Size(float(nextPowerOfTwo(int(std::ceil(windowPixels.width)))),
                float(nextPowerOfTwo(int(std::ceil(windowPixels.height)))));
}

size_t Grid3D::indexOf(const Vec2& position) const {
    // Fractions are cut off before clamping. In a 4 x 3 grid (2, 1) is 2 * 4 + 1 = 9, and (9, -1)
    // becomes (4, 0), index 16.
    int i = std::clamp(int(position.x), 0, _columns);
    int j = std::clamp(int(position.y), 0, _rows);
    return size_t(i) * size_t(_rows + 1) + size_t(j);
}

Vec3 Grid3D::getOriginalVertex(const Vec2& position) const { return _originalVertices[indexOf(position)]; }

Vec3 Grid3D::getVertex(const Vec2& position) const { return _vertices[indexOf(position)]; }

void Grid3D::setVertex(const Vec2& position, const Vec3& vertex) { _vertices[indexOf(position)] = vertex; }

void Grid3D::resetVertices() { _vertices = _originalVertices; }

}  // namespace eng
