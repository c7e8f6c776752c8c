/*
 * Runs the whole game without a window and plays it as a person would, by taps, drags, the back
 * key and typed text. The constructor prepares a temporary folder, a local server and the game's
 * settings before it makes the app, and launch() then brings the game to its cover screen. From
 * there a caller sends input and lets frames pass with step(), frames(), waitFor() or settle(),
 * since the game moves on only as frames are run. The lookups for scene, popup and tutorial read
 * the live scene graph, so their pointers are good only until the game removes the node.
 */
#include "TourSession.h"

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "GameApp.h"
#include "Model/GameDocument.h"
#include "common/SceneManager.h"
#include "controllers/GameController.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "net/RequestUtil.h"
#include "net/ServerConstants.h"
#include "scenes/CoverScene.h"
#include "tools/standin-server/StandinServer.h"
#include "ui/PopupNode.h"
#include "ui/TutorialDialog.h"
#include "utils/MD5.h"
#include "utils/Preferences.h"
#include "support/ImageFixtures.h"
#include <ctime>
#if VIGILOR_TOUR_WITH_GLES
#include "engine/gles/OffscreenSurface.h"
#endif

namespace tour {

namespace {

// The discount poster: 570 x 400, a warm field, a dark border, a title band
// and a ring in the top-right corner where the popup's close square lies.
// Written into the folder under the MD5 of its bytes, the name the game
// checks a download against; the name is returned.
std::string writePoster(const std::string& folder) {
    constexpr int W = 570, H = 400;
    std::vector<uint8_t> px(size_t(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &px[(size_t(y) * W + size_t(x)) * 4];
            // The ring is centred on (516, 52); comparing squared distances with 24 and 34 squared
            // keeps the test in whole numbers.
            const int cx = x - 516, cy = y - 52;
            const bool border = x < 8 || y < 8 || x >= W - 8 || y >= H - 8;
            const bool band = y > 150 && y < 250 && x > 90 && x < 480;
            const bool ring = cx * cx + cy * cy < 34 * 34 && cx * cx + cy * cy > 24 * 24;
            // Red runs from 170 at the top to 229 in the last row (60 * 399 / 400 = 59) and green
            // from 60 to 129 across, so neither wraps round in a byte.
            uint8_t r = uint8_t(170 + 60 * y / H), g = uint8_t(60 + 70 * x / W), b = 50;
            if (band) r = 245, g = 205, b = 70;
            if (border || ring) r = 70, g = 30, b = 15;
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    const std::vector<uint8_t> png = eng::testkit::encodePng(px, W, H, 4);
    const std::string name = md5(std::string(png.begin(), png.end())) + ".png";
    eng::testkit::writeBytes(folder + "/" + name, png);
    return name;
}

}  // namespace

// Without GLES this is an empty struct, so the session keeps the same members in both builds and
// the surface type stays out of the header.
struct Session::Gl {
#if VIGILOR_TOUR_WITH_GLES
    eng::gles::OffscreenSurface surface;
#endif
};

Session::Session(bool draw) : _gl(std::make_unique<Gl>()) {
    _dir = std::make_unique<eng::testkit::TempDir>(true);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(VIGILOR_ASSETS_DIR);
    files->setSearchPaths({VIGILOR_ASSETS_DIR, VIGILOR_BUILD_ASSETS_DIR});

    // The game's servers are ours, on this machine; nothing leaves it.
    standin::Options options;
    options.stateDir = _dir->file("server");
    // The server asks for a rating after a won battle, so that the rate
    // popup comes where the game shows it.
    std::filesystem::create_directories(options.stateDir);
    // A discount runs for the day with its poster on the server, so that
    // the home screen shows the discount poster once a run.
    std::filesystem::create_directories(options.stateDir + "/posters");
    const std::string poster = writePoster(options.stateDir + "/posters");
    // The discount opened a minute ago and ends a day from now, so it is running whatever the time
    // of the run.
    const long long now = static_cast<long long>(std::time(nullptr));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the server starts.
    std::ofstream(options.stateDir + "/common.json")
        << R"({"rate": {"show": true, "start": 1, "interval": 0, "reward": 20}, "discount": {"poster": ")" << poster
        << R"(", "extra": 50, "starttime": )" << now - 60 << R"(, "endtime": )" << now + 86400 << "}}";
    // Other players on the versus rank lists.
    std::ofstream(options.stateDir + "/ranks.json")
        << R"({"rank": [{"userid": "r1", "name": "Ashgrove", "rank": 1, "score1": 1480, "allscore": 2960},)"
        << R"( {"userid": "r2", "name": "Brightmere", "rank": 2, "score1": 1210, "allscore": 2310},)"
        << R"( {"userid": "r3", "name": "Cinderfold", "rank": 3, "score1": 990, "allscore": 1720},)"
        << R"( {"userid": "r4", "name": "Duskwater", "rank": 4, "score1": 640, "allscore": 905}], "friends": []})";
    _server = std::make_unique<standin::StandinServer>(options);
    const bool served = _server->start();
    eng::UserDefault::getInstance()->reset();
    Preferences* settings = Preferences::sharedPreferences();
    // A server that did not start does not stop the session: the addresses still point at this
    // machine, and the game meets failed exchanges instead.
    const std::string base = served ? _server->baseUrl() : std::string("http://127.0.0.1:9");
    settings->setStringForKey(ServerConstants::SETTING_COMMON_SERVER, base + "/commonserver/service/");
    settings->setStringForKey(ServerConstants::SETTING_STATIC_HOST, base);
    settings->setStringForKey(ServerConstants::SETTING_STATISTICS, base + "/stat.php");
    settings->setStringForKey(ServerConstants::SETTING_GAME_SERVER, base + "/Vigilor3Server/index.php");
    // A stalled exchange must not hold the walk for long.
    RequestData::Transfer transfer;
    transfer.timeoutMs = 5000;
    transfer.connectTimeoutMs = 2000;
    transfer.lowSpeedTimeS = 2;
    RequestUtil::getInstance()->setTransfer(transfer);
    // The store's stand-in answers every purchase at once.
    eng::DesktopJniBackend* java = eng::DesktopJniBackend::getDefault();
    java->setPurchaseAnswer(eng::DesktopJniBackend::PurchaseAnswer::Success);
    // A rewarded video is always ready and is watched to its end: the
    // completion comes on the next frame, as the advert's own side reports it
    // after the video closes.
    java->setVideoAdReady(true);
    // The call only counts the request. Session::step() reports the completion later, so the game
    // is not called back from inside its own call to show the video.
    java->defineStaticMethod(eng::DesktopJniBackend::PROMLY, "showVideoAd", "()V",
                             [this](const std::vector<eng::JavaValue>&) -> eng::JavaValue {
                                 ++_videosAsked;
                                 return std::monostate{};
                             });

    _app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(WIDTH, HEIGHT), eng::Size(WIDTH, HEIGHT));
