#pragma once
// What a frame's visit draws into. The null renderer only counts; the GLES
// renderer (eng_gles) turns nodes into draw calls.
#include <cstddef>

#include "engine/base/Geometry.h"

namespace eng {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    // Called by Node::draw of nodes that have something to draw, in drawing
    // order, with the node's world transform.
    virtual void drawNode(Node* node, const AffineTransform& worldTransform) = 0;
    virtual void endFrame() {}
};

class NullRenderer : public Renderer {
public:
    void beginFrame() override { _lastFrameCount = 0; }
    void drawNode(Node*, const AffineTransform&) override { ++_lastFrameCount; }
    // Nodes drawn in the last frame.
    size_t getDrawCount() const { return _lastFrameCount; }

private:
    size_t _lastFrameCount = 0;
};

}  // namespace eng
