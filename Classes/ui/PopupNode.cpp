/*
 * Gives a node one swallowing touch listener whose default handlers accept a touch and then do
 * nothing with it. Subclasses change the reaction by overriding the virtual handlers.
 */
#include "ui/PopupNode.h"

#include "common/ResourceManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"

using namespace std::placeholders;

PopupNode::~PopupNode() { ResourceManager::getInstance()->releaseResources(this); }

bool PopupNode::init() {
    if (!eng::Node::init()) return false;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Binding a pointer to a virtual method still calls the override, so subclasses need not
    // register a listener of their own.
    listener->onTouchBegan = std::bind(&PopupNode::onTouchBegan, this, _1, _2);
    listener->onTouchMoved = std::bind(&PopupNode::onTouchMoved, this, _1, _2);
    listener->onTouchEnded = std::bind(&PopupNode::onTouchEnded, this, _1, _2);
    listener->onTouchCancelled = std::bind(&PopupNode::onTouchCancelled, this, _1, _2);
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

void PopupNode::onClosePopup() {}
// Returning true claims the touch; with false it would pass on to whatever lies below.
bool PopupNode::onTouchBegan(eng::Touch*, eng::Event*) { return true; }
void PopupNode::onTouchMoved(eng::Touch*, eng::Event*) {}
void PopupNode::onTouchEnded(eng::Touch*, eng::Event*) {}
void PopupNode::onTouchCancelled(eng::Touch*, eng::Event*) {}
