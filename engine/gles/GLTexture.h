#pragma once
// Textures on the GPU. An engine texture is uploaded the first time it is
// drawn and again whenever its pixels change or the context was lost; its GL
// name lives in the texture's renderer slot.
#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/render/RendererHandle.h"

namespace eng {
class Texture2D;
}

namespace eng::gles {

class GLStateCache;

class GLTextureHandle : public RendererHandle {
public:
    GLTextureHandle(GLuint name, uint32_t epoch) : _name(name), _epoch(epoch) {}
    ~GLTextureHandle() override;
    GLuint name() const { return _name; }
    uint32_t epoch() const { return _epoch; }
    uint32_t uploadedVersion() const { return _version; }
    void setUploadedVersion(uint32_t v) { _version = v; }

private:
    GLuint _name;
    uint32_t _epoch;
    uint32_t _version = 0;
};

// The GL name of `texture`, uploading it first when needed; 0 when the
// texture has no pixels or its format cannot be uploaded. Uploads are
// counted for tests and the frame statistics.
GLuint ensureTextureUploaded(Texture2D* texture, GLStateCache& state);
uint64_t textureUploadCount();

}  // namespace eng::gles
