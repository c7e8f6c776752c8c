/*
 * Runs the engine's director frame by frame on a manual clock, so that time passes only when a
 * test asks for it. The constructor takes over state shared by the whole process (the clock, the
 * particle seeds, the director with its view and renderer) and the destructor hands the clock and
 * director back, so the lifetimes of two apps must not overlap. The scene, touch and key helpers
 * each hand something to the director and then call step, which moves the clock before it runs a
 * frame. The lookups walk the node tree and change nothing.
 */
#include "engine/testkit/HeadlessApp.h"

#include <cmath>
#include <functional>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace eng::testkit {

HeadlessApp::HeadlessApp(const Size& frameSize, const Size& designSize, int64_t startMillis)
    : _startMillis(startMillis) {
    Clock::setManual(startMillis);
    // Particle systems draw their seeds by order of creation: each app starts
    // from the first, so that a test draws the same whatever ran before it.
    ParticleSystem::resetSeeds();
    Director* director = Director::getInstance();
    director->reset();
    _view = GLView::create("headless", frameSize);
    // Only the frame size falls back; the design size is used as it was passed.
    if (!_view) {
        log("HeadlessApp: bad frame size; using 1024x614");
        _view = GLView::create("headless", Size(1024.f, 614.f));
    }
    // This reference lasts as long as the app; the destructor gives it up after taking the view
    // off the director.
    _view->retain();
    _view->setDesignResolutionSize(designSize.width, designSize.height, ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(_view);
    director->setRenderer(&_renderer);
}

HeadlessApp::~HeadlessApp() {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(nullptr);
    _view->release();
    Clock::setReal();
}

int HeadlessApp::step(int frames, float dt) {
    Director* director = Director::getInstance();
    int run = 0;
    for (int i = 0; i < frames; ++i) {
        // The clock takes whole milliseconds, so each frame advances it by the difference of two
        // floored running sums. At 1/60 s the sums 16.67, 33.33 and 50.00 give steps of 16, 17 and
        // 17; flooring each frame alone would give 48 instead of 50.
        double before = std::floor(_clockMillis);
        _clockMillis += static_cast<double>(dt) * 1000.0;
        Clock::advanceMillis(static_cast<int64_t>(std::floor(_clockMillis) - before));
        // Tested for each frame, since a frame may itself stop the animation or end the director.
        if (!director->isAnimating() || director->isEnded()) continue;
        director->step(dt);
        ++run;
    }
    return run;
}

int HeadlessApp::stepSeconds(float seconds) {
    // The small tolerance absorbs float error: 0.1f * 60 is slightly above 6 and would otherwise
    // round up to 7 frames.
    int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-6));
    return step(frames > 0 ? frames : 0);
}

// Reads the shared clock, not _clockMillis, so an advance made directly through Clock counts too.
int64_t HeadlessApp::elapsedMillis() const { return Clock::nowMillis() - _startMillis; }

void HeadlessApp::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    step(1);
}

void HeadlessApp::touchDown(int id, const Vec2& location) {
    Director::getInstance()->queueTouchesBegan({{id, location}});
    step(1);
}

void HeadlessApp::touchMove(int id, const Vec2& location) {
    Director::getInstance()->queueTouchesMoved({{id, location}});
    step(1);
}

void HeadlessApp::touchUp(int id, const Vec2& location) {
    Director::getInstance()->queueTouchesEnded({{id, location}});
    step(1);
}

void HeadlessApp::touchCancel(int id, const Vec2& location) {
    Director::getInstance()->queueTouchesCancelled({{id, location}});
    step(1);
}

void HeadlessApp::tap(const Vec2& location, int id) {
    touchDown(id, location);
    touchUp(id, location);
}

void HeadlessApp::keyPress(KeyCode code) {
    Director::getInstance()->queueKey(code, true);
    step(1);
}

void HeadlessApp::keyRelease(KeyCode code) {
    Director::getInstance()->queueKey(code, false);
    step(1);
}

namespace {
// A null node simply matches nothing, so callers need not check for a missing scene.
Node* findFirst(Node* node, const std::function<bool(Node*)>& match) {
    if (!node) return nullptr;
    if (match(node)) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findFirst(child, match)) return found;
    return nullptr;
}

Node* findFromRunning(Node* root, const std::function<bool(Node*)>& match) {
    if (root) return findFirst(root, match);
    Scene* running = Director::getInstance()->getRunningScene();
    // During a transition the two scenes are searched directly, and the transition node itself is
    // not tested. A root given by the caller skips this and is walked as a plain tree.
    if (auto* t = dynamic_cast<TransitionScene*>(running)) {
        if (Node* found = findFirst(t->getInScene(), match)) return found;
        return findFirst(t->getOutScene(), match);
    }
    return findFirst(running, match);
}
}  // namespace

Node* HeadlessApp::findByTag(int tag, Node* root) const {
    return findFromRunning(root, [tag](Node* n) { return n->getTag() == tag; });
}

Node* HeadlessApp::findByName(const std::string& name, Node* root) const {
    return findFromRunning(root, [&name](Node* n) { return n->getName() == name; });
}

}  // namespace eng::testkit
