#pragma once
// Events delivered by the EventDispatcher: touches, keys and named custom
// events.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

// One finger. Locations are in design units, origin bottom-left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    int getId() const { return id; }
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // Stops delivery to the listeners after the current one.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the scene-graph listener being called, else nullptr.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches)) {}
    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,  // the platform back key (Escape on the desktop)
    KEY_MENU = 15,
    KEY_ENTER = 35,
    KEY_SPACE = 59,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::CUSTOM), _name(std::move(name)) {}
    const std::string& getEventName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Optional integer payload (an achievement id, a count, ...).
    void setIntData(int value) {
        _intData = value;
        _hasInt = true;
    }
    int getIntData() const { return _intData; }
    bool hasIntData() const { return _hasInt; }

private:
    std::string _name;
    void* _userData = nullptr;
    int _intData = 0;
    bool _hasInt = false;
};

}  // namespace eng
