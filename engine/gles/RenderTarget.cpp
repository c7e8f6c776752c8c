/*
 * Wraps a framebuffer with a colour texture and a stencil buffer, and reads pixels back with the
 * top row first. Creation records the GL epoch, and destruction compares it with the current one
 * before deleting anything. Both creation and reading put the caller's framebuffer binding back.
 */
#include "engine/gles/RenderTarget.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/gles/GLState.h"

namespace eng::gles {

namespace {
// GL_DEPTH24_STENCIL8_OES of OES_packed_depth_stencil, for drivers that
// refuse a stencil buffer on its own.
constexpr GLenum DEPTH24_STENCIL8 = 0x88F0;
}

RenderTarget::~RenderTarget() { destroy(); }

bool RenderTarget::create(int width, int height) {
    destroy();
    if (width <= 0 || height <= 0) {
        log("RenderTarget: refusing a size of %dx%d", width, height);
        return false;
    }
    // Leave the bindings as found: the renderer's state cache knows them.
    GLint previous = 0, previousTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    // Stamp the epoch before generating names, so that a destroy() after a failed check below
    // still deletes them.
    _epoch = currentEpoch();
    _width = width;
    _height = height;

    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    // The default minifying filter expects mipmaps, which this texture lacks. In OpenGL ES 2.0 a
    // size that is not a power of two, such as 800x480, also needs edge clamping to be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);

    glGenRenderbuffers(1, &_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Second attempt: detach the stencil-only buffer, give the same name packed storage, then
        // attach it as both depth and stencil. ES 2.0 has no combined attachment point, so it
        // takes two calls.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glRenderbufferStorage(GL_RENDERBUFFER, DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _stencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Rebind the caller's framebuffer before looking at the status, so the failure path restores
    // it too.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTarget: framebuffer %dx%d incomplete (status 0x%04X)", width, height, unsigned(status));
        destroy();
        return false;
    }
    return true;
}

void RenderTarget::destroy() {
    // After a context change the same numbers may name another object, so names from an older
    // epoch are dropped without a GL call. Zero names are skipped, which makes repeated calls
    // harmless.
    if (_epoch == currentEpoch()) {
        if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
        if (_stencil) glDeleteRenderbuffers(1, &_stencil);
        if (_color) glDeleteTextures(1, &_color);
    }
    abandon();
}

void RenderTarget::abandon() {
    _framebuffer = _color = _stencil = 0;
    _width = _height = 0;
}

std::vector<uint8_t> RenderTarget::readPixels() const {
    // Without a framebuffer the result is empty; binding name 0 would read the default framebuffer
    // instead.
    if (!_framebuffer) return {};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    std::vector<uint8_t> pixels = readFramebufferPixels(0, 0, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return pixels;
}

std::vector<uint8_t> readFramebufferPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(height));
    // Rows must be packed without padding to match the row size above. With an alignment of 8, a
    // row 3 pixels wide (12 bytes) would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first, so the rows are copied in reverse. For 2x3 pixels a row is
    // 8 bytes, and output row 0 comes from byte 16, the last row read.
    for (int r = 0; r < height; ++r)
        std::memcpy(&topDown[size_t(r) * row], &bottomUp[size_t(height - 1 - r) * row], row);
    return topDown;
}

}  // namespace eng::gles
