/*
 * Keeps a GL texture for an engine texture and brings it up to date on demand.
 * ensureTextureUploaded compares the handle's epoch and version with the current ones, then
 * returns the name as it is or uploads the pixels through the state cache, making a name first if
 * there is none. A dying handle reports its page place and deletes its name, but only in the epoch
 * that made it.
 */
#include "engine/gles/GLTexture.h"

#include "engine/base/Log.h"
#include "engine/gles/GLState.h"
#include "engine/gles/TexturePages.h"
#include "engine/render/Texture2D.h"

namespace eng::gles {

namespace {
uint64_t g_uploads = 0;

bool glFormatOf(PixelFormat format, GLenum& out) {
    switch (format) {
        case PixelFormat::RGBA8888: out = GL_RGBA; return true;
        case PixelFormat::RGB888: out = GL_RGB; return true;
        case PixelFormat::AI88: out = GL_LUMINANCE_ALPHA; return true;
        case PixelFormat::I8: out = GL_LUMINANCE; return true;
        case PixelFormat::A8: out = GL_ALPHA; return true;
        case PixelFormat::None: break;
    }
    return false;
}
}  // namespace

uint64_t textureUploadCount() { return g_uploads; }
void noteTextureUpload() { ++g_uploads; }

GLTextureHandle::~GLTextureHandle() {
    TexturePages::noteFreed(_pagePlace.generation, _pagePlace.page, _pagePlace.x, _pagePlace.y, _pagePlace.width,
                            _pagePlace.height);
    // A name of a lost context is gone with it; deleting it could hit a name
    // the new context gave to something else.
    if (_name && _epoch == currentEpoch()) {
        // Forgotten before the delete, so the cache never holds a name that GL is free to hand out
        // again.
        if (GLStateCache* state = activeStateCache()) state->forgetTexture(_name);
        glDeleteTextures(1, &_name);
    }
}

GLTextureHandle* textureHandleOf(Texture2D* texture) {
    auto* handle = dynamic_cast<GLTextureHandle*>(texture->getRendererHandle());
    if (handle && handle->epoch() == currentEpoch()) return handle;
    // A stale handle is destroyed by this; its destructor leaves the old name alone because the
    // epochs differ.
    texture->setRendererHandle(std::make_unique<GLTextureHandle>(0, currentEpoch()));
    return static_cast<GLTextureHandle*>(texture->getRendererHandle());
}

GLuint ensureTextureUploaded(Texture2D* texture, GLStateCache& state) {
    if (!texture) return 0;
    auto* handle = dynamic_cast<GLTextureHandle*>(texture->getRendererHandle());
    const uint32_t epoch = currentEpoch();
    if (handle && handle->epoch() == epoch && handle->name() && handle->uploadedVersion() == texture->getContentVersion())
        return handle->name();
    // Without pixels nothing can be uploaded: a name of this epoch is still returned with its
    // older content, while a stale handle gives 0.
    if (!texture->hasPixels()) return handle && handle->epoch() == epoch ? handle->name() : 0;

    GLenum format = 0;
    if (!glFormatOf(texture->getPixelFormat(), format)) {
        log("Texture %s: pixel format %s cannot be uploaded", texture->getFilePath().c_str(),
            pixelFormatName(texture->getPixelFormat()));
        return 0;
    }
    if (!handle || handle->epoch() != epoch) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture->setRendererHandle(std::make_unique<GLTextureHandle>(name, epoch));
        handle = static_cast<GLTextureHandle*>(texture->getRendererHandle());
    } else if (!handle->name()) {
        // The handle was made without a name by textureHandleOf; filling the name in, rather than
        // replacing the handle, keeps its page place.
        GLuint name = 0;
        glGenTextures(1, &name);
        handle->setName(name);
    }
    state.bindTexture2D(handle->name());
    // Rows follow each other without padding. A 3-pixel RGB888 row has 9 bytes, where GL's default
    // alignment of 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter needs mipmaps, and only level 0 is loaded. GLES2 also requires
    // edge clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are stored top first; texture coordinates follow that (v = 0 at
    // the top row), so no flip is needed.
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), texture->getPixelsWide(), texture->getPixelsHigh(), 0, format,
                 GL_UNSIGNED_BYTE, texture->getPixels().data());
    handle->setUploadedVersion(texture->getContentVersion());
    ++g_uploads;
    return handle->name();
}

}  // namespace eng::gles
