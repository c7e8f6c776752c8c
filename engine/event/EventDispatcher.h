#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Order for every event kind: listeners with a negative fixed priority
// (ascending), then scene-graph listeners in reverse drawing order (what is
// drawn on top first: higher global z, later in the visit), then listeners
// with a positive fixed priority (ascending). Scene-graph listeners of nodes
// that are not running, or whose listeners are paused, receive nothing.
// Listeners added or removed while an event is being delivered take effect
// after that delivery.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"

namespace eng {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Both retain the listener. A listener can be registered only once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchCustomEvent(const std::string& eventName, int intData);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Number of registered listeners (all kinds), for tests.
    size_t getListenerCount() const;

private:
    bool _enabled = true;
    int _dispatching = 0;
    std::vector<EventListener*> _listeners;  // owned references
    std::vector<EventListener*> _toAdd;
    std::vector<EventListener*> _toRemove;
    // Touch ids that some one-by-one listener swallowed.
    std::map<int, EventListener*> _touchOwners;
};

}  // namespace eng
