/*
 * Keeps registered listeners and delivers touch, key and custom events to them in order: negative
 * fixed priorities, then scene-graph listeners from the topmost node down, then positive
 * priorities. Each dispatch collects a retained list of matching listeners and checks each one
 * again just before its call, because callbacks may change anything. Additions and removals made
 * during a delivery wait in _toAdd and _toRemove until the outermost dispatch ends.
 * dispatchTouches builds touch events from ids and locations, keeping the state of each touch that
 * is down in _activeTouches.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace eng {

namespace {

// One flag for the whole process, so switching it changes the order used by every dispatcher.
bool g_wholeSceneOrder = false;

// Every node of the running scene numbered in drawing order (0 is drawn
// first), as Node::visit orders them; a transition lists the scenes it shows.
// The plain form of the order: kept for setWholeSceneOrdering.
std::map<const Node*, size_t> drawingOrderOfRunningScene() {
    std::map<const Node*, size_t> order;
    Scene* running = Director::getInstance()->getRunningScene();
    if (running == nullptr) return order;
    std::vector<Node*> drawn;
    running->appendInDrawingOrder(drawn);
    for (size_t i = 0; i < drawn.size(); ++i) order.emplace(drawn[i], i);
    return order;
}

// One step of a node's path from the scene down to it: the place of the
// child stepped into among its siblings. Children are kept sorted by local z,
// then order of arrival (a reorder counts as an arrival), so this pair orders
// siblings as the drawing does.
struct Step {
    int z;
    uint64_t arrival;
};
// Where a node itself is drawn among its children: after every child with a
// negative z, before the rest. No child has this key.
constexpr Step SELF{-1, UINT64_MAX};

bool stepBefore(const Step& a, const Step& b) { return a.z != b.z ? a.z < b.z : a.arrival < b.arrival; }

void eraseValue(std::vector<int>& values, int value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

}  // namespace

void EventDispatcher::setWholeSceneOrdering(bool on) { g_wholeSceneOrder = on; }

bool EventDispatcher::isWholeSceneOrdering() { return g_wholeSceneOrder; }

EventDispatcher::EventDispatcher() = default;

// Each list owns one reference per entry, so a listener that was removed and added again during a
// delivery is released once for each list. Clearing the registered flag lets a listener that
// outlives the dispatcher be registered again.
EventDispatcher::~EventDispatcher() {
    for (EventListener* listener : _listeners) {
        listener->setRegistered(false);
        listener->setAssociatedNode(nullptr);
        listener->release();
    }
    for (EventListener* listener : _toAdd) {
        listener->setRegistered(false);
        listener->setAssociatedNode(nullptr);
        listener->release();
    }
}

// ---------------------------------------------------------------------------
// registration

bool EventDispatcher::canRegister(EventListener* listener) const {
    if (listener == nullptr) {
        log("EventDispatcher: refused a null listener");
        return false;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: refused a listener that is already registered");
        return false;
    }
    return true;
}

// Takes the reference that detachListener, applyPendingChanges or the destructor later drops. The
// caller must have passed canRegister first, as null is not checked here.
void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->setRegistered(true);
    // Claims left from an earlier registration would let the listener receive moves of a touch
    // whose start it never accepted this time.
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimedTouches.clear();
    // During a delivery _listeners must not grow, so the newcomer waits and does not see the event
    // being delivered.
    if (_dispatching > 0) {
        _toAdd.push_back(listener);
    } else {
        _listeners.push_back(listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!canRegister(listener)) return;
    if (node == nullptr) {
        log("EventDispatcher: refused a scene-graph listener without a node");
        return;
    }
    listener->setAssociatedNode(node);
    // Priority 0 is what marks a listener as belonging to the scene graph; collectListeners and
    // isDeliverable both go by it.
    listener->setFixedPriority(0);
    listener->setPaused(false);
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!canRegister(listener)) return;
    if (priority == 0) {
        log("EventDispatcher: refused fixed priority 0 (reserved for the scene graph)");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(priority);
    listener->setPaused(false);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the listener after the scene-graph ones and ties it to no node, so
    // removing or pausing the listeners of a node does not affect it. The returned pointer is what
    // removeEventListener needs.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

bool EventDispatcher::isPendingAdd(const EventListener* listener) const {
    return std::find(_toAdd.begin(), _toAdd.end(), listener) != _toAdd.end();
}

// Unregisters at once; the reference is dropped now or, while dispatching,
// after the delivery (the delivery may still hold the listener in a list).
void EventDispatcher::detachListener(EventListener* listener) {
    listener->setRegistered(false);
    listener->setAssociatedNode(nullptr);
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimedTouches.clear();

    // The pending entry is looked for first: a listener added again in this delivery may also sit
    // in _listeners, where its older entry already awaits removal. Dropping the pending entry
    // returns just the reference taken by the second add.
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        listener->release();
        return;
    }
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    if (_dispatching > 0) {
        // The entry stays in _listeners, but its cleared registered flag already keeps it from
        // being called.
        _toRemove.push_back(listener);
    } else {
        _listeners.erase(it);
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->isRegistered()) return;
    // The registered flag does not say with which dispatcher, so the lists are searched to leave a
    // listener held by another one alone.
    bool known = std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end() ||
                 isPendingAdd(listener);
    if (!known) return;
    // A listener removed and added again in one delivery is in _listeners
    // (pending removal) and in _toAdd; detach drops the pending add.
    detachListener(listener);
}

namespace {
// Lists the node itself and, if asked, all its descendants, parents before children.
void collectSubtree(Node* node, bool recursive, std::vector<Node*>& out) {
    out.push_back(node);
    if (!recursive) return;
    for (Node* child : node->getChildren()) collectSubtree(child, true, out);
}
}  // namespace

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (node == nullptr) return;
    std::vector<Node*> nodes;
    collectSubtree(node, recursive, nodes);
    // Matches are gathered first because detachListener erases from the very lists being walked. A
    // listener present in both lists is gathered twice: the first detach drops the pending add,
    // the second queues the older entry for removal.
    std::vector<EventListener*> doomed;
    for (const auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            if (!listener->isRegistered()) continue;
            // Fixed-priority listeners have a null node, which is never among the collected ones,
            // so they are not matched.
            if (std::find(nodes.begin(), nodes.end(), listener->getAssociatedNode()) != nodes.end()) {
                doomed.push_back(listener);
            }
        }
    }
    for (EventListener* listener : doomed) detachListener(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> doomed;
    for (const auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            if (!listener->isRegistered() || listener->getType() != EventListener::Type::CUSTOM) continue;
            if (static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed) detachListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed;
    for (const auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            if (listener->isRegistered()) doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed) detachListener(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setListenersPaused(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setListenersPaused(node, recursive, false);
}

// Paused is a plain flag, not a count: one resume undoes any number of pauses. Claimed touches are
// kept, so a listener resumed while its touch is still down goes on receiving that touch.
void EventDispatcher::setListenersPaused(Node* node, bool recursive, bool paused) {
    if (node == nullptr) return;
    std::vector<Node*> nodes;
    collectSubtree(node, recursive, nodes);
    for (const auto* list : {&_listeners, &_toAdd}) {
        for (EventListener* listener : *list) {
            if (listener->isRegistered() &&
                std::find(nodes.begin(), nodes.end(), listener->getAssociatedNode()) != nodes.end()) {
                listener->setPaused(paused);
            }
        }
    }
}

size_t EventDispatcher::getListenerCount() const {
    size_t count = 0;
    for (const EventListener* listener : _listeners) {
        // A listener removed and added again in one delivery is in both lists and registered;
        // skipping it here and counting it in _toAdd gives 1, not 2.
        if (listener->isRegistered() && !isPendingAdd(listener)) ++count;
    }
    return count + _toAdd.size();
}

// Runs when no delivery is in progress. Removals go first, so that a listener removed and added
// again loses its old entry and comes back at the end of the list, as a newly added one.
void EventDispatcher::applyPendingChanges() {
    for (EventListener* listener : _toRemove) {
        auto it = std::find(_listeners.begin(), _listeners.end(), listener);
        // A listener may be queued twice, by being removed, added and removed again in one
        // delivery. The second pass finds no entry and must not release again.
        if (it != _listeners.end()) {
            _listeners.erase(it);
            listener->release();
        }
    }
    _toRemove.clear();
    std::vector<EventListener*> added;
    added.swap(_toAdd);
    // No retain is needed, as the reference taken in addListener moves along with the entry.
    for (EventListener* listener : added) _listeners.push_back(listener);
}

// ---------------------------------------------------------------------------
// delivery

bool EventDispatcher::isDeliverable(const EventListener* listener) const {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    // Such a listener has been registered anew during this delivery, so its older entry must stay
    // silent until the changes are applied.
    if (isPendingAdd(listener)) return false;
    if (listener->getFixedPriority() == 0) {
        const Node* node = listener->getAssociatedNode();
        if (node == nullptr || !node->isRunning()) return false;
    }
    return true;
}

namespace {

struct ListenerEntry {
    EventListener* listener;
    size_t registration;
    size_t drawing;  // place of the listener's node in the drawing order, 0 drawn first
};

// Numbers the entries by a walk of the whole scene in drawing order and drops
// those the walk does not reach: the order as the scene itself lists it
// (a transition lists the scenes it shows). The nodes looked for are kept
// sorted by address, so the walk numbers only them.
void numberByWalk(Scene* running, std::vector<ListenerEntry>& graph) {
    std::vector<std::pair<const Node*, size_t>> wanted;  // node, entry
    wanted.reserve(graph.size());
    for (size_t i = 0; i < graph.size(); ++i) wanted.emplace_back(graph[i].listener->getAssociatedNode(), i);
    std::sort(wanted.begin(), wanted.end());
    std::vector<Node*> drawn;
    running->appendInDrawingOrder(drawn);
    std::vector<bool> reached(graph.size(), false);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Node* node = drawn[i];
        // Pairs sort by node and then by entry, so searching for entry 0 finds the first of the
        // listeners on this node, and the loop below numbers them all alike.
        auto it = std::lower_bound(wanted.begin(), wanted.end(), std::make_pair(node, size_t(0)));
        for (; it != wanted.end() && it->first == node; ++it) {
            graph[it->second].drawing = i;
            reached[it->second] = true;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < graph.size(); ++i) {
        // Compacts in place; kept never passes i, so no entry is overwritten before it has been
        // read.
        if (reached[i]) graph[kept++] = graph[i];
    }
    graph.resize(kept);
}

// Numbers the entries by their nodes' paths from the running scene, without
// walking the scene: the cost is the listeners' depth, not the scene's size.
// Entries whose node hangs below another root are dropped.
void numberByPath(Scene* running, std::vector<ListenerEntry>& graph) {
    // All paths share one array and are held as offsets, because iterators would become invalid
    // when it grows.
    std::vector<Step> steps;
    struct Span {
        size_t entry, begin, end;
    };
    std::vector<Span> paths;
    paths.reserve(graph.size());
    for (size_t i = 0; i < graph.size(); ++i) {
        const Node* node = graph[i].listener->getAssociatedNode();
        const size_t begin = steps.size();
        // The path is gathered from the node upwards, so the node's own key goes in first and ends
        // up last after the reversal. Every path then ends in SELF, which lets a parent be
        // compared with its own descendants.
        steps.push_back(SELF);
        const Node* top = node;
        for (const Node* parent = node->getParent(); parent != nullptr; parent = parent->getParent()) {
            steps.push_back({top->getLocalZOrder(), top->getOrderOfArrival()});
            top = parent;
        }
        if (top != running) {
            // Takes back the steps of a node that does not hang below the running scene.
            steps.resize(begin);
            continue;
        }
        std::reverse(steps.begin() + long(begin), steps.end());
        paths.push_back({i, begin, steps.size()});
    }
    auto before = [&steps](const Span& a, const Span& b) {
        return std::lexicographical_compare(steps.begin() + long(a.begin), steps.begin() + long(a.end),
                                            steps.begin() + long(b.begin), steps.begin() + long(b.end), stepBefore);
    };
    std::sort(paths.begin(), paths.end(), before);
    std::vector<ListenerEntry> numbered;
    numbered.reserve(paths.size());
    size_t place = 0;
    for (size_t k = 0; k < paths.size(); ++k) {
        // Sorted neighbours that do not compare as less share a place. With two listeners on A and
        // one on B drawn above it, the places are 0, 0 and 1; collectListeners then calls B first
        // and the later added listener of A second.
        if (k > 0 && before(paths[k - 1], paths[k])) ++place;  // another node
        numbered.push_back(graph[paths[k].entry]);
        numbered.back().drawing = place;
    }
    graph.swap(numbered);
}

void numberByWholeScene(std::vector<ListenerEntry>& graph) {
    const std::map<const Node*, size_t> order = drawingOrderOfRunningScene();
    std::vector<ListenerEntry> inScene;
    for (ListenerEntry e : graph) {
        auto it = order.find(e.listener->getAssociatedNode());
        if (it == order.end()) continue;  // not in the running scene
        e.drawing = it->second;
        inScene.push_back(e);
    }
    graph.swap(inScene);
}

}  // namespace

// Returns the listeners in calling order, each retained once; the caller must release every one
// when its delivery is over. For custom events the name narrows the choice, for other types
// customName is null.
std::vector<EventListener*> EventDispatcher::collectListeners(EventListener::Type type,
                                                              const std::string* customName) {
    using Entry = ListenerEntry;
    std::vector<Entry> negative, graph, positive;
    for (size_t i = 0; i < _listeners.size(); ++i) {
        EventListener* listener = _listeners[i];
        if (listener->getType() != type || !isDeliverable(listener)) continue;
        if (customName != nullptr && static_cast<EventListenerCustom*>(listener)->getEventName() != *customName) {
            continue;
        }
        int priority = listener->getFixedPriority();
        if (priority < 0) {
            // The position in _listeners serves as the order of registration, since new entries
            // are appended.
            negative.push_back({listener, i, 0});
        } else if (priority > 0) {
            positive.push_back({listener, i, 0});
        } else {
            graph.push_back({listener, i, 0});
        }
    }

    if (!graph.empty()) {
        Scene* running = Director::getInstance()->getRunningScene();
        if (running == nullptr) {
            // With no running scene there is no drawing order, so only fixed-priority listeners
            // are left.
            graph.clear();
        } else if (g_wholeSceneOrder) {
            numberByWholeScene(graph);
        } else if (dynamic_cast<TransitionScene*>(running) != nullptr) {
            // Its scenes are not its children: only its own list knows them.
            numberByWalk(running, graph);
        } else {
            numberByPath(running, graph);
        }
        // Drawn last first; on one node, added last first.
        std::sort(graph.begin(), graph.end(), [](const Entry& a, const Entry& b) {
            if (a.drawing != b.drawing) return a.drawing > b.drawing;
            return a.registration > b.registration;
        });
    }
    // Lower numbers go first, and equal priorities keep the order in which they were added, the
    // reverse of listeners sharing a node. Added as 5, 2, 5, they are called as 2, first 5, second
    // 5.
    auto byPriority = [](const Entry& a, const Entry& b) {
        if (a.listener->getFixedPriority() != b.listener->getFixedPriority()) {
            return a.listener->getFixedPriority() < b.listener->getFixedPriority();
        }
        return a.registration < b.registration;
    };
    std::sort(negative.begin(), negative.end(), byPriority);
    std::sort(positive.begin(), positive.end(), byPriority);

    std::vector<EventListener*> out;
    out.reserve(negative.size() + graph.size() + positive.size());
    for (const auto* part : {&negative, &graph, &positive}) {
        for (const Entry& e : *part) {
            e.listener->retain();
            out.push_back(e.listener);
        }
    }
    return out;
}

// Calls fn(listener) when the listener may still be called, with the event's
// current target set and the target node kept alive for the call.
template <class Fn>
void EventDispatcher::callListener(EventListener* listener, Event* event, Fn&& fn) {
    if (!isDeliverable(listener)) return;
    Node* node = listener->getAssociatedNode();
    // The local pointer is kept because the callback may detach the listener, which clears its
    // associated node; the release below must reach the node that was retained.
    if (node != nullptr) node->retain();
    event->setCurrentTarget(node);
    fn();
    event->setCurrentTarget(nullptr);
    if (node != nullptr) node->release();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr || !_enabled) return;
    // A callback may drop the last outside reference to the dispatcher, and the lines after the
    // delivery still use its members.
    retain();
    ++_dispatching;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::CUSTOM:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
    // Callbacks may dispatch further events. An inner dispatch brings the count from 2 to 1 and
    // leaves the pending changes alone, as the outer one is still working.
    if (--_dispatching == 0) applyPendingChanges();
    release();
}

// One-by-one listeners see each touch first and may claim or swallow it; the touches left over go
// to the all-at-once listeners in a single call. A claim made at BEGAN decides who receives the
// later phases of that touch id.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    using Code = EventTouch::EventCode;
    const Code code = event->getEventCode();
    const bool finishing = code == Code::ENDED || code == Code::CANCELLED;
    std::vector<EventListener*> oneByOne = collectListeners(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr);
    // Collected before any callback runs, so what a one-by-one callback adds is not called for
    // this event, and what it removes is skipped by callListener.
    std::vector<EventListener*> allAtOnce = collectListeners(EventListener::Type::TOUCH_ALL_AT_ONCE, nullptr);

    std::vector<Touch*> unswallowed;
    for (Touch* touch : event->getTouches()) {
        if (touch == nullptr) continue;
        if (event->isStopped()) break;
        const int id = touch->getId();
        bool swallowed = false;
        for (EventListener* base : oneByOne) {
            if (event->isStopped()) break;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (code == Code::BEGAN) {
                bool claimed = false;
                callListener(listener, event, [&] {
                    claimed = listener->onTouchBegan ? listener->onTouchBegan(touch, event) : false;
                });
                if (!claimed) continue;
                auto& ids = listener->claimedTouches;
                // The callback may have removed its own listener, in which case no claim is
                // recorded.
                if (listener->isRegistered() && std::find(ids.begin(), ids.end(), id) == ids.end()) {
                    ids.push_back(id);
                }
                if (listener->isSwallowTouches()) swallowed = true;
            } else {
                auto& ids = listener->claimedTouches;
                // Phases after BEGAN go only to listeners that claimed this id. If A claims
                // without swallowing and B below it claims and swallows, both get the moves, and
                // listeners under B never hear of the touch.
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
                bool called = false;
                callListener(listener, event, [&] {
                    called = true;
                    const auto& fn = code == Code::MOVED   ? listener->onTouchMoved
                                     : code == Code::ENDED ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
                    if (fn) fn(touch, event);
                });
                // A swallowing claimer that could not be called, for instance while paused, does
                // not keep the touch from the claimers after it.
                if (called && listener->isSwallowTouches()) swallowed = true;
            }
            if (swallowed) break;
        }
        if (code == Code::BEGAN) {
            if (swallowed) {
                // Remembered for the touch's whole life, so later phases stay hidden from the
                // all-at-once listeners even when the swallowing listener cannot be called.
                _swallowedTouches.insert(id);
            } else {
                _swallowedTouches.erase(id);
            }
        }
        // Must come before the id is erased below, or the ENDED of a swallowed touch would reach
        // the all-at-once listeners, which never saw it begin.
        if (!swallowed && _swallowedTouches.count(id) == 0) unswallowed.push_back(touch);
        if (finishing) {
            _swallowedTouches.erase(id);
            // Claimers that could not be told (paused, off the scene) let go too.
            for (EventListener* listener : _listeners) {
                if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                    eraseValue(static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches, id);
                }
            }
        }
    }

    if (!unswallowed.empty()) {
        for (EventListener* base : allAtOnce) {
            if (event->isStopped()) break;
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            callListener(listener, event, [&] {
                const auto& fn = code == Code::BEGAN   ? listener->onTouchesBegan
                                 : code == Code::MOVED ? listener->onTouchesMoved
                                 : code == Code::ENDED ? listener->onTouchesEnded
                                                       : listener->onTouchesCancelled;
                // The list passed on holds only the unswallowed touches, while the event's own
                // getTouches still has them all.
                if (fn) fn(unswallowed, event);
            });
        }
    }

    for (EventListener* listener : oneByOne) listener->release();
    for (EventListener* listener : allAtOnce) listener->release();
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    std::vector<EventListener*> listeners = collectListeners(EventListener::Type::KEYBOARD, nullptr);
    for (EventListener* base : listeners) {
        if (event->isStopped()) break;
        // The cast relies on collectListeners having filtered by type.
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        callListener(listener, event, [&] {
            const auto& fn = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
            if (fn) fn(event->getKeyCode(), event);
        });
    }
    for (EventListener* listener : listeners) listener->release();
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    std::vector<EventListener*> listeners = collectListeners(EventListener::Type::CUSTOM, &event->getEventName());
    for (EventListener* base : listeners) {
        if (event->isStopped()) break;
        auto* listener = static_cast<EventListenerCustom*>(base);
        callListener(listener, event, [&] {
            if (listener->onEvent) listener->onEvent(event);
        });
    }
    for (EventListener* listener : listeners) listener->release();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack for this call, so listeners must not keep a pointer to it; the
    // user data is passed on as a bare pointer.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, int intData) {
    EventCustom event(eventName);
    // Also sets the flag behind hasIntData, so a payload of 0 can be told from none.
    event.setIntData(intData);
    dispatchEvent(&event);
}

// ---------------------------------------------------------------------------
// synthetic touches

bool EventDispatcher::dispatchTouches(EventTouch::EventCode code, const std::vector<std::pair<int, Vec2>>& touches) {
    using Code = EventTouch::EventCode;
    bool allKnown = true;
    if (code == Code::BEGAN) {
        // A new touch with the id of one still down: the old one is over.
        std::vector<std::pair<int, Vec2>> stale;
        for (const auto& [id, location] : touches) {
            auto it = _activeTouches.find(id);
            if (it != _activeTouches.end()) stale.emplace_back(id, it->second.location);
        }
        // With touch 3 down at (10, 10), a new BEGAN for 3 first sends CANCELLED at (10, 10),
        // which also removes the old entry, and then starts afresh.
        if (!stale.empty()) dispatchTouches(Code::CANCELLED, stale);
    }
    // Copies: a callback may dispatch touches again and change the table.
    std::vector<Touch> delivered;
    for (const auto& [id, location] : touches) {
        if (code == Code::BEGAN) {
            Touch touch;
            touch.id = id;
            touch.location = touch.previousLocation = touch.startLocation = location;
            _activeTouches[id] = touch;
            delivered.push_back(touch);
            continue;
        }
        auto it = _activeTouches.find(id);
        if (it == _activeTouches.end()) {
            log("EventDispatcher: dropped a touch phase for touch %d, which is not down", id);
            allKnown = false;
            continue;
        }
        // The old location is saved before it is replaced: a move from (10, 10) to (14, 12) gives
        // a delta of (4, 2).
        it->second.previousLocation = it->second.location;
        it->second.location = location;
        delivered.push_back(it->second);
        // Ended touches leave the table before the event goes out, so a callback may begin the
        // same id again without causing a cancel.
        if (code != Code::MOVED) _activeTouches.erase(it);
    }
    if (delivered.empty()) return allKnown;
    std::vector<Touch*> pointers;
    // Pointers are taken once the vector is complete, because growing it could move the touches.
    // They are valid only during the dispatch.
    for (Touch& touch : delivered) pointers.push_back(&touch);
    EventTouch event(code, pointers);
    dispatchEvent(&event);
    return allKnown;
}

bool EventDispatcher::dispatchTouch(EventTouch::EventCode code, int id, const Vec2& location) {
    return dispatchTouches(code, {{id, location}});
}

// Forgets all touches without telling the listeners: no CANCELLED is sent, and later phases of
// those ids are logged and dropped by dispatchTouches until a new BEGAN.
void EventDispatcher::clearTouchState() {
    _activeTouches.clear();
    _swallowedTouches.clear();
    for (EventListener* listener : _listeners) {
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches.clear();
        }
    }
}

}  // namespace eng