#if VIGILOR_TOUR_WITH_GLES
    if (draw) {
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        // When this stays false, shoot() returns false and the rest of the session works as usual.
        _drawing = _gl->surface.create(int(WIDTH), int(HEIGHT));
    }
#else
    (void)draw;
#endif
}

Session::~Session() {
    // The screens go before the server and the folder they use.
    if (_app) {
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        _app->step(2);
    }
    // With the network stopped, the replies already queued are handed out while the app still
    // exists; after the reset below their receivers might find nothing to work with.
    RequestUtil::getInstance()->stop();
    RequestUtil::getInstance()->handleResponsesInGLThread();
    // The director may still hold the app's own renderer, which goes away with the app.
    eng::Director::getInstance()->setRenderer(nullptr);
    _app.reset();
#if VIGILOR_TOUR_WITH_GLES
    _gl->surface.destroy();
#endif
    _server->stop();
}

bool Session::launch(std::string& error) {
    GameApp* game = gameNativeMain();
    if (!game->applicationDidFinishLaunching()) {
        error = "the launch sequence failed";
        return false;
    }
    // The cover layer alone is not enough: its menu must be visible and the game's data ready, or
    // the first taps would come too early.
    auto ready = [] {
        auto* cover = dynamic_cast<CoverScene*>(SceneManager::getInstance()->getCurrentLayer());
        return cover && cover->getMenu() && cover->getMenu()->isVisible() &&
               GameController::getInstance()->isDataReady();
    };
    // 120 seconds make at most 7201 frames, each followed by a 2 ms sleep, so a failed launch
    // takes at least 14 seconds of real time to report.
    if (!waitFor(ready, 120.f, true)) {
        error = "the cover screen's buttons did not show";
        return false;
    }
    settle();
    return true;
}

