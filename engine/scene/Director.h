#pragma once
// Runs the frames. One frame (step) is, in this order:
//   1. deliver queued input (touches, keys) to the event dispatcher;
//   2. step the actions with dt * time scale;
//   3. run the scheduler (per-frame updates, timers, main-thread functions)
//      with dt * time scale;
//   4. apply a pending scene change;
//   5. visit the running scene and render (or count, with the null renderer);
//   6. drain the autorelease pool.
// While paused, steps 2 and 3 get dt 0 (nothing moves); input and drawing go on.
// While a transition runs (Transition.h), touches that begin and keys are
// dropped; touches that began before it still get their moves and end.
#include <cstdint>
#include <functional>
#include <set>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/event/Event.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);  // retained
    GLView* getOpenGLView() const { return _view; }
    // Design-resolution size, and the frame size in pixels.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    // The frame loop: stopAnimation stops it (mainLoop does nothing), start
    // restarts it. pause freezes game time (actions and updates).
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return _animating; }
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // First scene. Its onEnter and onEnterTransitionDidFinish run in the
    // next step.
    void runWithScene(Scene* scene);
    // Replaces the running scene in the next step; the old one exits and is
    // cleaned up (its actions and timers stop). A transition scene (see
    // Transition.h) wraps the new scene to animate the change.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    // Ends the program's use of the director: exits the running scene and
    // releases it; the next step does nothing. Called during a step, it takes
    // effect at the end of that step (after drawing).
    void end();
    bool isEnded() const { return _ended; }
    // Drops every scene, listener, action and timer, queued input, the
    // renderer, pause, time scale and counters, and drains the autorelease
    // pool: tests call it between cases. Refused (logged) during a step.
    void reset();

    // One frame of dt seconds (see above).
    void step(float dt);
    // For the desktop loop: accumulates real time into fixed frames of the
    // animation interval and steps each. Answers the number of frames run.
    // At most MAX_FRAMES_PER_LOOP frames per call; a longer backlog (the
    // process was suspended) is dropped rather than replayed at once.
    int mainLoop(double elapsedRealSeconds);
    static constexpr int MAX_FRAMES_PER_LOOP = 8;
    // Frames started: incremented first thing in step, so during step N and
    // until step N+1 starts it reads N.
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Game time seconds since start (sum of scaled dt).
    double getTotalTime() const { return _totalTime; }

    // Input, queued and delivered at the start of the next step. Locations
    // are in design units. Frame thread only.
    void queueTouchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void queueTouchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void queueTouchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void queueTouchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);
    void queueKey(KeyCode code, bool pressed);

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Not owned; nullptr uses the built-in null renderer.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;

private:
    Director();
    ~Director();
    void deliverInput();
    void setNextScene();
    // Makes `next` (one reference handed over) the running scene.
    void applyScene(Scene* next);
    // Exits, cleans up and releases the running and the pending scene.
    void dropScenes();
    void doEnd();

    GLView* _view = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
    std::unique_ptr<Renderer> _nullRenderer;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    double _animationInterval = 1.0 / 60.0;
    double _accumulator = 0.0;
    double _totalTime = 0.0;
    uint64_t _totalFrames = 0;
    bool _animating = true;
    bool _paused = false;
    bool _displayStats = false;
    bool _ended = false;
    bool _inStep = false;
    bool _endPending = false;
    struct QueuedInput;
    std::vector<QueuedInput>* _input = nullptr;
    // Touches that began during a transition: their moves and end are
    // dropped too.
    std::set<int> _blockedTouches;
};

}  // namespace eng
