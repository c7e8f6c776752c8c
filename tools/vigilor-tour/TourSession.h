#pragma once
// The whole game, headless, as a player meets it: a throw-away writable
// folder, our stand-in server on 127.0.0.1 with the game's addresses pointed
// at it, the headless app with its manual clock, the native start and the
// launch sequence to the cover screen's buttons. Input goes through the
// director's queue to the real touch dispatcher. Frames are drawn by the
// GL renderer off-screen only when a picture is taken (when a surfaceless
// EGL context can be had); the walk itself runs on the null renderer.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Layer;
class Node;
class Scene;
namespace testkit {
class HeadlessApp;
class TempDir;
}  // namespace testkit
}  // namespace eng
namespace standin {
class StandinServer;
}
class PopupNode;
class TutorialDialog;

namespace tour {

// The game's design size, which is also the window the walk plays in.
constexpr float WIDTH = 1024.f, HEIGHT = 614.f;

class Session {
public:
    // draw: try for an off-screen GL context (canDraw() says whether one came).
    explicit Session(bool draw);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The native start, the launch sequence, and frames until the cover
    // screen shows its buttons (the server's replies in between). False with
    // the reason in `error`.
    bool launch(std::string& error);

    // One frame of 1/60 s, then the completion of a rewarded video asked for.
    void step();
    // Frames of 1/60 s; network replies are delivered in them as on a device.
    void frames(int n);
    // Frames until `done` holds, at most `seconds` of game time; onNetwork:
    // each frame also lets a little real time pass, for replies to come.
    bool waitFor(const std::function<bool()>& done, float seconds, bool onNetwork = false);

    // Input through the dispatcher (each runs one frame per touch phase).
    void tap(const eng::Vec2& at);
    void tapNode(eng::Node* node);  // its centre; nullptr taps nothing
    void drag(const eng::Vec2& from, const eng::Vec2& to, int steps);
    void back();

    // What is on screen: the shown scene (the in scene of a transition), its
    // screen layer, the topmost popup anywhere in it (nullptr when none),
    // the tutorial.
    eng::Scene* shownScene() const;
    eng::Layer* shownLayer() const;
    PopupNode* topPopup() const;
    TutorialDialog* tutorial() const;
    // Whether a scene transition or a popup's opening or closing runs.
    bool isMoving() const;
    // Closes the topmost popup as a player would: the back key, else a tap
    // on the close button at its top-right corner (a battle's back key
    // pauses instead). False when it stays.
    bool closeTopPopup();
    // Frames until nothing moves (at most `seconds`).
    void settle(float seconds = 3.f);
    // Taps a tutorial on (its focus where it points, else anywhere) to its
    // end or to a step that waits for the player to use what it points at;
    // false when it does neither.
    bool clearTutorial();

    // The keyboard of an edit box that opened: a name typed and confirmed.
    static constexpr const char* PLAYER_NAME = "Warden";
    void typeIfAsked();

    bool canDraw() const { return _drawing; }
    // Draws the shown frame off-screen and writes it; false when it cannot.
    bool shoot(const std::string& path);

    // The save document file of this session's writable folder.
    std::string documentPath() const;
    eng::testkit::HeadlessApp& app() { return *_app; }
    standin::StandinServer& server() { return *_server; }

private:
    std::unique_ptr<eng::testkit::TempDir> _dir;
    std::unique_ptr<standin::StandinServer> _server;
    std::unique_ptr<eng::testkit::HeadlessApp> _app;
    struct Gl;
    std::unique_ptr<Gl> _gl;
    bool _drawing = false;
    int _videosAsked = 0;
};

// A node's centre in world space.
eng::Vec2 centreOf(eng::Node* node);
// Whether the node and all its parents are visible and it is in a scene.
bool isOnScreen(eng::Node* node);

}  // namespace tour