// At most one video is completed per call, so two requests need two calls. One asked for while
// _app is driven directly, as tap() and shoot() do, stays counted until the next call here.
void Session::step() {
    _app->step();
    if (_videosAsked > 0) {
        --_videosAsked;
        eng::DesktopJniBackend::getDefault()->fireVideoAdComplete();
    }
}

void Session::frames(int n) {
    for (int i = 0; i < n; ++i) step();
}

// The time is counted in frames of 1/60 second: 0.5 gives 31 steps. The condition is tested before
// each step, so one that already holds costs no frame, and once more after the last.
bool Session::waitFor(const std::function<bool()>& done, float seconds, bool onNetwork) {
    const int limit = int(seconds * 60.f) + 1;
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
        // Replies come on the network's time, not the manual clock's.
        if (onNetwork) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

void Session::tap(const eng::Vec2& at) {
    _app->tap(at);
}

// A null node is ignored, but a hidden one is still tapped at its centre; isOnScreen() tells the
// two apart beforehand.
void Session::tapNode(eng::Node* node) {
    if (node) _app->tap(centreOf(node));
}

// The moves are evenly spaced and the last one lands on `to`, where the finger is then lifted.
// With `steps` at 0 there are no moves, just a press and a release.
void Session::drag(const eng::Vec2& from, const eng::Vec2& to, int steps) {
    _app->touchDown(0, from);
    for (int i = 1; i <= steps; ++i) _app->touchMove(0, from + (to - from) * (float(i) / float(steps)));
    _app->touchUp(0, to);
}

void Session::back() {
    _app->keyRelease(eng::KeyCode::KEY_BACK);
}

// During a transition the running scene is the transition itself, so the incoming scene is given
// instead: callers then look at the screen being entered.
eng::Scene* Session::shownScene() const {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(running)) return transition->getInScene();
    return running;
}

eng::Layer* Session::shownLayer() const {
    eng::Scene* scene = shownScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<eng::Layer*>(child)) return layer;
    return nullptr;
}

