/*
 * Runs a scene change as a scene of its own, holding a reference on both the scene that leaves and
 * the one that arrives. onEnter() enters the in scene and starts the updates; update() turns
 * elapsed time into a progress from 0 to 1 and hands it to place(), the only step the slide
 * subclasses change. At the end finish() sets _done and passes the in scene to the director. The
 * closing hooks wait for onExit(), which reads _done to tell a completed change from a dropped
 * one.
 */
#include "engine/scene/Transition.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace eng {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    TransitionScene* t = new TransitionScene();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

// All refusals come before the first retain, so after a failed init both scene pointers are still
// null and the destructor has nothing to release.
bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no scene to show");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(scene)) {
        log("TransitionScene: a transition cannot show another transition");
        return false;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    if (scene == running) {
        log("TransitionScene: the scene to show is already running");
        return false;
    }
    if (!Scene::init()) return false;
    // Zero, negative and NaN durations all become 0, which update() treats as finished on its
    // first call.
    _duration = duration > 0.f ? duration : 0.f;
    _inScene = scene;
    _inScene->retain();
    setOutScene(running);
    return true;
}

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

void TransitionScene::setOutScene(Scene* scene) {
    if (scene && scene == _inScene) {
        log("TransitionScene: the out scene cannot be the in scene");
        return;
    }
    // Retained before the old one is released, so setting the same scene again cannot drop its
    // last reference in between.
    if (scene) scene->retain();
    if (_outScene) _outScene->release();
    _outScene = scene;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    // Puts both scenes at their starting places before any update has run.
    place(0.f);
    scheduleUpdate();
}

void TransitionScene::onEnterTransitionDidFinish() {
    // The transition's own hook; the in scene gets its one when the
    // transition ends.
    Scene::onEnterTransitionDidFinish();
}

void TransitionScene::update(float dt) {
    if (_done) return;
    _elapsed += static_cast<double>(dt);
    float t = 1.f;
    // With a duration of 0.5, an elapsed 0.25 gives t = 0.5, while 0.4999995 is within
    // TIME_EPSILON of the end and keeps t = 1. A zero duration skips the division.
    if (_duration > 0.f && _elapsed < static_cast<double>(_duration) - TIME_EPSILON)
        t = static_cast<float>(_elapsed / static_cast<double>(_duration));
    place(t);
    if (t >= 1.f) finish();
}

void TransitionScene::complete() {
    if (_done) return;
    // Set first, so that later calls to update(), finish() or complete() return at once. After a
    // direct complete(), finish() therefore no longer asks the director.
    _done = true;
    unscheduleUpdate();
    place(1.f);
    // The out scene leaves the screen; put it back where a scene belongs in
    // case it is shown again later.
    _inScene->setPosition(Vec2::ZERO);
    if (_outScene) _outScene->setPosition(Vec2::ZERO);
}

void TransitionScene::finish() {
    if (_done) return;
    complete();
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The flag gives the out scene its exit and cleanup once, and also keeps visit() and
    // appendInDrawingOrder() from using it afterwards.
    if (_outScene && !_outFinished) {
        _outFinished = true;
        _outScene->onExit();
        _outScene->cleanup();
    }
    if (_done) {
        _inScene->onEnterTransitionDidFinish();
    } else if (!_inExited) {
        // Dropped before its end (director ended or reset): the in scene
        // entered, so it leaves as well.
        _inExited = true;
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Only a dropped in scene is cleaned up. After a completed change it goes on running, and its
    // actions and timers must survive the transition's own cleanup.
    if (_inExited) _inScene->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The in scene is drawn on top.
    if (_outScene && !_outFinished) _outScene->visit(renderer, world);
    _inScene->visit(renderer, world);
}

void TransitionScene::appendInDrawingOrder(std::vector<Node*>& out) {
    out.push_back(this);
    if (_outScene && !_outFinished) _outScene->appendInDrawingOrder(out);
    _inScene->appendInDrawingOrder(out);
}

void TransitionScene::place(float) {}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    TransitionSlideInR* t = new TransitionSlideInR();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

void TransitionSlideInR::place(float t) {
    float w = Director::getInstance()->getWinSize().width;
    // The scenes stay exactly one width apart, so their edges touch all the way. With w = 800 and
    // t = 0.25 the in scene is at 600 and the out scene at -200.
    _inScene->setPosition(Vec2(w * (1.f - t), 0.f));
    if (_outScene) _outScene->setPosition(Vec2(-w * t, 0.f));
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    TransitionSlideInL* t = new TransitionSlideInL();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

void TransitionSlideInL::place(float t) {
    float w = Director::getInstance()->getWinSize().width;
    // Mirror of the slide from the right: with w = 800 and t = 0.25 the in scene is at -600 and
    // the out scene at 200.
    _inScene->setPosition(Vec2(-w * (1.f - t), 0.f));
    if (_outScene) _outScene->setPosition(Vec2(w * t, 0.f));
}

}  // namespace eng
