#pragma once
// The desktop view: an SDL2 window with an OpenGL ES 2 context. Its frame
// size is the window's size; the mouse is one touch (id 0), the Escape key
// is the back key, and the window losing or regaining focus sends the
// application to the background or brings it back.
//
// pollEvents turns SDL's events into the director's queued input (delivered
// at the start of the next frame, as on a device).
#include <functional>
#include <string>

#include "engine/scene/GLView.h"

struct SDL_Window;
union SDL_Event;

namespace eng::sdl {

class SDLGLView : public GLView {
public:
    // A window of `frameSize` points with a current ES 2 context; nullptr
    // (with a log line) when SDL or the context cannot be had.
    static SDLGLView* create(const std::string& title, const Size& frameSize, bool resizable = true);
    ~SDLGLView() override;

    bool isHeadless() const override { return false; }
    void swapBuffers() override;
    void pollEvents() override;
    bool windowShouldClose() const override { return _shouldClose; }
    void requestClose() { _shouldClose = true; }

    // Handles one SDL event (pollEvents calls it for each).
    void handleEvent(const SDL_Event& event);

    // The drawable size in pixels (more than the frame on high-density
    // screens).
    int getDrawableWidth() const;
    int getDrawableHeight() const;
    SDL_Window* getWindow() const { return _window; }
    bool makeCurrent();

    // Background (false) and foreground (true). The default stops the
    // director's frame loop and pauses all sound, and undoes that on return.
    using LifecycleHandler = std::function<void(bool foreground)>;
    void setLifecycleHandler(LifecycleHandler handler) { _lifecycle = std::move(handler); }
    bool isInBackground() const { return _background; }

    // Runs right before each buffer swap, with the frame drawn (screenshots).
    void setBeforeSwap(std::function<void()> hook) { _beforeSwap = std::move(hook); }

protected:
    SDLGLView() = default;
    bool initWindow(const std::string& title, const Size& frameSize, bool resizable);
    void enterBackground();
    void enterForeground();
    Vec2 toDesign(int x, int y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _shouldClose = false;
    bool _background = false;
    bool _mouseDown = false;
    LifecycleHandler _lifecycle;
    std::function<void()> _beforeSwap;
    void (*_finishFrame)() = nullptr;  // glFinish where a swap does not wait for the frame
};

}  // namespace eng::sdl
