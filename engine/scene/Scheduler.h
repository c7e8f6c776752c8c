#pragma once
// Per-frame updates and timed callbacks, with pause/resume per target and a
// global time scale.
//
// Ordering within Scheduler::update(dt): per-frame updates in ascending
// priority (equal priority: order of scheduling), then timers in order of
// scheduling, then functions queued for the main thread. Targets removed
// during an update do not run again, not even later in the same frame.
//
// Start rule shared with actions: an update or timer scheduled before frame
// N starts (between frames) first runs, and first counts time, in frame N;
// one scheduled during frame N (input, actions, updates, timers, scene
// change) in frame N+1. The director's scheduler counts the director's
// frames (Director::getTotalFrames); any other scheduler counts its own
// update() calls.
//
// Time rule shared with actions: elapsed time is accumulated in double and a
// deadline counts as reached when elapsed >= deadline - TIME_EPSILON, so that
// sums of frame times that round just below a value still hit it.
#include <climits>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
constexpr double TIME_EPSILON = 1e-6;

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    // dt is the frame time already multiplied by the time scale (the
    // director applies it).
    void update(float dt);

    // Global time scale, applied by the director to actions and updates.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // One per-frame update per target; scheduling again replaces it.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);
    bool hasUpdate(const void* target) const;

    // A timer per (target, key); scheduling the same key again changes its
    // interval and keeps it running. repeat: extra firings after the first,
    // REPEAT_FOREVER for no end. delay: before the first firing.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    // Every update and timer; paused marks are forgotten too.
    void unscheduleAll();

    // A target's pause covers its update and all its timers, including ones
    // scheduled later. The paused argument of scheduleUpdate/schedule only
    // sets the state of a target that has no entry and no pause mark yet.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Queues a function to run on the frame thread during the next update.
    // Safe to call from any thread.
    void performFunctionInMainThread(std::function<void()> fn);

private:
    struct PauseCache {
        uint64_t version = 0;  // _pauseVersion when last looked up; 0: never
        bool paused = false;
    };
    struct UpdateEntry {
        void* target;
        int priority;
        uint64_t order;
        uint64_t frame;  // when scheduled
        bool removed;
        Callback callback;
        PauseCache pause = {};
    };
    struct Timer {
        void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned timesExecuted;
        double elapsed;
        bool removed;
        bool firstFired;
        uint64_t order;
        uint64_t frame;  // when scheduled
        PauseCache pause = {};
    };
    // Whether the target is paused, looked up again only once the paused
    // marks changed since the entry last asked: a frame's pass reads a flag
    // per entry, not the set.
    bool isPausedNow(const void* target, PauseCache& cache) const;
    // Every change of the paused marks goes through these.
    void markPaused(const void* target);
    void unmarkPaused(const void* target);
    bool hasEntries(const void* target) const;
    void applyPausedFlag(void* target, bool paused);
    void runTimer(Timer& timer, float dt);
    void insertUpdate(UpdateEntry entry);
    uint64_t currentFrame() const;

    // Both kept in running order. While an update pass runs they only get
    // marked; additions wait in the pending lists until the pass ends.
    std::vector<UpdateEntry> _updates;
    std::vector<Timer> _timers;
    std::vector<UpdateEntry> _pendingUpdates;
    std::vector<Timer> _pendingTimers;
    std::set<const void*> _pausedTargets;  // looked up only, never iterated
    uint64_t _pauseVersion = 1;            // grows with every change of _pausedTargets
    uint64_t _nextOrder = 0;
    uint64_t _pass = 0;  // update() calls
    bool _updating = false;
    float _timeScale = 1.f;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queued;
};

}  // namespace eng
