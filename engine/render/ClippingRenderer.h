#pragma once
// Renderers that can clip implement this; ClippingNode::visit calls it around
// its stencil and its children. With any other renderer the children are
// visited unclipped.
#include "engine/base/Geometry.h"

namespace eng {

class ClippingNode;

class ClippingRenderer {
public:
    virtual ~ClippingRenderer() = default;
    // Around the stencil's visit: what it draws marks the stencil.
    virtual void beginStencil(ClippingNode* node, const AffineTransform& worldTransform) = 0;
    virtual void endStencil(ClippingNode* node) = 0;
    // After the children's visit.
    virtual void endClipping(ClippingNode* node) = 0;
};

}  // namespace eng
