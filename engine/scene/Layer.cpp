/*
 * Builds window-sized nodes and coloured rectangles on top of Node. Each create runs the init
 * chain and hands back an autoreleased object, or deletes it and answers null when init fails, so
 * a caller that wants to keep the result must retain it or add it to a parent. The window size is
 * read from the Director during init and not followed afterwards.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // The position then names the bottom-left corner, while scale and rotation still work about
    // the middle set next.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the window size that Layer::init has just set, so it has to come after that call.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (renderer) renderer->drawNode(this, worldTransform);
}

}  // namespace eng