namespace {
// The last visible popup in drawing order under `node`.
void lastPopup(eng::Node* node, PopupNode*& found) {
    if (!node->isVisible()) return;
    auto* popup = dynamic_cast<PopupNode*>(node);
    if (popup && !popup->isRemoved()) found = popup;
    // Sorting a copy leaves the node's own list alone. The stable sort keeps the order of equal
    // siblings: with z-orders 10, 5 and 10, the third child is visited last and wins.
    std::vector<eng::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(),
                     [](eng::Node* a, eng::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (eng::Node* child : children) lastPopup(child, found);
}
}  // namespace

PopupNode* Session::topPopup() const {
    eng::Scene* scene = shownScene();
    PopupNode* top = nullptr;
    if (scene) lastPopup(scene, top);
    return top;
}

TutorialDialog* Session::tutorial() const {
    return SceneManager::getInstance()->getTutorialDlg();
}

// Besides a transition, only popups directly under the scene count, so an endless animation
// elsewhere does not keep settle() waiting to its limit.
bool Session::isMoving() const {
    if (dynamic_cast<eng::TransitionScene*>(eng::Director::getInstance()->getRunningScene())) return true;
    eng::Scene* scene = shownScene();
    if (!scene) return false;
    for (eng::Node* child : scene->getChildren())
        if (dynamic_cast<PopupNode*>(child) && child->getNumberOfRunningActions() > 0) return true;
    return false;
}

// Tries the back key first, then the corner where the close square lies. True means that this
// popup is no longer the top one, or that there was none; another may be on top now.
bool Session::closeTopPopup() {
    PopupNode* popup = topPopup();
    if (!popup) return true;
    eng::Node* kept = popup;
    // The reference keeps the address taken. Were the popup freed, a new one could be made at the
    // same address and the comparisons below would mistake it for the old one.
    kept->retain();
    back();
    settle();
    if (topPopup() == popup) {
        const eng::Size size = popup->getContentSize();
        tap(popup->convertToWorldSpace(eng::Vec2(size.width - 12.f, size.height - 12.f)));
        settle();
    }
    const bool closed = topPopup() != popup;
    kept->release();
    return closed;
}

// The first 20 frames give a transition or popup movement time to begin; asked at once, isMoving()
// could say no too early. Running out of time is not reported.
void Session::settle(float seconds) {
    frames(20);
    waitFor([this] { return !isMoving(); }, seconds);
}

// True means that no tutorial is left or that its step waits for the walk to act, so a caller that
// needs it gone must ask tutorial(). Rounds with blocked input count towards the 200 too.
bool Session::clearTutorial() {
    int sameStep = 0, lastStep = -1;
    for (int taps = 0; taps < 200; ++taps) {
        TutorialDialog* dialog = tutorial();
        if (!dialog) return true;
        typeIfAsked();
        if (dialog->isInputBlocked()) {
            frames(10);
            continue;
        }
        // A step that taps do not move on waits for the player to use what
        // it points at (on this screen or the next): that is the walk's to do.
        if (dialog->getStepIndex() == lastStep && ++sameStep >= 3) return true;
        if (dialog->getStepIndex() != lastStep) sameStep = 0;
        lastStep = dialog->getStepIndex();
        const eng::Rect& hole = dialog->getHole();
        const bool pointing = hole.size.width > 0.f;
        // The hole is kept about the dialog's middle.
        const eng::Size size = dialog->getContentSize();
        // In a dialog of 960 x 640, a hole whose middle is (100, -50) is tapped at (580, 270) of
        // the dialog. A step without a hole is tapped in the middle of the screen.
        const eng::Vec2 at = pointing ? dialog->convertToWorldSpace(eng::Vec2(size.width / 2.f + hole.getMidX(),
                                                                              size.height / 2.f + hole.getMidY()))
                                      : eng::Vec2(WIDTH / 2.f, HEIGHT / 2.f);
        if (dialog->getGroupId() == TutorialDialog::DRAG_GROUP) {
            // The finger goes down the screen by 120 in eight moves of 15.
            drag(at, at + eng::Vec2(0.f, -120.f), 8);
        } else {
            tap(at);
        }
        frames(30);
    }
    return tutorial() == nullptr;
}

void Session::typeIfAsked() {
    eng::EditBox* box = eng::EditBox::getEditingBox();
    if (!box) return;
    box->insertText(PLAYER_NAME);
    box->pressReturn();
    frames(10);
}

// Taking a picture runs one more frame of the game, drawn by the surface's renderer. The app's
// renderer is put back straight after, so that later frames do not draw over the surface.
bool Session::shoot(const std::string& path) {
#if VIGILOR_TOUR_WITH_GLES
    if (!_drawing) return false;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(&_gl->surface.renderer());
    _app->step();
    director->setRenderer(&_app->renderer());
    return _gl->surface.saveScreenshot(path);
#else
    (void)path;
    return false;
#endif
}

std::string Session::documentPath() const {
    return _dir->file(GameDocument::DOC_FILE);
}

eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size s = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(s.width / 2.f, s.height / 2.f));
}

// A node counts when it and its ancestors up to a scene are visible; one detached from any scene
// does not. Its position is not looked at, nor whether that scene is the running one.
bool isOnScreen(eng::Node* node) {
    if (!node) return false;
    for (eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (dynamic_cast<eng::Scene*>(n)) return true;
    }
    return false;
}

}  // namespace tour
