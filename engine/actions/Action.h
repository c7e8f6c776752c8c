#pragma once
// Action bases and the action manager.
//
// Timing rules:
// - runAction starts the action on its target at once (startWithTarget), but
//   its first step happens in the next frame's action phase, never in the
//   frame (or the action-manager pass) in which it was run: an action run
//   before frame N starts (between frames) first steps in frame N; one run
//   during frame N (input, action callback, update, timer) in frame N+1.
// - Each step adds that frame's dt (time-scaled) to the elapsed time, which
//   is kept in double; an interval action of duration D is done in the first
//   step where elapsed >= D - TIME_EPSILON, and its last update() gets
//   exactly 1. A zero-length action completes in its first step.
// - Completed actions are removed after their final update; removing a node
//   (or stopping actions) from inside an action's own callback is safe.
#include <cstdint>
#include <limits>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/actions/Progress.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Actions come from a pool of their own (SmallObjectPool): those run
    // together lie together, apart from the nodes, so a frame's pass reads
    // dense memory.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;
    // An over-aligned subclass goes to the heap.
    static void* operator new(size_t size, std::align_val_t al) { return ::operator new(size, al); }
    static void operator delete(void* p, size_t size, std::align_val_t al) noexcept { ::operator delete(p, size, al); }

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    // Never done, whatever a step does (RepeatForever): the action manager
    // skips asking isDone() after each step.
    bool isEndless() const { return _endless; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // dt in seconds since the last step.
    virtual void step(float dt);
    // t in [0, 1]: progress of the action.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    bool _endless = false;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) {
        _duration = d;
        _durationReciprocal = 1.0 / double(d);
    }
    // 1.0 / double(getDuration()), for progressOf().
    double getDurationReciprocal() const { return _durationReciprocal; }

protected:
    float _duration = 0.f;
    double _durationReciprocal = std::numeric_limits<double>::infinity();  // of 0
};

class ActionInterval : public FiniteTimeAction {
public:
    // Refuses (false, with a log line) a negative or non-finite duration, so
    // every create() answers nullptr for one.
    bool initWithDuration(float duration);
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    double getElapsed() const { return _elapsed; }

protected:
    double _elapsed = 0.0;
    bool _done = false;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool _done = false;
};

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action and its target (until the target has no actions
    // left) and starts the action on the target at once (startWithTarget).
    // The target's actions are paused when `paused` is set or the target is
    // paused already (pauseTarget, also before it had actions). An action
    // that is already running is refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    // Removal stops the action (stop()) without a final update.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    // Counts actions added and not yet finished or removed, including those
    // still waiting for their first step.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // The pause state belongs to the target: it holds for actions run later
    // and survives the target's actions ending, until resumeTarget (which
    // also forgets a target that is going away).
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action that was added before this call and, for the
    // director's manager, before the current frame began. Actions added
    // during the call (by a callback) wait for the next frame; actions
    // removed during it are not stepped again. Removed actions and targets
    // are released only after the pass. A manager of one's own (not the
    // director's) counts each call as a frame.
    void update(float dt);

private:
    struct Slot {
        Action* action;
        uint64_t frame;  // currentFrame() when added: stepped in later frames only
        bool removed;
    };
    // A target's actions in the order they were run. The first few live in
    // the list itself, so that a frame's pass reads one block per target.
    class SlotList {
    public:
        SlotList() = default;
        SlotList(const SlotList&) = delete;
        SlotList& operator=(const SlotList&) = delete;
        size_t size() const { return _size; }
        bool empty() const { return _size == 0; }
        Slot& operator[](size_t i) { return _data[i]; }
        const Slot& operator[](size_t i) const { return _data[i]; }
        Slot* begin() { return _data; }
        Slot* end() { return _data + _size; }
        const Slot* begin() const { return _data; }
        const Slot* end() const { return _data + _size; }
        void push_back(const Slot& slot);
        void erase(Slot* at);
        void shrinkTo(size_t n) { _size = n < _size ? n : _size; }
        void clear() { _size = 0; }

    private:
        static constexpr size_t INLINE = 2;
        // What a pass reads first, then the inline slots, in one line with
        // the entry's own fields for the usual one or two actions.
        Slot* _data = _inline;
        size_t _size = 0;
        Slot _inline[INLINE];
        std::vector<Slot> _heap;  // the storage once more than INLINE
    };
    struct Entry {
        explicit Entry(Node* t, bool p) : target(t), paused(p) {}
        // From a pool of entries alone: made in the order of first actions,
        // they lie in the order a pass reads them.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size) noexcept;
        Node* target;
        bool paused;
        SlotList slots;
    };
    Entry* findEntry(const Node* target) const;
    // The director's frame number for the director's own manager (so that an
    // action run from input, a callback or an update in frame N first steps
    // in frame N+1); the pass number for any other manager.
    uint64_t currentFrame() const;
    // Marks (during a pass) or takes out the slot; the action is stopped.
    void removeSlot(Entry* entry, size_t index, std::vector<Ref*>& toRelease);
    // Drops removed slots and deletes retired entries, handing their
    // references over. Runs after a pass only when something was removed.
    void compact(std::vector<Ref*>& toRelease);
    // Takes an entry out of the look-ups (keeping its pause state) and hands
    // its target over; the entry stays in _entries, empty, until compact(),
    // so that a removal never has to search or shift the list.
    void retireEntry(Entry* entry, std::vector<Ref*>& toRelease);
    static void releaseAll(std::vector<Ref*>& refs);

    // In order of first action per target; retired entries (no target) stay
    // until compact().
    std::vector<Entry*> _entries;
    std::unordered_map<const Node*, Entry*> _index;  // look-ups only, never iterated
    std::unordered_set<const Node*> _pausedWithoutEntry;  // look-ups only, never iterated
    uint64_t _pass = 0;
    bool _updating = false;
    // Set when a slot is marked removed or an entry retired.
    bool _needsCompact = false;
};

}  // namespace eng
