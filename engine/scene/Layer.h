#pragma once
// Layer: a window-sized node positioned by its bottom-left corner whatever
// its anchor. LayerColor: a layer filled with one colour.
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

class LayerColor : public Layer {
public:
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    // The fill colour with the node's own opacity as alpha.
    Color4B getFillColor() const { return Color4B(getColor(), getOpacity()); }
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    LayerColor() = default;
};

}  // namespace eng
