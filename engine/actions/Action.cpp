/*
 * Steps time-based and instant actions and manages which of them run on which node. ActionManager
 * keeps one entry per target, with that target's actions in slots, and holds a reference on each
 * action and target until its removal is complete. update() walks the entries once per frame and
 * steps each action that is due. While it walks, removals only mark slots; compact() then closes
 * the gaps and collects the references, and releaseAll() drops them last. Outside a pass, removals
 * take effect at once.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace eng {

// --- Action ----------------------------------------------------------------

void* Action::operator new(size_t size) { return SmallObjectPool::of<Action>().allocate(size); }

// Ref's destructor is virtual, so the size passed here is that of the derived class being
// destroyed, the same one operator new was given.
void Action::operator delete(void* p, size_t size) noexcept { SmallObjectPool::of<Action>().deallocate(p, size); }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

// _originalTarget is left alone: addAction and removeAction use it as the key to find the action's
// entry.
void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

// --- ActionInterval --------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // NaN compares false with everything, so the sign test alone would let it through. Zero is
    // accepted.
    if (!std::isfinite(duration) || duration < 0.f) {
        log("ActionInterval: refused duration %g (must be finite and not negative)", double(duration));
        return false;
    }
    setDuration(duration);
    _elapsed = 0.0;
    _done = false;
    return true;
}

bool ActionInterval::isDone() const { return _done; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _done = false;
}

void ActionInterval::step(float dt) {
    _elapsed += double(dt);
    float t;
    // With a duration of 0.5 and steps of 0.25, the first step passes progressOf's result for 0.25
    // and the second reaches the end and passes exactly 1. A zero duration takes this branch in
    // its first step, so its infinite reciprocal is not handed to progressOf.
    if (_elapsed >= double(_duration) - TIME_EPSILON) {
        _done = true;
        t = 1.f;
    } else {
        t = progressOf(_elapsed, double(_duration), _durationReciprocal);
    }
    update(t);
}

// --- ActionInstant ---------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

// The time step plays no part: one step completes the action. startWithTarget clears _done, so the
// same object can be run again.
void ActionInstant::step(float) {
    _done = true;
    update(1.f);
}

// --- ActionManager ---------------------------------------------------------

ActionManager::ActionManager() = default;

// Apart from the actions: a pass reads the entries in a row, and entries
// between the actions slowed it down (measured with bench_frame_step).
void* ActionManager::Entry::operator new(size_t size) { return SmallObjectPool::of<Entry>().allocate(size); }

void ActionManager::Entry::operator delete(void* p, size_t size) noexcept {
    SmallObjectPool::of<Entry>().deallocate(p, size);
}

ActionManager::~ActionManager() {
    removeAllActions();
    for (Entry* entry : _entries) delete entry;  // retired ones
}

void ActionManager::SlotList::push_back(const Slot& slot) {
    // The list starts in _inline and moves to _heap with the third slot, copying the first two
    // over. It doesn't move back, because erase, shrinkTo and clear leave _data as it is.
    if (_data == _inline) {
        if (_size < INLINE) {
            _inline[_size++] = slot;
            return;
        }
        _heap.assign(_inline, _inline + _size);
    } else {
        // Drops stale slots past _size so that the new one lands right behind the live ones. With
        // four stored and two erased, _heap is cut to two and the push goes to index 2.
        _heap.resize(_size);  // erase and shrinkTo only move the size
    }
    _heap.push_back(slot);
    // The push may have reallocated _heap, so the pointer is taken again every time.
    _data = _heap.data();
    ++_size;
}

void ActionManager::SlotList::erase(Slot* at) {
    std::copy(at + 1, end(), at);
    --_size;
}

// For a manager that isn't the director's, an action added between passes 3 and 4 is stamped 3 and
// steps in pass 4; one added during pass 4 is stamped 4 and waits for pass 5.
uint64_t ActionManager::currentFrame() const {
    Director* director = Director::getInstance();
    if (director->getActionManager() == this) return director->getTotalFrames();
    return _pass;
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::releaseAll(std::vector<Ref*>& refs) {
    // Releasing may run destructors that call back into the manager; the
    // structure is consistent by now.
    std::vector<Ref*> local;
    local.swap(refs);
    for (Ref* r : local) r->release();
}

void ActionManager::removeSlot(Entry* entry, size_t index, std::vector<Ref*>& toRelease) {
    Slot& slot = entry->slots[index];
    if (slot.removed) return;
    // Marked before stop() runs, so a nested removal of the same action finds the slot already
    // removed and doesn't stop it twice.
    slot.removed = true;
    Action* action = slot.action;
    action->stop();
    // During a pass the slot keeps its place and its reference, so the indexes update() is using
    // stay valid; compact() hands the reference over later.
    if (_updating) {
        _needsCompact = true;
        return;
    }
    // Re-find: stop() must not touch the manager, but be defensive.
    auto& slots = entry->slots;
    auto it = std::find_if(slots.begin(), slots.end(), [action](const Slot& s) { return s.action == action; });
    if (it != slots.end()) slots.erase(it);
    toRelease.push_back(action);
    if (slots.empty()) retireEntry(entry, toRelease);
}

void ActionManager::retireEntry(Entry* entry, std::vector<Ref*>& toRelease) {
    // A null target marks an entry as retired, so a second call does nothing and the target's
    // reference is handed over only once.
    if (!entry->target) return;
    auto it = _index.find(entry->target);
    // The target may already have a newer entry, made when a stop() ran another action on it; that
    // one must stay in the index.
    if (it != _index.end() && it->second == entry) _index.erase(it);
    if (entry->paused) _pausedWithoutEntry.insert(entry->target);
    toRelease.push_back(entry->target);
    entry->target = nullptr;
    entry->slots.clear();
    _needsCompact = true;
}

void ActionManager::compact(std::vector<Ref*>& toRelease) {
    // In place and in order: the order of first actions per target stays.
    size_t w = 0;
    for (size_t r = 0; r < _entries.size(); ++r) {
        Entry* entry = _entries[r];
        if (entry->target) {
            auto& slots = entry->slots;
            size_t kept = 0;
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i].removed) {
                    toRelease.push_back(slots[i].action);
                } else {
                    // Kept slots slide down over the removed ones. From A, B (removed), C, A stays
                    // at 0, C moves to 1, and B goes to the release list.
                    slots[kept++] = slots[i];
                }
            }
            slots.shrinkTo(kept);
            // An entry emptied here loses its target and is therefore deleted just below, in the
            // same round.
            if (slots.empty()) retireEntry(entry, toRelease);
        }
        if (!entry->target) {
            delete entry;
            continue;
        }
        _entries[w++] = entry;
    }
    _entries.resize(w);
    // Cleared last, because retireEntry() sets the flag again inside the loop.
    _needsCompact = false;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: %s is null", action ? "target" : "action");
        return;
    }
    // A running action is in the entry of the target it was started on.
    if (Entry* old = findEntry(action->getOriginalTarget())) {
        for (const Slot& s : old->slots) {
            if (s.action == action && !s.removed) {
                log("ActionManager::addAction: the action is already running");
                return;
            }
        }
    }
    action->retain();
    Entry* entry = findEntry(target);
    if (!entry) {
        target->retain();
        // The remembered pause moves from the set into the new entry, which holds it from now on.
        const bool wasPaused = _pausedWithoutEntry.erase(target) > 0;
        entry = new Entry(target, paused || wasPaused);
        _entries.push_back(entry);
        _index.emplace(target, entry);
    }
    entry->slots.push_back(Slot{action, currentFrame(), false});
    // Comes last, so that the action is already registered if its start code queries the manager
    // or removes it.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    std::vector<Ref*> toRelease;
    auto removeFrom = [&](Entry* entry) {
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->slots[i].action == action && !entry->slots[i].removed) {
                removeSlot(entry, i, toRelease);
                return true;
            }
        }
        return false;
    };
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!(entry && removeFrom(entry))) {
        // Started by hand on another target: look everywhere (retired
        // entries hold no slots).
        std::vector<Entry*> entries = _entries;
        for (Entry* e : entries) {
            if (e != entry && removeFrom(e)) break;
        }
    }
    // May free the action, so nothing after this point may use it.
    releaseAll(toRelease);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) return;
    std::vector<Ref*> toRelease;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        const Slot& s = entry->slots[i];
        if (!s.removed && s.action->getTag() == tag) {
            removeSlot(entry, i, toRelease);
            // Only the first match in run order goes. Outside a pass the slot has been erased, so
            // s no longer refers to it.
            break;
        }
    }
    releaseAll(toRelease);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager::removeAllActionsByTag: invalid tag");
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) return;
    // Collected first because removal outside a pass shifts the slots: with matches at 0 and 1,
    // removing the first moves the second to 0, and a plain index loop would step past it.
    std::vector<Action*> matching;
    for (const Slot& s : entry->slots) {
        if (!s.removed && s.action->getTag() == tag) matching.push_back(s.action);
    }
    for (Action* a : matching) {
        // removeAction re-finds the slot: earlier removals may shift it.
        if (findEntry(target)) removeAction(a);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    std::vector<Ref*> toRelease;
    if (_updating) {
        // Marking shifts nothing here, so the index loop is sound. The entry stays in the index,
        // and an action added later in the pass joins it and keeps it alive through compact().
        for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(entry, i, toRelease);
    } else {
        // Out of the look-up first, so that what stop() does cannot reach
        // the entry being emptied.
        _index.erase(target);
        for (Slot& s : entry->slots) {
            if (s.removed) continue;
            s.removed = true;
            s.action->stop();
        }
        for (Slot& s : entry->slots) toRelease.push_back(s.action);
        retireEntry(entry, toRelease);
    }
    releaseAll(toRelease);
}

void ActionManager::removeAllActions() {
    std::vector<Ref*> toRelease;
    if (_updating) {
        for (Entry* entry : _entries) {
            for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(entry, i, toRelease);
        }
    } else {
        // The lists are emptied before any stop() runs, so an action started from one goes into
        // fresh lists and is not swept away with the old entries.
        std::vector<Entry*> entries;
        entries.swap(_entries);
        _index.clear();
        for (Entry* entry : entries) {
            for (Slot& s : entry->slots) {
                if (s.removed) continue;
                s.removed = true;
                s.action->stop();
            }
        }
        for (Entry* entry : entries) {
            for (Slot& s : entry->slots) toRelease.push_back(s.action);
            // Retired entries have already given up their target's reference.
            if (entry->target) {
                if (entry->paused) _pausedWithoutEntry.insert(entry->target);
                toRelease.push_back(entry->target);
            }
            delete entry;
        }
    }
    releaseAll(toRelease);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    // Untagged actions carry INVALID_TAG, so searching for it would return an arbitrary one of
    // them.
    if (tag == Action::INVALID_TAG) return nullptr;
    Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const Slot& s : entry->slots) {
        if (!s.removed && s.action->getTag() == tag) return s.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = findEntry(target);
    if (!entry) return 0;
    size_t n = 0;
    // Slots removed during the current pass are still in the list, so its size would count too
    // many.
    for (const Slot& s : entry->slots) {
        if (!s.removed) ++n;
    }
    return n;
}

// The pause is kept in the entry if there is one, otherwise in the set; resumeTarget clears both
// places.
void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    } else {
        _pausedWithoutEntry.insert(target);
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
    _pausedWithoutEntry.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    if (Entry* entry = findEntry(target)) return entry->paused;
    return _pausedWithoutEntry.count(target) != 0;
}

void ActionManager::update(float dt) {
    if (_updating) {
        log("ActionManager::update: called from inside an update; ignored");
        return;
    }
    _updating = true;
    ++_pass;
    const uint64_t frame = currentFrame();
    // Nothing is freed during the pass: removed slots and entries stay until
    // compact(), so the action being stepped and its target remain valid
    // whatever its callbacks do. Entries added during the pass are appended
    // and hold only actions of this frame, which are skipped.
    const size_t entryCount = _entries.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* entry = _entries[i];
        // The size is read again each round because callbacks may append slots; those carry the
        // current frame number and are skipped below.
        for (size_t j = 0; j < entry->slots.size(); ++j) {
            // Checked before every slot, so a callback that pauses its own target also holds back
            // that target's remaining actions in this pass.
            if (entry->paused) break;
            if (entry->slots[j].removed || entry->slots[j].frame >= frame) continue;
            Action* action = entry->slots[j].action;
            action->step(dt);
            // The slot vector may have grown (actions run by callbacks).
            if (!entry->slots[j].removed && !action->isEndless() && action->isDone()) {
                entry->slots[j].removed = true;
                _needsCompact = true;
                action->stop();
            }
        }
    }
    // Reset before the releases below, so that removals made by destructors take effect at once
    // instead of waiting for another pass.
    _updating = false;
    // A frame in which nothing ended or was removed leaves the lists as they
    // are: no walk, no allocation.
    if (!_needsCompact) return;
    std::vector<Ref*> toRelease;
    compact(toRelease);
    releaseAll(toRelease);
}

}  // namespace eng
