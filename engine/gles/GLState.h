#pragma once
// What the renderer remembers of the GL state, so that a draw sets only what
// changed, and the epoch of the current context: every GL name is made in
// one epoch; after a context loss the epoch moves on, and names of an older
// epoch are made again instead of being used or deleted.
#include <GLES2/gl2.h>

#include <cstdint>

namespace eng::gles {

uint32_t currentEpoch();
// The context is gone (or replaced): every GL name made so far is stale.
void advanceEpoch();

class GLStateCache;
// The state cache that handles deleting their GL names tell (the running
// renderer's); nullptr when no renderer runs, so a name freed after its
// renderer is gone touches no stale cache.
void setActiveStateCache(GLStateCache* state);
GLStateCache* activeStateCache();

class GLStateCache {
public:
    // Forget everything: the next call of each setter reaches GL.
    void invalidate();

    // Texture units the cache follows; a batch uses at most this many.
    static constexpr int MAX_TEXTURE_UNITS = 8;

    void useProgram(GLuint program);
    // Binds on texture unit `unit` (0 .. MAX_TEXTURE_UNITS - 1).
    void bindTexture2D(GLuint texture, int unit = 0);
    void blendFunc(GLenum src, GLenum dst);
    void bindArrayBuffer(GLuint buffer);
    void bindElementBuffer(GLuint buffer);
    // Bit i set: vertex attribute i enabled.
    void enableVertexAttribs(uint32_t mask);
    // A texture or program is being deleted: forget it if bound.
    void forgetTexture(GLuint texture);
    void forgetProgram(GLuint program);

private:
    bool _known = false;
    GLuint _program = 0;
    GLuint _textures[MAX_TEXTURE_UNITS] = {};
    int _activeUnit = -1;
    GLenum _blendSrc = GL_ONE, _blendDst = GL_ZERO;
    GLuint _arrayBuffer = 0;
    GLuint _elementBuffer = 0;
    uint32_t _attribs = 0;
};

}  // namespace eng::gles
