/*
 * Makes the four kinds of listener and copies them. Every create() hands back an autoreleased
 * object, so whoever needs it for longer retains it or registers it with the dispatcher. Each
 * clone() goes through its own create() and then takes over the callbacks and the enabled flag.
 */
#include "engine/event/EventListener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

// Claimed touches, node, fixed priority, pause and registration stay behind, so the copy can be
// registered by itself while the source is in use and holds no touch the source claimed.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallow = _swallow;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    auto* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom();
    listener->_eventName = eventName;
    listener->onEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

// create() takes the callback by value, so the copy owns its own std::function; objects the
// callback captured by pointer or reference are still shared by both.
EventListenerCustom* EventListenerCustom::clone() const {
    auto* copy = create(_eventName, onEvent);
    copy->setEnabled(isEnabled());
    return copy;
}

}  // namespace eng
