#pragma once
// An OpenGL ES 2 context without any window or X server: Mesa's surfaceless
// EGL platform, no pbuffer and no config. Drawing goes into framebuffer
// objects (RenderTarget). Tests, tools and screenshots use it.
#include <string>

namespace eng::gles {

class EglOffscreenContext {
public:
    EglOffscreenContext() = default;
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    // Opens the surfaceless display (once per process) and makes a new ES 2
    // context current. False with a log line when either is not possible.
    bool create();
    // Releases and destroys the context; GL names made in it are gone.
    void destroy();
    bool makeCurrent();
    bool isValid() const { return _context != nullptr; }
    // GL_RENDERER of the context ("" before create).
    const std::string& getRendererName() const { return _rendererName; }

    // Sets LIBGL_ALWAYS_SOFTWARE=1 and EGL_PLATFORM=surfaceless unless they
    // are set already, so results do not depend on the machine's GPU.
    static void preferSoftwareRendering();

private:
    void* _context = nullptr;
    std::string _rendererName;
};

}  // namespace eng::gles
