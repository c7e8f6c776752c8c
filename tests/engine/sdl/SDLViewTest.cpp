/*
 * Feeds made-up SDL events to a real offscreen window and checks what reaches the engine: touches,
 * keys, moves to the background, closing and drawn pixels. Helpers fill in an SDL_Event and pass
 * it straight to the view's handleEvent, past SDL's own queue; the signal test goes through
 * pollEvents instead. Input reaches the recording scene's listeners, which write it to the
 * fixture's log as text. The headless app drives the frames, while the director is given the SDL
 * view in place of the app's own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/gles/GLRenderer.h"
#include "engine/gles/RenderTarget.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SDLGLView.h"
#include "engine/testkit/HeadlessApp.h"

namespace eng::sdl {
namespace {

// SDL's offscreen video driver: a real window and ES 2 context without a
// display (the test runner sets SDL_VIDEODRIVER=offscreen).
class SDLView : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value that the test runner has already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        app = std::make_unique<testkit::HeadlessApp>(Size(128, 64), Size(64, 32));
        view = SDLGLView::create("test", Size(128, 64), false);
        ASSERT_NE(view, nullptr);
        // The fixture uses the view across many frames, so it holds a reference until TearDown.
        view->retain();
        view->setDesignResolutionSize(64, 32, ResolutionPolicy::NO_BORDER);
        // Comes after the app is built, so that the SDL view is the one the director ends up with.
        Director::getInstance()->setOpenGLView(view);
        AudioEngine::setInstance(&audio);
    }
    // Runs even if SetUp stopped at its assertion, hence the null check. The audio engine is
    // unhooked before the fixture member it points to is destroyed, and the app goes before the
    // view.
    void TearDown() override {
        AudioEngine::setInstance(nullptr);
        app.reset();
        if (view) view->release();
    }

    // Motion and button events use different members of the SDL union, so the type decides which
    // one is filled. The button state of a motion event stays zero, which means the view has to
    // recognise a drag from the press it saw earlier.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        view->handleEvent(e);
    }
    void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        view->handleEvent(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        view->handleEvent(e);
    }

    // A scene whose listener writes down every touch and key.
    Scene* recordingScene() {
        Scene* scene = Scene::create();
        auto* touches = EventListenerTouchOneByOne::create();
        // Positions are cut to whole design units, giving entries such as "began 0 10,2". The
        // listeners copy this lambda, which keeps a pointer to the fixture for the log.
        auto note = [this](const char* what, Touch* t) {
            log.push_back(std::string(what) + " " + std::to_string(t->id) + " " +
                          std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
        };
        touches->onTouchBegan = [note](Touch* t, Event*) {
            note("began", t);
            // Claims the touch, so that its moves and its end are reported here too.
            return true;
        };
        touches->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
        touches->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
        touches->onTouchCancelled = [note](Touch* t, Event*) { note("cancelled", t); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode c, Event*) { log.push_back("pressed " + std::to_string(int(c))); };
        keys->onKeyReleased = [this](KeyCode c, Event*) { log.push_back("released " + std::to_string(int(c))); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        return scene;
    }

    std::unique_ptr<testkit::HeadlessApp> app;
    SDLGLView* view = nullptr;
    NullAudioEngine audio;
    std::vector<std::string> log;
};

TEST_F(SDLView, MouseIsOneTouchInDesignUnits) {
    app->runScene(recordingScene());
    // Window 128 x 64 points, design 64 x 32: half a unit per point, y up.
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: nothing
    // Window y runs down and design y runs up: (20, 60) becomes 20 / 2 = 10 and (64 - 60) / 2 = 2.
    // In the same way (40, 40) becomes 20,12 and (100, 0) becomes 50,32.
    mouse(SDL_MOUSEBUTTONDOWN, 20, 60);
    mouse(SDL_MOUSEBUTTONDOWN, 20, 60, SDL_BUTTON_RIGHT);  // other buttons do nothing
    app->step();
    mouse(SDL_MOUSEMOTION, 40, 40);
    app->step();
    mouse(SDL_MOUSEBUTTONUP, 100, 0);
    app->step();
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 10,2", "moved 0 20,12", "ended 0 50,32"}));
}

TEST_F(SDLView, EscapeIsTheBackKey) {
    app->runScene(recordingScene());
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
    key(SDL_KEYDOWN, SDLK_a);             // keys without a meaning here are dropped
    app->step();
    key(SDL_KEYUP, SDLK_ESCAPE);
    app->step();
    // The log holds the numeric key code. One press and one release remain of the four events
    // sent.
    EXPECT_EQ(log, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(SDLView, FocusSendsTheAppToTheBackgroundAndBack) {
    app->runScene(recordingScene());
    audio.playBackgroundMusic("sound/bgm.mp3", true);
    mouse(SDL_MOUSEBUTTONDOWN, 20, 60);
    app->step();
    // The effect is immediate: the director and the music are paused before another frame runs.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(view->isInBackground());
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio.isMusicPaused());
    // Losing focus and being minimized can both be reported for one trip to the background, so the
    // second must not pause everything again.
    window(SDL_WINDOWEVENT_MINIMIZED);  // still in the background: nothing more
    EXPECT_EQ(audio.callsOf("pauseAllEffects").size(), 1u);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(view->isInBackground());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio.isMusicPaused());
    app->step();
    // The touch held when the window lost focus is cancelled, not left down.
    ASSERT_EQ(log.size(), 2u);
    // rfind with position 0 tests for a prefix. The place of the cancelled touch is left open.
    EXPECT_EQ(log[1].rfind("cancelled 0", 0), 0u) << log[1];

    std::vector<bool> calls;
    // The handler gets false on the way to the background and true on the way back.
    view->setLifecycleHandler([&](bool foreground) { calls.push_back(foreground); });
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Director::getInstance()->isAnimating()) << "a handler of its own replaces the default";
}

// SDL turns SIGINT and SIGTERM into its quit event; the view closes on it
// and leaves a second signal its default action, so that a shutdown that
// hangs can still be ended.
TEST_F(SDLView, TerminationSignalClosesTheWindowAndASecondOneEndsTheProgram) {
    // Passing null for the new action makes sigaction report the current handler without changing
    // it.
    auto handlerOf = [](int sig) {
        struct sigaction action {};
        sigaction(sig, nullptr, &action);
        return action.sa_handler;
    };
    // These checks have to stop the test before raise: with the default action in place, the
    // signal would end the whole test process.
    for (int sig : {SIGTERM, SIGINT}) {
        ASSERT_NE(handlerOf(sig), SIG_DFL) << "SDL's handler of signal " << sig << " is not installed";
        ASSERT_NE(handlerOf(sig), SIG_IGN) << sig;
    }
    // Handles what the new window has already queued, showing that the close seen later comes from
    // the signal.
    view->pollEvents();
    ASSERT_FALSE(view->windowShouldClose());
    ASSERT_EQ(raise(SIGTERM), 0);
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose());
    // Both signals return to their default although just SIGTERM was raised, so either one can end
    // a shutdown that hangs.
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
}

TEST_F(SDLView, WindowShowsWhatTheRendererDraws) {
    gles::GLRenderer renderer;
    ASSERT_TRUE(renderer.init());
    // The window's context is new in every case: the engine's programs linked
    // in an earlier one of this process are linked again in it.
    ProgramCache::getInstance()->reloadDefaultPrograms();
    // Framebuffer 0 is the window itself, and its size is given in drawable pixels, not design
    // units.
    renderer.setScreenTarget(0, view->getDrawableWidth(), view->getDrawableHeight());
    Director::getInstance()->setRenderer(&renderer);
    std::vector<uint8_t> pixels;
    // The pixels are read before the swap because the back buffer's content is undefined after it.
    view->setBeforeSwap([&] { pixels = gles::readFramebufferPixels(0, 0, 128, 64); });
    Scene* scene = Scene::create();
    LayerColor* left = LayerColor::create(Color4B(255, 0, 0, 255), 32, 32);
    scene->addChild(left);
    app->runScene(scene);
    // The renderer is local to this test, so the director must let go of it before it is
    // destroyed.
    Director::getInstance()->setRenderer(nullptr);
    ASSERT_EQ(pixels.size(), size_t(128 * 64 * 4));
    auto at = [&](int x, int y) {
        // Four bytes per pixel, row by row: (10, 32) starts at (32 * 128 + 10) * 4 = 16424. Alpha
        // is left out of the result.
        const size_t i = (size_t(y) * 128 + size_t(x)) * 4;
        return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    // The layer is 32 design units wide, which is 64 pixels at this scale, so x = 10 lies inside
    // it and x = 100 on the black background. It fills the full height, so the direction of the
    // rows does not matter.
    EXPECT_EQ(at(10, 32), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(100, 32), (std::vector<int>{0, 0, 0}));
    // The callback refers to the local pixels vector and must be gone before that is. The renderer
    // shuts down while the window's context still exists.
    view->setBeforeSwap(nullptr);
    renderer.shutdown();
}

}  // namespace
}  // namespace eng::sdl
