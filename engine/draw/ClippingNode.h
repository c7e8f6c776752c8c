#pragma once
// A node whose children are shown only where its stencil draws (or, when
// inverted, only where it does not). The stencil is a node of its own, not
// a child: it is placed in the clipping node's space, enters and leaves the
// scene with the clipping node, and is never drawn on screen itself.
//
// The alpha threshold (0..1, default 1) says which stencil pixels count: a
// pixel counts when its alpha is above the threshold, or any drawn pixel
// when the threshold is 1. Headless the pictures' pixels are not looked at:
// isPointVisible treats a drawing node by its filled shapes, a colour layer
// by its rectangle and any other node of non-zero size by its content
// rectangle.
//
// Renderers that can clip implement ClippingRenderer; with any other
// renderer the children are visited unclipped.
#include "engine/base/Geometry.h"
#include "engine/render/ClippingRenderer.h"
#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return _stencil; }
    // Retained; nullptr clips everything away (shows everything when inverted).
    void setStencil(Node* stencil);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold);

    // Whether the clip lets the children show at a point in world space.
    bool isPointVisible(const Vec2& worldPoint) const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ClippingNode() = default;

private:
    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.f;
};

}  // namespace eng
