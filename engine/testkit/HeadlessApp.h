#pragma once
// A headless application for tests: a manual wall clock, a headless view of
// a given frame size and design resolution (no-border policy), the null
// renderer, a freshly reset director and the particle seeds from the first.
// Frames run only when asked.
//
// Input goes through the director's queue, so it reaches the listeners in
// the input phase of a frame, as on a device; the touch and key helpers
// queue and then run one frame.
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/event/Event.h"
#include "engine/render/Renderer.h"

namespace eng {
class GLView;
class Node;
class Scene;
}  // namespace eng

namespace eng::testkit {

class HeadlessApp {
public:
    static constexpr int64_t DEFAULT_START_MILLIS = 1700000000000;  // a fixed, ordinary date

    explicit HeadlessApp(const Size& frameSize = Size(1024.f, 614.f), const Size& designSize = Size(1024.f, 614.f),
                         int64_t startMillis = DEFAULT_START_MILLIS);
    // Resets the director (scenes, actions, timers, listeners go) and puts
    // the real clock back.
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Runs `frames` frames of dt seconds; the manual clock advances by dt for
    // each (kept exact over many frames). While the director's animation is
    // stopped the clock still advances but no frame runs, as on a device in
    // the background; after Director::end nothing runs either. Answers the
    // number of frames run.
    int step(int frames = 1, float dt = 1.f / 60.f);
    // Frames of 1/60 s covering `seconds` (rounded up).
    int stepSeconds(float seconds);

    // runWithScene (or replaceScene when a scene runs) and one frame, so that
    // the scene has entered when this returns.
    void runScene(Scene* scene);

    // Locations in design units, origin bottom-left. Each queues the touch
    // and runs one frame.
    void touchDown(int id, const Vec2& location);
    void touchMove(int id, const Vec2& location);
    void touchUp(int id, const Vec2& location);
    void touchCancel(int id, const Vec2& location);
    // Down and up at one place, a frame each.
    void tap(const Vec2& location, int id = 0);
    // Each queues the key and runs one frame.
    void keyPress(KeyCode code);
    void keyRelease(KeyCode code);

    // Depth first, a node before its children, children in drawing order,
    // from `root` (itself included) or else the running scene (both scenes of
    // a running transition, the new one first). nullptr when none matches.
    Node* findByTag(int tag, Node* root = nullptr) const;
    Node* findByName(const std::string& name, Node* root = nullptr) const;
    template <class T>
    T* findByNameAs(const std::string& name, Node* root = nullptr) const {
        return dynamic_cast<T*>(findByName(name, root));
    }

    GLView* view() const { return _view; }
    NullRenderer& renderer() { return _renderer; }
    // Milliseconds of the manual clock since the app started.
    int64_t elapsedMillis() const;

private:
    GLView* _view = nullptr;
    NullRenderer _renderer;
    int64_t _startMillis;
    double _clockMillis = 0.0;  // exact sum of frame times, in ms
};

}  // namespace eng::testkit
