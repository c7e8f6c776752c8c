/*
 * Composite actions turn each frame's dt into a position on a time line and drive their children
 * by progress. In Sequence, Spawn and Repeat both step() and update() end in advanceTo(), which
 * starts, updates and stops the children; RepeatForever does this in its own step(), while Speed
 * only hands a scaled dt to the inner action. A child may run code that stops or restarts its
 * composite, so the loops keep a copy of _run and test it, with _target, before going on.
 * startWithTarget() has to come first: without a target the advanceTo() loops do nothing.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {

// reciprocal: 1.0 / duration.
float progress(double elapsed, double duration, double reciprocal) {
    // A zero duration makes the reciprocal infinite (1.0 / 0.0), so such a span is answered as
    // complete before the reciprocal is used.
    if (duration <= 0.0) return 1.f;
    return progressOf(elapsed, duration, reciprocal);
}

// Children must have an end: a RepeatForever would hold a composite open
// for ever and never get its final update.
bool acceptableChild(const FiniteTimeAction* action, const char* who) {
    if (!action) {
        log("%s: refused a null action", who);
        return false;
    }
    // The cast looks at this action only, not inside it. Sequence, Spawn, Repeat and the eases
    // make the same check on their own children when they are created.
    if (dynamic_cast<const RepeatForever*>(action)) {
        log("%s: refused a RepeatForever child (it never ends)", who);
        return false;
    }
    return true;
}

// Drops nulls from the end only: {a, b, null} becomes {a, b}, but {a, null, b} stays as it is and
// is then refused by init().
std::vector<FiniteTimeAction*> stripTerminators(std::vector<FiniteTimeAction*> actions) {
    while (!actions.empty() && actions.back() == nullptr) actions.pop_back();
    return actions;
}

}  // namespace

// --- Sequence --------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithInit<Sequence>(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createWithInit<Sequence>(actions); }

Sequence* Sequence::createFromArguments(std::vector<FiniteTimeAction*> actions) {
    return createWithInit<Sequence>(stripTerminators(std::move(actions)));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    // Checked in a pass of its own, so a refused list leaves no child stored. An empty list passes
    // and gives a total of 0 with no current child.
    for (FiniteTimeAction* a : actions) {
        if (!acceptableChild(a, "Sequence")) return false;
    }
    double end = 0.0;
    for (FiniteTimeAction* a : actions) {
        _actions.pushBack(a);
        end += double(a->getDuration());
        // Running sums, so durations 0.5, 0, 1 give ends 0.5, 0.5, 1.5. Each child starts where
        // the one before it ends.
        _ends.push_back(end);
    }
    _total = end;
    // Reads _actions and _ends, so it must come after the loop that fills them.
    goToChild(0);
    return initWithDuration(float(end));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // The children are cloned too, because run state lives in them: two sequences sharing a child
    // would disturb each other's progress.
    for (FiniteTimeAction* a : _actions) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // The test comes before the decrement takes effect in the body, so the unsigned index visits
    // size - 1 down to 0 and an empty list is skipped without wrapping round.
    for (size_t i = _actions.size(); i-- > 0;) {
        auto* r = static_cast<FiniteTimeAction*>(_actions.at(i)->reverse());
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

// Only rewinds to the first child. That child is started by the first advance, unlike in Spawn and
// Repeat, which start theirs here.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    goToChild(0);
    _childStarted = false;
    ++_run;
}

void Sequence::stop() {
    // At most one child is running: earlier ones were stopped when they were passed, and later
    // ones have not been started.
    if (_childStarted && _child) _child->stop();
    _childStarted = false;
    ActionInterval::stop();
}

// Leaves _childStarted alone; callers clear it themselves. That matters past the end, where
// continueChild() relies on the cleared flag to return before it reads the null _child.
void Sequence::goToChild(size_t index) {
    _index = index;
    if (index < _actions.size()) {
        _child = _actions.at(index);
        _childStart = index == 0 ? 0.0 : _ends[index - 1];
        _childEnd = _ends[index];
        _childReciprocal = 1.0 / (_childEnd - _childStart);
    } else {
        _child = nullptr;
    }
}

void ActionTimeline::step(float dt) {
    _elapsed += double(dt);
    // Summed frame times can fall a hair short of the total. The tolerance ends the action in this
    // step instead of leaving a sliver for another frame.
    if (_elapsed >= _total - TIME_EPSILON) {
        // Set before the children run, so that if one of them restarts this action, no late write
        // here marks the new run as done.
        _done = true;
        advanceTo(_total);
    } else {
        advanceTo(_elapsed);
    }
}

void ActionTimeline::update(float t) { advanceTo(timeAt(t)); }

void Sequence::advanceTo(double elapsed) {
    if (!continueChild(elapsed)) advanceAcross(elapsed);
}

// Walks over as many children as `elapsed` covers. With two 0.5 s children and elapsed 0.6, the
// first gets update(1) and stop(), then the second is started and updated at (0.6 - 0.5) / 0.5 =
// 0.2.
void Sequence::advanceAcross(double elapsed) {
    // Testing _target alone would miss a child that stops the sequence and starts it again: the
    // target is set once more, but _run differs and this older walk has to give up.
    const unsigned run = _run;
    auto live = [&] { return _target != nullptr && _run == run; };
    while (live() && _child) {
        FiniteTimeAction* child = _child;
        if (!_childStarted) {
            _childStarted = true;
            child->startWithTarget(_target);
            if (!live()) return;
        }
        const double start = _childStart;
        const double end = _childEnd;
        if (elapsed >= end - TIME_EPSILON) {
            child->update(1.f);
            // If the update stopped the sequence, Sequence::stop() has already stopped this child,
            // and going on would stop it twice and move the index.
            if (!live()) return;
            child->stop();
            _childStarted = false;
            goToChild(_index + 1);
            continue;
        }
        child->update(progress(elapsed - start, end - start, _childReciprocal));
        return;
    }
}

// --- Spawn -----------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithInit<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createWithInit<Spawn>(actions); }

Spawn* Spawn::createFromArguments(std::vector<FiniteTimeAction*> actions) {
    return createWithInit<Spawn>(stripTerminators(std::move(actions)));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) {
        if (!acceptableChild(a, "Spawn")) return false;
    }
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        _actions.pushBack(a);
        // The longest child sets the length, as all of them start at time 0.
        longest = std::max(longest, a->getDuration());
    }
    _finished.assign(actions.size(), false);
    _total = double(longest);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : _actions) {
        auto* r = static_cast<FiniteTimeAction*>(a->reverse());
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++_run;
    // Clears the flags of an earlier run; otherwise advanceTo() would skip those children.
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* a : _actions) {
        a->startWithTarget(target);
        if (_target == nullptr || _run != run) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            // Marked before the call, so a nested stop() coming from the child does not stop it
            // again.
            _finished[i] = true;
            _actions.at(i)->stop();
        }
    }
    ActionInterval::stop();
}


// Every child shares the same zero point. With children of 0.5 s and 1 s and elapsed 0.6, the
// first gets its final update and is stopped, while the second is updated at 0.6. Later steps skip
// the first.
void Spawn::advanceTo(double elapsed) {
    const unsigned run = _run;
    auto live = [&] { return _target != nullptr && _run == run; };
    for (size_t i = 0; i < _actions.size() && live(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions.at(i);
        const double d = double(child->getDuration());
        if (elapsed >= d - TIME_EPSILON) {
            child->update(1.f);
            if (!live()) return;
            _finished[i] = true;
            child->stop();
        } else {
            child->update(progress(elapsed, d, child->getDurationReciprocal()));
        }
    }
}

// --- Repeat ----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createWithInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!acceptableChild(action, "Repeat")) return false;
    _inner = action;
    // This reference is given back in the destructor. A refused action returns before this point,
    // leaving _inner null and nothing to release.
    _inner->retain();
    _times = times;
    _innerDuration = double(action->getDuration());
    _innerReciprocal = action->getDurationReciprocal();
    return initWithDuration(float(_innerDuration * double(times)));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const { return Repeat::create(static_cast<FiniteTimeAction*>(_inner->clone()), _times); }

Repeat* Repeat::reverse() const {
    auto* r = static_cast<FiniteTimeAction*>(_inner->reverse());
    return r ? Repeat::create(r, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    _count = 0;
    _innerStarted = false;
    // With 0 times the inner action is never started, and _innerStarted stays false so that stop()
    // leaves it alone.
    if (_times > 0) {
        _innerStarted = true;
        _inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    _elapsed += double(dt);
    // Recomputed in double, since the stored duration was rounded to float. It is the same product
    // as the end of the last repetition in advanceTo(), so the final step completes that one too.
    const double total = _innerDuration * double(_times);
    if (_elapsed >= total - TIME_EPSILON) {
        _done = true;
        advanceTo(total);
    } else {
        advanceTo(_elapsed);
    }
}

void Repeat::update(float t) {
    const double total = _innerDuration * double(_times);
    advanceTo(t >= 1.f ? total : double(t) * total);
}

// With a 0.5 s inner action, 3 times, and elapsed 1.2, two repetitions finish and the third is
// updated at (1.2 - 1.0) / 0.5 = 0.4. An inner action of zero length runs all its repetitions in
// one call.
void Repeat::advanceTo(double elapsed) {
    const unsigned run = _run;
    auto live = [&] { return _target != nullptr && _run == run; };
    while (live() && _count < _times) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
            if (!live()) return;
        }
        // Multiplied from the count rather than summed, so rounding does not build up over many
        // repetitions.
        const double start = _innerDuration * double(_count);
        const double end = _innerDuration * double(_count + 1);
        if (elapsed >= end - TIME_EPSILON) {
            _inner->update(1.f);
            if (!live()) return;
            _inner->stop();
            _innerStarted = false;
            ++_count;
            continue;
        }
        _inner->update(progress(elapsed - start, _innerDuration, _innerReciprocal));
        return;
    }
}

// --- RepeatForever ---------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWithInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!acceptableChild(action, "RepeatForever")) return false;
    _inner = action;
    _inner->retain();
    // A second pointer to the same object, null for other types. It takes no reference of its own;
    // the one held through _inner keeps it alive.
    _sequence = dynamic_cast<Sequence*>(action);
    _endless = true;
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(static_cast<ActionInterval*>(_inner->clone()));
}

RepeatForever* RepeatForever::reverse() const {
    auto* r = static_cast<ActionInterval*>(_inner->reverse());
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    _cycle = 0.0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _elapsed += double(dt);
    _cycle += double(dt);
    const unsigned run = _run;
    auto live = [&] { return _target != nullptr && _run == run; };
    const double d = double(_inner->getDuration());
    // Without this branch, a zero duration would never bring _cycle below the limit and the loop
    // below would not end.
    if (d <= TIME_EPSILON) {
        // No length to place on a time line: one run per step.
        _inner->update(1.f);
        if (!live()) return;
        _inner->stop();
        _cycle = 0.0;
        _inner->startWithTarget(_target);
        return;
    }
    while (_cycle >= d - TIME_EPSILON) {
        _inner->update(1.f);
        if (!live()) return;
        _inner->stop();
        // Keeps the remainder instead of resetting to 0. With d = 0.5 and _cycle at 0.6, the next
        // run begins 0.1 s in and is updated at 0.2 in this same step.
        _cycle -= d;
        _inner->startWithTarget(_target);
        if (!live()) return;
    }
    const float t = progressOf(_cycle, d, _inner->getDurationReciprocal());  // d > 0 here
    // Sequence is final: called through its own type, its update is inlined
    // here for the usual repeated sequence.
    if (_sequence) {
        _sequence->update(t);
    } else {
        _inner->update(t);
    }
}

// --- Speed -----------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) { return createWithInit<Speed>(action, speed); }

// Unlike the composites, this accepts a RepeatForever, and the result is then never done either.
bool Speed::init(ActionInterval* action, float speed) {
    if (!action) {
        log("Speed: refused a null action");
        return false;
    }
    if (!std::isfinite(speed)) {
        log("Speed: refused speed %g", double(speed));
        return false;
    }
    _inner = action;
    _inner->retain();
    _speed = speed;
    return true;
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

Speed* Speed::clone() const { return Speed::create(static_cast<ActionInterval*>(_inner->clone()), _speed); }

Speed* Speed::reverse() const {
    auto* r = static_cast<ActionInterval*>(_inner->reverse());
    return r ? Speed::create(r, _speed) : nullptr;
}

bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

// The inner action keeps its own elapsed time and done flag, which is why isDone() asks it. At
// speed 2, a dt of 0.1 steps it by 0.2.
void Speed::step(float dt) { _inner->step(dt * _speed); }

void Speed::setSpeed(float speed) {
    if (!std::isfinite(speed)) {
        log("Speed::setSpeed: refused speed %g", double(speed));
        return;
    }
    _speed = speed;
}

}  // namespace eng
