#pragma once
// Everything needed to draw frames without a window: a surfaceless EGL
// context, a framebuffer object of the frame size and a renderer drawing
// into it. The director is not touched; give it the renderer yourself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gles/EglContext.h"
#include "engine/gles/GLRenderer.h"
#include "engine/gles/RenderTarget.h"

namespace eng::gles {

class OffscreenSurface {
public:
    OffscreenSurface() = default;
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // False with a log line when no context or framebuffer can be made.
    bool create(int widthPixels, int heightPixels);
    void destroy();
    bool isValid() const { return _target.isValid() && _renderer.isReady(); }

    GLRenderer& renderer() { return _renderer; }
    int width() const { return _target.width(); }
    int height() const { return _target.height(); }
    const std::string& getRendererName() const { return _context.getRendererName(); }

    // The last frame's pixels, RGBA, rows from the top.
    std::vector<uint8_t> readPixels() const;
    bool saveScreenshot(const std::string& path) const;

    // Loses the context the way a device does when its surface goes away:
    // the context and everything in it is destroyed, a new one is made, and
    // the renderer runs its surface re-creation sequence.
    bool simulateContextLoss();

private:
    EglOffscreenContext _context;
    RenderTarget _target;
    GLRenderer _renderer;
};

}  // namespace eng::gles
