#pragma once
// Listeners registered with the EventDispatcher.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/Event.h"

namespace eng {

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener receives nothing (unlike pause, set by hand).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Paused with its node (Node::pause, EventDispatcher::pause...).
    bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }
    bool isRegistered() const { return _registered; }
    void setRegistered(bool registered) { _registered = registered; }
    // Node of a scene-graph listener, else nullptr.
    Node* getAssociatedNode() const { return _node; }
    void setAssociatedNode(Node* node) { _node = node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }

    virtual EventListener* clone() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

// Touches one at a time: a listener claims a touch by answering true from
// onTouchBegan and then receives its moves and end; when it swallows, no
// later listener sees that touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne* clone() const override;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Touch ids this listener claimed and has not yet seen end.
    std::vector<int> claimedTouches;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallow = false;
};

// Touches all at once: sees only touches that no one-by-one listener
// swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce* clone() const override;

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard* clone() const override;

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    EventListenerCustom* clone() const override;
    const std::string& getEventName() const { return _eventName; }

    std::function<void(EventCustom*)> onEvent;

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    std::string _eventName;
};

}  // namespace eng
