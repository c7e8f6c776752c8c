#pragma once
// How each kind of engine node becomes triangles. The renderer asks these in
// turn; each answers false for a node that is not of its kind.
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace eng::gles {

class GLRenderer;

// True when the node is of a kind the renderer draws (it may still have had
// nothing visible to draw).
bool drawKnownNode(GLRenderer& renderer, Node* node, const AffineTransform& world);

}  // namespace eng::gles
