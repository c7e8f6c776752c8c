#pragma once
// Actions made of other actions: Sequence (one after the other), Spawn
// (together), Repeat (n times), RepeatForever, and Speed (a rate on another
// action's time).
//
// Composites keep their own elapsed time in double and place every child on
// that time line, so what one child overshoots in a frame goes to the next
// one (two 0.5 s moves in a sequence end exactly when 1 s of frames has
// passed) and repeating forever does not drift. A child that is reached or
// passed in a step is started, gets its final update(1) and is stopped, in
// order, within that step; instant children therefore run in the step whose
// time reaches them.
//
// Time on that line only moves forward: under an ease that overshoots (back,
// elastic), children already finished stay finished.
//
// A composite stops working through its children as soon as it is stopped
// (for instance a child's callback removed the target with clean-up), so no
// later child runs.
//
// An action that never ends (RepeatForever) cannot be a child of Sequence,
// Spawn, Repeat or an ease: create() refuses it with a log line.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Progress.h"
#include "engine/base/RefContainers.h"
#include "engine/scene/Scheduler.h"  // TIME_EPSILON

namespace eng {

// The time line Sequence and Spawn share: a step adds dt to the elapsed time
// (in double) and places the children at it; the last step lands exactly on
// the total.
class ActionTimeline : public ActionInterval {
public:
    void step(float dt) override;
    void update(float t) override;
    const RefVector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    // Brings the children to `elapsed` seconds on the time line.
    virtual void advanceTo(double elapsed) = 0;
    // The time on the line for progress t (exactly the total at 1).
    double timeAt(float t) const { return t >= 1.f ? _total : double(t) * _total; }

    RefVector<FiniteTimeAction*> _actions;
    double _total = 0.0;
    unsigned _run = 0;  // changes on every start: a restarted run abandons the old one
};

class Sequence final : public ActionTimeline {
public:
    // nullptr elements are refused (nullptr answered, with a log line).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // create(a, b, c) or create(a, b, c, nullptr): trailing nullptrs end the
    // list; a nullptr before a non-null action is refused.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return createFromArguments({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The reversed children in reverse order; nullptr when a child has no
    // reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // As the time line's, without a second virtual call (a repeated
    // sequence gets one every frame).
    void update(float t) override {
        const double elapsed = timeAt(t);
        if (!continueChild(elapsed)) advanceAcross(elapsed);
    }

private:
    static Sequence* createFromArguments(std::vector<FiniteTimeAction*> actions);
    void advanceTo(double elapsed) override;
    // Most steps: the current child, started already, goes on without
    // reaching its end. Answers false, doing nothing, for any other step.
    // Inline, so that a repeated sequence's step does it without a call.
    bool continueChild(double elapsed) {
        if (!_target || !_childStarted || !(elapsed < _childEnd - TIME_EPSILON)) return false;
        const double span = _childEnd - _childStart;
        _child->update(span <= 0.0 ? 1.f : progressOf(elapsed - _childStart, span, _childReciprocal));
        return true;
    }
    // advanceTo() for the other steps: children start and end on the way.
    void advanceAcross(double elapsed);

    // Moves to child `index` (past the end: no child), caching what a step
    // reads of it so that a step touches the child and nothing else.
    void goToChild(size_t index);

    // First, to sit next to the time line's fields.
    bool _childStarted = false;
    size_t _index = 0;
    FiniteTimeAction* _child = nullptr;  // _actions[_index], or nullptr past the end
    double _childStart = 0.0;            // its place on the time line
    double _childEnd = 0.0;
    double _childReciprocal = 0.0;       // 1 / (_childEnd - _childStart)
    std::vector<double> _ends;  // end time of each child on the sequence's time line
};

// Runs its children together; it ends when the longest one ends.
class Spawn final : public ActionTimeline {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return createFromArguments({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    static Spawn* createFromArguments(std::vector<FiniteTimeAction*> actions);
    void advanceTo(double elapsed) override;

    std::vector<bool> _finished;
};

// Runs the action `times` times in a row (0: does nothing and ends at once).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned getTimes() const { return _times; }
    // Repetitions completed so far.
    unsigned getCompleted() const { return _count; }

private:
    void advanceTo(double elapsed);

    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _count = 0;
    double _innerDuration = 0.0;
    double _innerReciprocal = 0.0;  // 1 / _innerDuration
    bool _innerStarted = false;
    unsigned _run = 0;
};

// Restarts the action each time it ends, for ever (never done). An action
// of (nearly) no length runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;
    Sequence* _sequence = nullptr;  // _inner when it is a sequence
    double _cycle = 0.0;  // time into the current run of the inner action
    unsigned _run = 0;
};

// Steps another action with dt × speed. The speed may change while running
// (setSpeed), taking effect from the next step; 0 holds the action still.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    float getSpeed() const { return _speed; }
    // A non-finite speed is refused with a log line.
    void setSpeed(float speed);
    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;
    float _speed = 1.f;
};

}  // namespace eng
