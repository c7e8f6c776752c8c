#pragma once
// Renderers that can draw through a grid implement this; NodeGrid::visit
// calls it around its children while its grid is active. Other renderers
// see the children drawn plainly.
#include "engine/base/Geometry.h"

namespace eng {

class NodeGrid;

class GridRenderer {
public:
    virtual ~GridRenderer() = default;
    virtual void beginGrid(NodeGrid* node, const AffineTransform& worldTransform) = 0;
    virtual void endGrid(NodeGrid* node) = 0;
};

}  // namespace eng
