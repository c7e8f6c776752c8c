#pragma once
// An off-screen drawing target: a framebuffer object with an RGBA colour
// texture and an 8-bit stencil buffer (for clipping). The off-screen surface
// draws the whole frame into one; grid effects capture a subtree into one.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace eng::gles {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Needs a current context. False with a log line when the driver refuses
    // every combination tried.
    bool create(int width, int height);
    void destroy();
    // The context is gone: forget the names without deleting them.
    void abandon();
    bool isValid() const { return _framebuffer != 0; }

    GLuint framebuffer() const { return _framebuffer; }
    GLuint colorTexture() const { return _color; }
    int width() const { return _width; }
    int height() const { return _height; }

    // The target's pixels, RGBA, rows from the top.
    std::vector<uint8_t> readPixels() const;

private:
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _stencil = 0;
    uint32_t _epoch = 0;
    int _width = 0;
    int _height = 0;
};

// RGBA pixels of the bound framebuffer, rows from the top.
std::vector<uint8_t> readFramebufferPixels(int x, int y, int width, int height);

}  // namespace eng::gles
