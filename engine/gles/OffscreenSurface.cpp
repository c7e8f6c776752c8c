/*
 * Builds a windowless drawing setup in dependency order: the context first, then the target and
 * renderer that live in it, then the link between the two. Teardown runs the other way. The GL
 * epoch is advanced around context changes so that objects can tell whether their names still
 * belong to the current context.
 */
#include "engine/gles/OffscreenSurface.h"

#include "engine/base/Log.h"
#include "engine/gles/GLState.h"
#include "engine/gles/Screenshot.h"

namespace eng::gles {

OffscreenSurface::~OffscreenSurface() { destroy(); }

bool OffscreenSurface::create(int widthPixels, int heightPixels) {
    destroy();
    if (!_context.create()) return false;
    // Names of any earlier context must not be taken for this one's.
    advanceEpoch();
    if (!_target.create(widthPixels, heightPixels) || !_renderer.init()) {
        destroy();
        return false;
    }
    _renderer.setScreenTarget(_target.framebuffer(), widthPixels, heightPixels);
    return true;
}

void OffscreenSurface::destroy() {
    if (_context.isValid()) {
        // GL deletions act on the current context, so ours must be current before the renderer and
        // target release their names.
        _context.makeCurrent();
        _renderer.shutdown();
        _target.destroy();
    }
    _context.destroy();
    advanceEpoch();
}

std::vector<uint8_t> OffscreenSurface::readPixels() const { return _target.readPixels(); }

bool OffscreenSurface::saveScreenshot(const std::string& path) const {
    return writePng(path, readPixels(), _target.width(), _target.height());
}

bool OffscreenSurface::simulateContextLoss() {
    if (!isValid()) return false;
    // Read the size first, because abandon() zeroes it.
    const int w = _target.width(), h = _target.height();
    _target.abandon();
    _context.destroy();
    _renderer.onContextLost();
    if (!_context.create()) {
        log("OffscreenSurface: no new context after the loss");
        return false;
    }
    if (!_target.create(w, h)) return false;
    _renderer.setScreenTarget(_target.framebuffer(), w, h);
    _renderer.onSurfaceRecreated();
    return true;
}

}  // namespace eng::gles
