/*
 * Blocks touches by claiming each one offered to it and then doing nothing with it. init()
 * registers a single listener, ordered by this node's place in the scene graph.
 */
#include "Base/TouchForbiddenLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

using namespace std::placeholders;

TouchForbiddenLayer* TouchForbiddenLayer::create() {
    return eng::createWithInit<TouchForbiddenLayer>();
}

bool TouchForbiddenLayer::init() {
    if (!eng::Node::init()) return false;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The handlers are virtual, so these bound member pointers also reach a subclass's overrides.
    listener->onTouchBegan = std::bind(&TouchForbiddenLayer::onTouchBegan, this, _1, _2);
    listener->onTouchMoved = std::bind(&TouchForbiddenLayer::onTouchMoved, this, _1, _2);
    listener->onTouchEnded = std::bind(&TouchForbiddenLayer::onTouchEnded, this, _1, _2);
    listener->onTouchCancelled = std::bind(&TouchForbiddenLayer::onTouchCancelled, this, _1, _2);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Returning true claims the touch. Swallowing applies only to claimed touches, so false would let
// the touch go on to other listeners.
bool TouchForbiddenLayer::onTouchBegan(eng::Touch*, eng::Event*) { return true; }
void TouchForbiddenLayer::onTouchMoved(eng::Touch*, eng::Event*) {}
void TouchForbiddenLayer::onTouchEnded(eng::Touch*, eng::Event*) {}
void TouchForbiddenLayer::onTouchCancelled(eng::Touch*, eng::Event*) {}
