/*
 * Runs per-frame updates, keyed timers and functions queued by other threads, in that order, once
 * per call of update. While the pass walks the running lists, new entries go to pending lists and
 * cancelled ones are just flagged, so no entry moves or dies under a running callback; the end of
 * the pass sweeps and merges them. Pausing is kept per target in a set, apart from the entries,
 * and a version counter tells each entry when its cached answer is stale.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// Flagged entries don't count, so a target whose entries were all cancelled during this pass is
// treated as new.
bool Scheduler::hasEntries(const void* target) const {
    for (const auto& u : _updates)
        if (u.target == target && !u.removed) return true;
    for (const auto& u : _pendingUpdates)
        if (u.target == target && !u.removed) return true;
    for (const auto& t : _timers)
        if (t.target == target && !t.removed) return true;
    for (const auto& t : _pendingTimers)
        if (t.target == target && !t.removed) return true;
    return false;
}

// The paused argument matters for a target's first entry alone. Later entries share the state the
// target already has, and passing false never lifts a pause.
void Scheduler::applyPausedFlag(void* target, bool paused) {
    if (paused && !hasEntries(target)) markPaused(target);
}

// The director's own scheduler stamps entries with the director's frame count, other schedulers
// with their own pass count. Stamps are compared within one scheduler, so the two scales never
// mix.
uint64_t Scheduler::currentFrame() const {
    Director* director = Director::getInstance();
    if (director->getScheduler() == this) return director->getTotalFrames();
    return _pass;
}

// Keeps _updates sorted by ascending priority. upper_bound places an equal priority after those
// already there: a new 0 put into 0, 0, 5 lands at index 2, so equals run in the order they were
// inserted.
void Scheduler::insertUpdate(UpdateEntry entry) {
    auto it = std::upper_bound(_updates.begin(), _updates.end(), entry.priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    _updates.insert(it, std::move(entry));
}

// --- per-frame updates ----------------------------------------------------

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    if (!target || !callback) {
        log("Scheduler::scheduleUpdate: no target or callback");
        return;
    }
    // Has to come before the old update is dropped: while that is still listed, rescheduling
    // leaves the target's pause state alone.
    applyPausedFlag(target, paused);
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, _nextOrder++, currentFrame(), false, std::move(callback)};
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    // During a pass the entry is flagged rather than erased, since erasing would shift the list
    // under the loop and could destroy the callback now running. Pending entries are not being
    // walked, so they can go at once.
    if (_updating) {
        for (auto& u : _updates)
            if (u.target == target) u.removed = true;
    } else {
        _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                      [target](const UpdateEntry& u) { return u.target == target; }),
                       _updates.end());
    }
    _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(),
                                         [target](const UpdateEntry& u) { return u.target == target; }),
                          _pendingUpdates.end());
}

bool Scheduler::hasUpdate(const void* target) const {
    for (const auto& u : _updates)
        if (u.target == target && !u.removed) return true;
    for (const auto& u : _pendingUpdates)
        if (u.target == target) return true;
    return false;
}

// --- timers ---------------------------------------------------------------

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!target || !callback || key.empty()) {
        log("Scheduler::schedule: a timer needs a target, a callback and a key");
        return;
    }
    if (!(interval >= 0.f)) interval = 0.f;  // also catches NaN
    if (!(delay >= 0.f)) delay = 0.f;
    // A live timer with the same target and key just takes the new interval. Its callback, repeat
    // count, delay and elapsed time stay as they were, and the new arguments for them are dropped.
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (auto& t : *list) {
            if (t.target == target && t.key == key && !t.removed) {
                t.interval = interval;
                return;
            }
        }
    }
    applyPausedFlag(target, paused);
    Timer timer{target, key, std::move(callback), interval, delay, repeat, 0, 0.0, false, false, _nextOrder++, currentFrame()};
    if (_updating) {
        _pendingTimers.push_back(std::move(timer));
    } else {
        _timers.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto match = [&](const Timer& t) { return t.target == target && t.key == key; };
    if (_updating) {
        for (auto& t : _timers)
            if (match(t)) t.removed = true;
    } else {
        _timers.erase(std::remove_if(_timers.begin(), _timers.end(), match), _timers.end());
    }
    _pendingTimers.erase(std::remove_if(_pendingTimers.begin(), _pendingTimers.end(), match), _pendingTimers.end());
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto& t : _timers)
        if (t.target == target && t.key == key && !t.removed) return true;
    for (const auto& t : _pendingTimers)
        if (t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    auto match = [target](const Timer& t) { return t.target == target; };
    if (_updating) {
        for (auto& t : _timers)
            if (match(t)) t.removed = true;
    } else {
        _timers.erase(std::remove_if(_timers.begin(), _timers.end(), match), _timers.end());
    }
    _pendingTimers.erase(std::remove_if(_pendingTimers.begin(), _pendingTimers.end(), match), _pendingTimers.end());
}

// Drops the pause marks as well, so a target paused before this call counts as not paused
// afterwards.
void Scheduler::unscheduleAll() {
    if (_updating) {
        for (auto& u : _updates) u.removed = true;
        for (auto& t : _timers) t.removed = true;
    } else {
        _updates.clear();
        _timers.clear();
    }
    _pendingUpdates.clear();
    _pendingTimers.clear();
    if (!_pausedTargets.empty()) {
        _pausedTargets.clear();
        ++_pauseVersion;
    }
}

// --- pause ----------------------------------------------------------------

void Scheduler::pauseTarget(void* target) {
    if (target) markPaused(target);
}

void Scheduler::resumeTarget(void* target) { unmarkPaused(target); }

// The version moves when the set really changes, so pausing a paused target costs no entry its
// cached answer.
void Scheduler::markPaused(const void* target) {
    if (_pausedTargets.insert(target).second) ++_pauseVersion;
}

void Scheduler::unmarkPaused(const void* target) {
    if (_pausedTargets.erase(target) > 0) ++_pauseVersion;
}

// Looks the target up in the set again only after some pause or resume since the last check. A
// callback that pauses another target thus takes effect later in the same pass.
bool Scheduler::isPausedNow(const void* target, PauseCache& cache) const {
    if (cache.version != _pauseVersion) {
        cache.paused = isTargetPaused(target);
        cache.version = _pauseVersion;
    }
    return cache.paused;
}

bool Scheduler::isTargetPaused(const void* target) const { return _pausedTargets.count(target) != 0; }

// --- main-thread queue ----------------------------------------------------

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    // An empty function would throw when called, so it is refused here.
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queued.push_back(std::move(fn));
}

// --- the pass -------------------------------------------------------------

void Scheduler::runTimer(Timer& t, float dt) {
    const bool forever = t.repeat == REPEAT_FOREVER;
    auto finishedAll = [&] { return !forever && t.timesExecuted > t.repeat; };
    t.elapsed += static_cast<double>(dt);
    bool firedThisPass = false;

    if (!t.firstFired) {
        // A positive delay replaces the interval for the first firing: delay 2 and interval 0.5
        // fire at 2, 2.5, 3. With neither, the timer fires on its first pass.
        double deadline = t.delay > 0.0 ? t.delay : t.interval;
        if (t.elapsed < deadline - TIME_EPSILON) return;
        float arg = deadline > 0.0 ? static_cast<float>(deadline) : static_cast<float>(t.elapsed);
        // The time past the deadline is carried over, so late frames don't make the timer drift.
        t.elapsed = deadline > 0.0 ? t.elapsed - deadline : 0.0;
        t.firstFired = true;
        ++t.timesExecuted;
        firedThisPass = true;
        t.callback(arg);
        // The callback may have unscheduled its own timer. The flag keeps the entry in place until
        // the sweep, so reading t is still valid here.
        if (t.removed) return;
        if (finishedAll()) {
            t.removed = true;
            return;
        }
    }
    // Catches up after a long frame: with interval 0.5, no delay and dt 1.2, the first firing
    // above leaves 0.7, one more here leaves 0.2, and the loop ends. The interval is read afresh
    // each round, so a callback that reschedules its key changes the remaining rounds.
    while (!t.removed) {
        if (t.interval <= 0.0) {
            // Every pass, once.
            if (firedThisPass) break;
            float arg = static_cast<float>(t.elapsed);
            t.elapsed = 0.0;
            ++t.timesExecuted;
            firedThisPass = true;
            t.callback(arg);
        } else {
            if (t.elapsed < t.interval - TIME_EPSILON) break;
            t.elapsed -= t.interval;
            ++t.timesExecuted;
            firedThisPass = true;
            t.callback(static_cast<float>(t.interval));
        }
        if (!t.removed && finishedAll()) t.removed = true;
    }
}

void Scheduler::update(float dt) {
    if (_updating) {
        log("Scheduler::update: called from inside an update; ignored");
        return;
    }
    // Negative and NaN steps become 0, which keeps them out of the timers' elapsed sums.
    if (!(dt >= 0.f)) dt = 0.f;
    _updating = true;
    // Advanced before the frame is read, so an entry stamped in pass 4 is skipped in pass 4 and
    // eligible in pass 5.
    ++_pass;
    const uint64_t frame = currentFrame();

    // Indexes, not iterators: callbacks may append to the pending lists only,
    // so the running lists keep their storage for the whole pass.
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& u = _updates[i];
        if (u.removed || u.frame >= frame || isPausedNow(u.target, u.pause)) continue;
        u.callback(dt);
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer& t = _timers[i];
        if (t.removed || t.frame >= frame || isPausedNow(t.target, t.pause)) continue;
        runTimer(t, dt);
    }

    // From here on the lists may be changed directly, so the queued functions below schedule and
    // unschedule without the pending lists.
    _updating = false;
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const UpdateEntry& u) { return u.removed; }),
                   _updates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.removed; }),
                  _timers.end());
    std::vector<UpdateEntry> pendingUpdates;
    pendingUpdates.swap(_pendingUpdates);
    // Pending updates go in by priority, while timers are appended and so keep the order they were
    // scheduled in.
    for (auto& u : pendingUpdates) insertUpdate(std::move(u));
    for (auto& t : _pendingTimers) _timers.push_back(std::move(t));
    _pendingTimers.clear();

    // Functions queued by other threads (or by callbacks above) run last.
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Taken out under the lock but run without it, so a queued function may queue another
        // without deadlock; that one waits for the next update.
        queued.swap(_queued);
    }
    for (auto& fn : queued) fn();
}

}  // namespace eng
