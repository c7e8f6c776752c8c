/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL events into touches, keys and a
 * close flag. initWindow() acquires the video subsystem, the window and the context in that order,
 * and gives back what it holds when a step fails. pollEvents() empties SDL's queue through
 * handleEvent(), where the left mouse button acts as touch 0 and _mouseDown pairs each begin with
 * one end or cancel. Focus and minimise events lead to enterBackground() and enterForeground(),
 * and _background lets each change through once.
 */
#include "engine/sdl/SDLGLView.h"

#include <SDL.h>

#include <csignal>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng::sdl {

SDLGLView* SDLGLView::create(const std::string& title, const Size& frameSize, bool resizable) {
    auto* view = new SDLGLView();
    if (!view->initWindow(title, frameSize, resizable)) {
        // Deleted directly, since autorelease is only called on a finished view. The destructor
        // copes with a half-built one by testing the window and the context.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool SDLGLView::initWindow(const std::string& title, const Size& frameSize, bool resizable) {
    if (!GLView::init(title, frameSize)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("SDLGLView: SDL video does not start: %s", SDL_GetError());
        return false;
    }
    // Attributes must be set before the window is created, because SDL uses them to choose the
    // window's pixel format as well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // clipping
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With high DPI allowed the drawable can have more pixels than the window has units: a window
    // of 800 by 600 may have a drawable of 1600 by 1200.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(frameSize.width),
                               int(frameSize.height), flags);
    if (!_window) {
        log("SDLGLView: no window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        log("SDLGLView: no OpenGL ES 2 context: %s", SDL_GetError());
        SDL_DestroyWindow(_window);
        // Cleared so that the destructor neither destroys the window again nor quits the
        // subsystems a second time.
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Asks for swaps that wait for the display's refresh. The result is not checked, so a driver
    // that refuses still gets a working view.
    SDL_GL_SetSwapInterval(1);
    // Without a display the swap presents nothing and so never waits for the
    // frame: the frames' GL work would pile up unbounded (memory, and a
    // context teardown that renders all of it before the program can end).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "offscreen") == 0)
        _finishFrame = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // The system may give the window another size than the one asked for, so the real size
    // replaces it as the frame size. A zero reading keeps the requested size.
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    if (w > 0 && h > 0) GLView::setFrameSize(Size(float(w), float(h)));
    return true;
}

SDLGLView::~SDLGLView() {
    // The context goes before the window it was created for. The subsystems are quit only when a
    // window exists, as the failure paths of initWindow() have already quit them.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool SDLGLView::makeCurrent() {
    return _window && _context && SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) == 0;
}

// In pixels, not window units, so this can differ from the frame size on a high DPI display; 0
// without a window.
int SDLGLView::getDrawableWidth() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int SDLGLView::getDrawableHeight() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void SDLGLView::swapBuffers() {
    if (!_window) return;
    // Runs while the finished frame is still in the back buffer, whose contents are undefined
    // after the swap.
    if (_beforeSwap) _beforeSwap();
    SDL_GL_SwapWindow(_window);
    // Set only for the offscreen driver: blocks until the GL work issued so far is done, so at
    // most one frame's work is outstanding.
    if (_finishFrame) _finishFrame();
}

void SDLGLView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// Mouse events come in window units, the same units the frame size is set from, so no drawable
// pixel scale enters here.
Vec2 SDLGLView::toDesign(int x, int y) const { return convertFrameToDesign(Vec2(float(x), float(y))); }

void SDLGLView::handleEvent(const SDL_Event& event) {
    Director* director = Director::getInstance();
    switch (event.type) {
        case SDL_QUIT:
            // SIGINT and SIGTERM arrive here. The program ends once the frame
            // loop sees the flag; should the shutdown hang, a second signal
            // ends it at once instead of being swallowed again.
            _shouldClose = true;
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press while the button counts as held is ignored, so touch 0 never begins
            // twice without an end or cancel between.
            if (event.button.button != SDL_BUTTON_LEFT || _mouseDown) break;
            _mouseDown = true;
            director->queueTouchesBegan({{0, toDesign(event.button.x, event.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            // Movement with no button held has no touch to belong to and is dropped.
            if (_mouseDown) director->queueTouchesMoved({{0, toDesign(event.motion.x, event.motion.y)}});
            break;
        case SDL_MOUSEBUTTONUP:
            // Also drops the release that follows a touch already cancelled by enterBackground().
            if (event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            director->queueTouchesEnded({{0, toDesign(event.button.x, event.button.y)}});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys without a mapping keep KEY_NONE and are not passed on.
            KeyCode code = KeyCode::KEY_NONE;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE: code = KeyCode::KEY_BACK; break;
                case SDLK_MENU: code = KeyCode::KEY_MENU; break;
                case SDLK_RETURN: code = KeyCode::KEY_ENTER; break;
                case SDLK_SPACE: code = KeyCode::KEY_SPACE; break;
                default: break;
            }
            // Held keys repeat on the desktop; a device sends one press.
            if (code != KeyCode::KEY_NONE && !event.key.repeat) director->queueKey(code, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimising a window can bring both this event and a focus loss; the second finds
                // _background set and does nothing.
                case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Width and height come in data1 and data2. An empty size is skipped, so the
                    // last usable frame size stays in force.
                    if (event.window.data1 > 0 && event.window.data2 > 0)
                        GLView::setFrameSize(Size(float(event.window.data1), float(event.window.data2)));
                    break;
                case SDL_WINDOWEVENT_CLOSE: _shouldClose = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

void SDLGLView::enterBackground() {
    if (_background) return;
    _background = true;
    // A touch held when the window goes is never released: cancel it.
    if (_mouseDown) {
        // Cleared here so that motion or a release arriving later is not sent for the cancelled
        // touch.
        _mouseDown = false;
        int x = 0, y = 0;
        // Window events carry no pointer position, so the cancel uses the last one SDL knows.
        SDL_GetMouseState(&x, &y);
        Director::getInstance()->queueTouchesCancelled({{0, toDesign(x, y)}});
    }
    // A lifecycle callback replaces the default handling entirely: when one is set, neither the
    // animation nor the audio is stopped here.
    if (_lifecycle) {
        _lifecycle(false);
    } else {
        Director::getInstance()->stopAnimation();
        AudioEngine::getInstance()->pauseBackgroundMusic();
        AudioEngine::getInstance()->pauseAllEffects();
    }
}

void SDLGLView::enterForeground() {
    // The focus event a new window receives finds _background false and stops here, so animation
    // and sound are resumed only after a real enterBackground().
    if (!_background) return;
    _background = false;
    if (_lifecycle) {
        _lifecycle(true);
    } else {
        Director::getInstance()->startAnimation();
        AudioEngine::getInstance()->resumeBackgroundMusic();
        AudioEngine::getInstance()->resumeAllEffects();
    }
}

}  // namespace eng::sdl
