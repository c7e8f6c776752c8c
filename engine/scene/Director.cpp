/*
 * Drives the game: mainLoop cuts real time into fixed steps, and each step delivers queued input,
 * advances actions and the scheduler, changes the scene, draws and empties the autorelease pool.
 * Scene requests are only recorded, and take effect at one point of the next or current step,
 * after the callbacks of that step's updates have returned. end() called during a step waits for
 * the step's end as well. The director holds a reference to the running scene and another to the
 * pending one. Once ended, it does nothing more until reset.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace eng {

// One event waiting for the next step. Touch kinds fill touches with pairs of id and location; KEY
// uses key and pressed instead.
struct Director::QueuedInput {
    enum class Kind { BEGAN, MOVED, ENDED, CANCELLED, KEY };
    Kind kind;
    std::vector<std::pair<int, Vec2>> touches;
    KeyCode key = KeyCode::KEY_NONE;
    bool pressed = false;
};

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach
    // the scheduler, action manager and dispatcher.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _nullRenderer(std::make_unique<NullRenderer>()),
      _input(new std::vector<QueuedInput>()) {}

Director::~Director() {
    // Scenes go while the scheduler, action manager and dispatcher are still held, because nodes
    // being released reach for them.
    dropScenes();
    if (_view) _view->release();
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
    delete _input;
}

// --- view -----------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    // The new view is retained before the old one is released, so it survives even if the old view
    // held the last reference to it.
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }

Size Director::getWinSizeInPixels() const { return _view ? _view->getFrameSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::setAnimationInterval(double seconds) {
    // The negated comparison also catches NaN, for which every ordering test is false. A zero
    // interval would keep the loop in mainLoop from using up its time.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        log("Director::setAnimationInterval: %g is not a positive time; ignored", seconds);
        return;
    }
    _animationInterval = seconds;
}

// The pointer is not retained: the caller keeps the renderer alive while it is set. nullptr brings
// back the null renderer.
void Director::setRenderer(Renderer* renderer) { _renderer = renderer; }

Renderer* Director::getRenderer() const { return _renderer ? _renderer : _nullRenderer.get(); }

// --- loop -----------------------------------------------------------------

void Director::startAnimation() {
    // Time spent stopped is not owed as frames.
    _accumulator = 0.0;
    _animating = true;
}

// Called from inside a step, this lets the step finish; mainLoop then runs no further one.
void Director::stopAnimation() { _animating = false; }

// Pausing only stops game time. Steps still deliver input, change scenes and draw, with a time of
// zero for actions and scheduler.
void Director::pause() { _paused = true; }

void Director::resume() { _paused = false; }

// Runs as many fixed steps as the collected time pays for and keeps the rest. With an interval of
// 1/60 s, a call with 0.04 s makes two steps, if the cap allows them, and carries about 0.0067 s
// over to the next call.
int Director::mainLoop(double elapsedRealSeconds) {
    if (!_animating || _ended) return 0;
    if (!(elapsedRealSeconds > 0.0) || !std::isfinite(elapsedRealSeconds)) return 0;
    _accumulator += elapsedRealSeconds;
    int frames = 0;
    // The small tolerance counts a frame whose time falls just short through rounding. Both flags
    // are tested again because a step may stop or end the director.
    while (_animating && !_ended && _accumulator >= _animationInterval - TIME_EPSILON) {
        _accumulator -= _animationInterval;
        step(static_cast<float>(_animationInterval));
        if (++frames >= MAX_FRAMES_PER_LOOP) {
            // At the cap the backlog is thrown away, so a long stall slows the game down instead
            // of causing a burst of catch-up steps in later calls.
            _accumulator = 0.0;
            break;
        }
    }
    return frames;
}

void Director::step(float dt) {
    if (_ended) return;
    // A callback that calls step or mainLoop would otherwise run actions and scheduler again in
    // the middle of their own update.
    if (_inStep) {
        log("Director::step: called from inside a step; ignored");
        return;
    }
    // A bad time does not cancel the frame: input, scene change and drawing still take place with
    // zero time.
    if (!(dt >= 0.f) || !std::isfinite(dt)) dt = 0.f;
    _inStep = true;
    ++_totalFrames;

    // 1. input
    deliverInput();

    // 2, 3. actions, then the scheduler, on game time
    float scale = _scheduler->getTimeScale();
    if (!(scale >= 0.f) || !std::isfinite(scale)) scale = 0.f;
    // Read after the input has been delivered, so a pause from a touch handler already holds for
    // this frame. A dt of 0.02 at scale 0.5 gives 0.01 of game time.
    float gameDt = _paused ? 0.f : dt * scale;
    _totalTime += static_cast<double>(gameDt);
    _actionManager->update(gameDt);
    _scheduler->update(gameDt);

    // 4. scene change
    if (_nextScene && !_endPending) setNextScene();

    // 5. drawing
    Renderer* renderer = getRenderer();
    renderer->beginFrame();
    // The scene change comes before this, so a new scene is drawn in the same step in which it
    // enters.
    if (_runningScene) _runningScene->visit(renderer, AffineTransform::IDENTITY);
    renderer->endFrame();
    if (_view) _view->swapBuffers();

    _inStep = false;
    // The end asked for during the step happens now that input, updates and drawing are through
    // with the scenes.
    if (_endPending) {
        _endPending = false;
        doEnd();
    }

    // 6. autorelease pool
    AutoreleasePool::getInstance()->clear();
}

// --- scenes ---------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene given");
        return;
    }
    // A scene that is still waiting to enter counts as running here.
    if (_runningScene || _nextScene) {
        log("Director::runWithScene: a scene already runs; use replaceScene");
        return;
    }
    if (_ended) {
        log("Director::runWithScene: the director has ended");
        return;
    }
    scene->retain();
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene given");
        return;
    }
    if (_ended) {
        log("Director::replaceScene: the director has ended");
        return;
    }
    // Asking for the running scene is allowed while another one is pending: it takes that one's
    // place, and setNextScene then finds nothing to change, so the request is in effect called
    // off.
    if (scene == _runningScene && !_nextScene) {
        log("Director::replaceScene: the scene is already running");
        return;
    }
    // The last request of a frame wins; an earlier pending scene is dropped
    // without ever having entered.
    scene->retain();
    // Released only after the retain above, so asking twice for the same scene does not destroy
    // it.
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    // Cleared before the change, so a replaceScene made from an enter or exit callback is kept as
    // a fresh request for the next step.
    _nextScene = nullptr;
    if (next == _runningScene) {
        // The running scene has its own reference; only the one held by the request is given back.
        next->release();
        return;
    }
    applyScene(next);
}

void Director::applyScene(Scene* next) {
    // applyScene takes over the reference to next. For a transition from A to B that is
    // interrupted by C, B first becomes the running scene without entering a second time, then B
    // exits and C enters.
    auto* runningTransition = dynamic_cast<TransitionScene*>(_runningScene);
    if (runningTransition && next == runningTransition->getInScene()) {
        // Normally the transition asking for its own end; asked early, it ends
        // here.
        runningTransition->complete();
    } else if (runningTransition) {
        // A new change while a transition is still on: the transition ends at
        // once so that its in scene is what the new change replaces.
        runningTransition->complete();
        Scene* in = runningTransition->getInScene();
        // The nested call takes over a reference of its own, and the transition's may go when the
        // transition is released.
        in->retain();
        applyScene(in);
        if (next == _runningScene) {
            next->release();
            return;
        }
        // The nested call has released the transition, so the pointer must not be used again, and
        // the test below must let the new scene enter.
        runningTransition = nullptr;
    }

    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    if (nextTransition) {
        // The transition itself shows and then exits the replaced scene.
        nextTransition->setOutScene(_runningScene);
    } else if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
    }
    // The in scene of a finished transition entered when the transition
    // started.
    bool enter = !(runningTransition && next == runningTransition->getInScene());
    Scene* old = _runningScene;
    // The new scene is in place before the old one is released, so code run by the old one's
    // destruction already finds its successor.
    _runningScene = next;
    if (old) old->release();
    // The enter callbacks come last, when _runningScene already names the scene being entered.
    if (enter) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::dropScenes() {
    // Exit callbacks may ask for yet another scene, so each pass first drops what is pending. If
    // onExit requests B, the second pass releases B without entering it and stops. The bound keeps
    // scenes that go on asking from holding the loop forever; the check after the loop drops a
    // last leftover.
    for (int guard = 0; guard < 4; ++guard) {
        if (_nextScene) {
            Scene* next = _nextScene;
            // The member is cleared before the release, so a request made during the scene's
            // destruction is not overwritten.
            _nextScene = nullptr;
            next->release();
        }
        if (!_runningScene) break;
        Scene* running = _runningScene;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        _runningScene = nullptr;
        running->release();
    }
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
}

void Director::doEnd() {
    dropScenes();
    _input->clear();
    _blockedTouches.clear();
    _eventDispatcher->clearTouchState();
    // From here on mainLoop, step, scene requests and queued input are all turned away until
    // reset.
    _ended = true;
}

void Director::end() {
    if (_inStep) {
        // Scenes must not vanish under the callback that is running, so step carries the end out
        // after drawing.
        _endPending = true;
        return;
    }
    doEnd();
}

void Director::reset() {
    if (_inStep) {
        log("Director::reset: called from inside a step; ignored");
        return;
    }
    // The scenes leave first, so actions, timers and listeners added by their exit callbacks are
    // removed by the calls that follow. The view and the service objects themselves are kept.
    dropScenes();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->clearTouchState();
    _eventDispatcher->setEnabled(true);
    _scheduler->setTimeScale(1.f);
    _input->clear();
    _blockedTouches.clear();
    _renderer = nullptr;
    _animationInterval = 1.0 / 60.0;
    _accumulator = 0.0;
    _totalTime = 0.0;
    _totalFrames = 0;
    _animating = true;
    _paused = false;
    _displayStats = false;
    _ended = false;
    _endPending = false;
    // Last, so objects autoreleased during the teardown are let go now and not at the end of the
    // next step.
    AutoreleasePool::getInstance()->clear();
}

// --- input ----------------------------------------------------------------

void Director::queueTouchesBegan(const std::vector<std::pair<int, Vec2>>& touches) {
    // The touches are copied and wait for the next step. Empty lists and input after the end are
    // dropped.
    if (!_ended && !touches.empty()) _input->push_back({QueuedInput::Kind::BEGAN, touches});
}

void Director::queueTouchesMoved(const std::vector<std::pair<int, Vec2>>& touches) {
    if (!_ended && !touches.empty()) _input->push_back({QueuedInput::Kind::MOVED, touches});
}

void Director::queueTouchesEnded(const std::vector<std::pair<int, Vec2>>& touches) {
    if (!_ended && !touches.empty()) _input->push_back({QueuedInput::Kind::ENDED, touches});
}

void Director::queueTouchesCancelled(const std::vector<std::pair<int, Vec2>>& touches) {
    if (!_ended && !touches.empty()) _input->push_back({QueuedInput::Kind::CANCELLED, touches});
}

void Director::queueKey(KeyCode code, bool pressed) {
    if (!_ended) _input->push_back({QueuedInput::Kind::KEY, {}, code, pressed});
}

void Director::deliverInput() {
    std::vector<QueuedInput> items;
    // The queue is emptied by a swap, so input queued by a handler waits for the next step and
    // cannot disturb the loop over items.
    items.swap(*_input);
    for (const QueuedInput& item : items) {
        auto* transition = dynamic_cast<TransitionScene*>(_runningScene);
        const bool blocked = transition && !transition->isDone();
        if (item.kind == QueuedInput::Kind::KEY) {
            // Keys during an unfinished transition are discarded, not held back until it is done.
            if (blocked) continue;
            EventKeyboard event(item.key, item.pressed);
            _eventDispatcher->dispatchEvent(&event);
            continue;
        }
        // The dispatcher keeps the touches that are down (start and previous
        // locations) and builds the touch events.
        std::vector<std::pair<int, Vec2>> pass;
        for (const auto& touch : item.touches) {
            if (item.kind == QueuedInput::Kind::BEGAN) {
                // A new touch may reuse an id, so an old block on it is lifted before the current
                // state decides.
                _blockedTouches.erase(touch.first);
                if (blocked) {
                    _blockedTouches.insert(touch.first);
                    continue;
                }
            } else if (_blockedTouches.count(touch.first)) {
                // A touch that began while blocked stays withheld to its end, even if the
                // transition finishes meanwhile, so no handler sees a move or end without its
                // beginning. The mark goes when the touch ends or is cancelled. A touch that began
                // before the transition is not marked and still passes.
                if (item.kind != QueuedInput::Kind::MOVED) _blockedTouches.erase(touch.first);
                continue;
            }
            pass.push_back(touch);
        }
        if (pass.empty()) continue;
        EventTouch::EventCode code = EventTouch::EventCode::BEGAN;
        switch (item.kind) {
            case QueuedInput::Kind::BEGAN: code = EventTouch::EventCode::BEGAN; break;
            case QueuedInput::Kind::MOVED: code = EventTouch::EventCode::MOVED; break;
            case QueuedInput::Kind::ENDED: code = EventTouch::EventCode::ENDED; break;
            case QueuedInput::Kind::CANCELLED: code = EventTouch::EventCode::CANCELLED; break;
            // Keys have left the loop body above; this case only completes the switch.
            case QueuedInput::Kind::KEY: break;
        }
        // The touches of one item that passed go out in a single call, so those reported together
        // stay together.
        _eventDispatcher->dispatchTouches(code, pass);
    }
}

}  // namespace eng
