/*
 * Limits where a node's children show by means of a separate stencil node. visit brackets the
 * stencil and then the children between calls to a ClippingRenderer, while isPointVisible answers
 * by geometry alone. The stencil is retained but is not in the child list, so the scene events are
 * forwarded to it by hand, and setStencil brings a new one up to the running state of this node.
 */
#include "engine/draw/ClippingNode.h"

#include <algorithm>

#include "engine/draw/DrawNode.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Whether `node` (or a visible descendant) marks the stencil at `point`,
// given in the space `toNode` maps from.
bool stencilCovers(const Node* node, const AffineTransform& nodeToClip, const Vec2& clipPoint) {
    if (!node->isVisible()) return false;
    // Shapes and content rectangles are defined in the node's own space, so the point is taken
    // there first.
    const Vec2 local = nodeToClip.inverse().apply(clipPoint);
    if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
        if (draw->coversPoint(local)) return true;
    } else {
        const Size& s = node->getContentSize();
        if (s.width > 0.f && s.height > 0.f && Rect(0, 0, s.width, s.height).containsPoint(local)) return true;
    }
    // Each level appends the child's own transform, so the one passed down leads from that child
    // all the way to the clipping node's space.
    for (Node* child : node->getChildren())
        if (stencilCovers(child, nodeToClip.concat(child->getNodeToParentTransform()), clipPoint)) return true;
    return false;
}

}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = new ClippingNode();
    if (node->init(stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    // The qualified call bypasses virtual dispatch; a plain init() would land in the override
    // above, which calls back into this function without end.
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (_stencil) {
        if (_stencil->isRunning()) _stencil->onExit();
        _stencil->release();
    }
}

void ClippingNode::setStencil(Node* stencil) {
    // The same stencil must stop here: the release below could destroy it before it is retained
    // again.
    if (stencil == _stencil) return;
    if (_stencil) {
        if (_stencil->isRunning()) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil) {
        _stencil->retain();
        // When this node is not running yet, its own onEnter brings the stencil in later.
        if (isRunning()) {
            _stencil->onEnter();
            _stencil->onEnterTransitionDidFinish();
        }
    }
}

void ClippingNode::setAlphaThreshold(float threshold) { _alphaThreshold = std::clamp(threshold, 0.f, 1.f); }

bool ClippingNode::isPointVisible(const Vec2& worldPoint) const {
    bool covered = false;
    if (_stencil) covered = stencilCovers(_stencil, _stencil->getNodeToParentTransform(), convertToNodeSpace(worldPoint));
    // Inverting flips the answer: a covered point is visible normally and hidden when inverted.
    return covered != _inverted;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

// Leaving mirrors entering: the stencil goes first and the node itself last.
void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Returning before beginStencil keeps the renderer's begin and end calls paired.
    if (!isVisible()) return;
    auto* clipper = dynamic_cast<ClippingRenderer*>(renderer);
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    if (clipper) {
        clipper->beginStencil(this, world);
        if (_stencil) _stencil->visit(renderer, world);
        clipper->endStencil(this);
    }
    const auto& children = getChildren();
    size_t i = 0;
    for (; i < children.size(); ++i) {
        Node* child = children.at(i);
        // Children with a negative z order are drawn beneath the node's own content. Stopping at
        // the first other child relies on the list being in z order; the second loop carries on
        // from the same index.
        if (child->getLocalZOrder() >= 0) break;
        child->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children.size(); ++i) children.at(i)->visit(renderer, world);
    if (clipper) clipper->endClipping(this);
}

}  // namespace eng
