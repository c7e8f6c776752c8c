/*
 * Filters GL state changes: each setter compares the wanted value with the remembered one and
 * calls GL only when they differ. While `_known` is false nothing remembered counts, so the other
 * setters go through useProgram first, which refills the fields with values that stand for
 * unknown. The epoch and the pointer to the running cache serve the texture handles, which use
 * them when they free GL names.
 */
#include "engine/gles/GLState.h"

#include <atomic>

namespace eng::gles {

namespace {
std::atomic<uint32_t> g_epoch{1};
GLStateCache* g_activeState = nullptr;
}  // namespace

void setActiveStateCache(GLStateCache* state) { g_activeState = state; }
GLStateCache* activeStateCache() { return g_activeState; }

uint32_t currentEpoch() { return g_epoch.load(); }
void advanceEpoch() { ++g_epoch; }

void GLStateCache::invalidate() { _known = false; }

void GLStateCache::useProgram(GLuint program) {
    if (_known && _program == program) return;
    if (!_known) {
        _known = true;
        // Everything else is unknown too: reach GL once for each.
        for (GLuint& t : _textures) t = ~0u;
        // -1 equals no unit, so the next bind calls glActiveTexture even for unit 0.
        _activeUnit = -1;
        _blendSrc = _blendDst = ~0u;
        _arrayBuffer = _elementBuffer = ~0u;
        _attribs = ~0u;
    }
    _program = program;
    glUseProgram(program);
}

void GLStateCache::bindTexture2D(GLuint texture, int unit) {
    if (unit < 0 || unit >= MAX_TEXTURE_UNITS) return;
    if (!_known) useProgram(0);
    if (_textures[unit] == texture && _activeUnit == unit) return;
    if (_activeUnit != unit) {
        _activeUnit = unit;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    }
    // The unit is switched even when the texture is already bound there, because glTexImage2D and
    // glTexParameteri act on the active unit.
    if (_textures[unit] == texture) return;
    _textures[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::blendFunc(GLenum src, GLenum dst) {
    if (!_known) useProgram(0);
    if (_blendSrc == src && _blendDst == dst) return;
    _blendSrc = src;
    _blendDst = dst;
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
    }
}

void GLStateCache::bindArrayBuffer(GLuint buffer) {
    if (!_known) useProgram(0);
    if (_arrayBuffer == buffer) return;
    _arrayBuffer = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GLStateCache::bindElementBuffer(GLuint buffer) {
    if (!_known) useProgram(0);
    if (_elementBuffer == buffer) return;
    _elementBuffer = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GLStateCache::enableVertexAttribs(uint32_t mask) {
    if (!_known) useProgram(0);
    if (_attribs == mask) return;
    for (GLuint i = 0; i < 8; ++i) {
        const bool want = (mask >> i) & 1u;
        // With `_attribs` unknown, `have` is made the opposite of `want`, so all eight attributes
        // are set. Going from binary 0011 to 0101 touches only attributes 1 and 2.
        const bool have = _attribs == ~0u ? !want : ((_attribs >> i) & 1u);
        if (want == have) continue;
        if (want)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
    _attribs = mask;
}

void GLStateCache::forgetTexture(GLuint texture) {
    if (!_known) return;
    // GL may give a deleted name to a new texture; an entry left here would make bindTexture2D
    // skip binding that one.
    for (GLuint& t : _textures)
        if (t == texture) t = ~0u;
}

void GLStateCache::forgetProgram(GLuint program) {
    if (_known && _program == program) _program = ~0u;
}

}  // namespace eng::gles
