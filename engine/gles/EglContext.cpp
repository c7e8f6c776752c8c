/*
 * Makes an OpenGL ES 2 context that is current without a surface. create() drops the context it
 * had, opens the shared display on first use, checks the extensions it depends on, then makes the
 * context and binds it to the calling thread. A failure after the display is open ends in
 * destroy(), which leaves the object empty. The display mutex is not recursive, so no function
 * here calls another one that locks while holding it.
 */
#include "engine/gles/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif
#ifndef EGL_NO_CONFIG_KHR
#define EGL_NO_CONFIG_KHR ((EGLConfig)0)
#endif

namespace eng::gles {

namespace {

// One display for the process, shared by every context. It stays
// initialised to the end of the process: terminating it would unload the
// driver, only for the next context to load it again.
std::mutex g_displayMutex;
EGLDisplay g_display = EGL_NO_DISPLAY;

// Padding both strings with spaces makes only whole names match: "EGL_KHR_surfaceless_context" is
// not found in a list that merely holds a longer name starting with it. A null list, the answer of
// a failed query, has no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

// g_display is set only after eglInitialize succeeds, so a failed attempt is tried afresh by the
// next create().
EGLDisplay acquireDisplay() {
    std::lock_guard<std::mutex> lock(g_displayMutex);
    if (g_display == EGL_NO_DISPLAY) {
        // Without client extension support this query answers null, which leads to the default
        // display below.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        EGLDisplay display = EGL_NO_DISPLAY;
        if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            auto getPlatformDisplay =
                reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
            if (getPlatformDisplay)
                display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        } else {
            log("EGL: no surfaceless platform, trying the default display");
            display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        }
        if (display == EGL_NO_DISPLAY) {
            log("EGL: no display (error 0x%04X)", unsigned(eglGetError()));
            return EGL_NO_DISPLAY;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) {
            log("EGL: eglInitialize failed (error 0x%04X)", unsigned(eglGetError()));
            return EGL_NO_DISPLAY;
        }
        g_display = display;
    }
    return g_display;
}

}  // namespace

EglOffscreenContext::~EglOffscreenContext() { destroy(); }

// The last argument 0 keeps values the user has set. Call this before the first create(): the
// display is opened once and later changes to the environment do not reopen it.
void EglOffscreenContext::preferSoftwareRendering() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
}

bool EglOffscreenContext::create() {
    destroy();
    EGLDisplay display = acquireDisplay();
    if (display == EGL_NO_DISPLAY) return false;

    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!hasExtension(extensions, "EGL_KHR_surfaceless_context")) {
        log("EGL: the display cannot make a context current without a surface");
        destroy();
        return false;
    }
    // eglCreateContext makes a context for the API bound on this thread, so this has to come
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("EGL: OpenGL ES is not available (error 0x%04X)", unsigned(eglGetError()));
        destroy();
        return false;
    }
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!hasExtension(extensions, "EGL_KHR_no_config_context") &&
        !hasExtension(extensions, "EGL_MESA_configless_context")) {
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig can succeed with no match, hence the check of count as well.
        if (!eglChooseConfig(display, wanted, &config, 1, &count) || count == 0) {
            log("EGL: no OpenGL ES 2 config");
            destroy();
            return false;
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        log("EGL: cannot create an OpenGL ES 2 context (error 0x%04X)", unsigned(eglGetError()));
        destroy();
        return false;
    }
    // Stored before makeCurrent(), which reads it, and so that destroy() can free it if binding
    // fails.
    _context = context;
    if (!makeCurrent()) {
        destroy();
        return false;
    }
    // glGetString answers only with a current context; null becomes an empty name.
    const GLubyte* name = glGetString(GL_RENDERER);
    _rendererName = name ? reinterpret_cast<const char*>(name) : "";
    return true;
}

bool EglOffscreenContext::makeCurrent() {
    if (!_context) return false;
    std::lock_guard<std::mutex> lock(g_displayMutex);
    if (!eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(_context))) {
        log("EGL: eglMakeCurrent failed (error 0x%04X)", unsigned(eglGetError()));
        return false;
    }
    return true;
}

void EglOffscreenContext::destroy() {
    if (_context) {
        std::lock_guard<std::mutex> lock(g_displayMutex);
        // EGL puts off destroying a context while it is current, so it is unbound first to be
        // freed at once.
        if (eglGetCurrentContext() == static_cast<EGLContext>(_context))
            eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(g_display, static_cast<EGLContext>(_context));
        _context = nullptr;
    }
    _rendererName.clear();
}

}  // namespace eng::gles
