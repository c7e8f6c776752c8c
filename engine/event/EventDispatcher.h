#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Order for every event kind: listeners with a negative fixed priority
// (ascending), then scene-graph listeners in reverse drawing order (what is
// drawn on top first: higher global z, later in the visit), then listeners
// with a positive fixed priority (ascending). Scene-graph listeners of nodes
// that are not running, or whose listeners are paused, receive nothing.
// Listeners added or removed while an event is being delivered take effect
// after that delivery: a listener added is not called by it, a listener
// removed is not called again, not even later in the same delivery.
//
// The drawing order is computed when an event is delivered and is the one
// Node::visit draws in (Node::appendInDrawingOrder: children by local z then
// order of arrival, those with z < 0 before their parent); visibility does
// not matter. Only the listeners' nodes are placed, each by its path of
// (local z, order of arrival) steps up to the running scene, so the cost
// follows the number of listeners, not the size of the scene; while a
// transition runs, its own list of the scenes it shows is walked. Listeners
// of nodes the running scene does not reach get nothing.
// Among listeners of one node, the one added last is asked first. Listeners
// with equal fixed priority are asked in order of registration.
//
// One-by-one touch listeners come before all-at-once ones. A one-by-one
// listener whose onTouchBegan answers true claims that touch: only claimers
// get its moved/ended/cancelled phases. A swallowing claimer stops the touch,
// in every phase, from reaching the listeners after it, all-at-once listeners
// included; all-at-once listeners never see a touch swallowed at its start.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"

namespace eng {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Both retain the listener. A listener can be registered only once; a
    // refused registration (null, already registered, no node, priority 0)
    // is logged and changes nothing.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // Removal unregisters at once (the listener forgets its node) and drops
    // the reference; safe from inside any callback.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Pause/resume the listeners registered now on the node (and on its
    // descendants when recursive); a listener added later starts unpaused.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchCustomEvent(const std::string& eventName, int intData);

    // Synthetic touches (the director's input queue, tests): keeps one Touch
    // per id with its start and previous locations and delivers them as one
    // EventTouch. BEGAN for an id still down first cancels the old touch.
    // Phases for an id that is not down are logged and dropped; answers
    // false when any touch was dropped.
    bool dispatchTouches(EventTouch::EventCode code, const std::vector<std::pair<int, Vec2>>& touches);
    bool dispatchTouch(EventTouch::EventCode code, int id, const Vec2& location);
    // Touch ids currently down (began, not yet ended or cancelled).
    size_t getActiveTouchCount() const { return _activeTouches.size(); }
    // Forgets the touches that are down without telling anyone (reset
    // between tests).
    void clearTouchState();

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Number of registered listeners (all kinds), for tests.
    size_t getListenerCount() const;

    // Tests and benchmarks that compare with the plain form of the order:
    // every node of the running scene numbered in a map at each delivery
    // (the same order, at a cost growing with the scene). Off by default;
    // process-wide.
    static void setWholeSceneOrdering(bool on);
    static bool isWholeSceneOrdering();

private:
    bool canRegister(EventListener* listener) const;
    void addListener(EventListener* listener);
    void detachListener(EventListener* listener);
    void applyPendingChanges();
    void setListenersPaused(Node* node, bool recursive, bool paused);
    bool isPendingAdd(const EventListener* listener) const;
    // Listeners of the given kind, in delivery order, each retained (the
    // caller releases them).
    std::vector<EventListener*> collectListeners(EventListener::Type type, const std::string* customName);
    // Whether the listener may be called now.
    bool isDeliverable(const EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    template <class Fn>
    void callListener(EventListener* listener, Event* event, Fn&& fn);

    bool _enabled = true;
    int _dispatching = 0;
    std::vector<EventListener*> _listeners;  // owned references, in order of registration
    std::vector<EventListener*> _toAdd;      // owned references, added while dispatching
    std::vector<EventListener*> _toRemove;   // still in _listeners, dropped after dispatching
    // Touch ids that a one-by-one listener swallowed when they began.
    std::set<int> _swallowedTouches;
    // Synthetic touches that are down, by id.
    std::map<int, Touch> _activeTouches;
};

}  // namespace eng
