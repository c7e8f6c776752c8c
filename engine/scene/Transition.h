#pragma once
// Animated scene changes. Give the transition to Director::replaceScene; it
// shows the scene being replaced (the out scene) and the new one (the in
// scene) until its time is up, then the director makes the in scene the
// running one.
//
// Hook order: when the transition starts, the out scene's
// onExitTransitionDidStart, then the in scene's onEnter; when it ends, the out
// scene's onExit and cleanup (its actions and timers stop), then the in
// scene's onEnterTransitionDidFinish. Touches and keys that start during the
// transition are dropped by the director. The transition's clock is game
// time (the director's pause and time scale apply).
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    // No animation: both scenes stay where they are and the in scene is shown
    // on top for `duration` seconds.
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return _inScene; }
    // The scene being replaced: the running scene when the transition starts
    // (the director sets it; nullptr when nothing was running).
    Scene* getOutScene() const { return _outScene; }
    void setOutScene(Scene* scene);
    float getDuration() const { return _duration; }
    bool isDone() const { return _done; }

    // Ends the transition now: both scenes take their final places and the
    // director is asked to run the in scene.
    void finish();
    // Places the scenes as at the end without asking the director (which
    // uses it to cut a transition short).
    void complete();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void appendInDrawingOrder(std::vector<Node*>& out) override;

protected:
    TransitionScene() = default;
    // Places the scenes for progress t in [0, 1].
    virtual void place(float t);

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.f;
    double _elapsed = 0.0;
    bool _done = false;
    bool _outFinished = false;
    bool _inExited = false;
};

// The in scene enters from the right edge and pushes the out scene off to
// the left.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    TransitionSlideInR() = default;
    void place(float t) override;
};

// The in scene enters from the left edge and pushes the out scene off to
// the right.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);

protected:
    TransitionSlideInL() = default;
    void place(float t) override;
};

}  // namespace eng
