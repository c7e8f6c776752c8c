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
    // 0 until the texture is uploaded on its own (one drawn only from a
    // texture page has none).
    GLuint name() const { return _name; }
    void setName(GLuint name) { _name = name; }
    // Where the texture lies in the renderer's texture pages, as of the
    // pages' generation (0: nowhere).
    struct PagePlace {
        uint32_t generation = 0;
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;
        uint32_t version = 0;  // of the content uploaded there
    };
    PagePlace& pagePlace() { return _pagePlace; }
    uint32_t epoch() const { return _epoch; }
    uint32_t uploadedVersion() const { return _version; }
    void setUploadedVersion(uint32_t v) { _version = v; }

private:
    GLuint _name;
    uint32_t _epoch;
    uint32_t _version = 0;
    PagePlace _pagePlace;
};

// The texture's handle of the current context, made (without a GL name)
// when it has none.
GLTextureHandle* textureHandleOf(Texture2D* texture);

// The GL name of `texture`, uploading it first when needed; 0 when the
// texture has no pixels or its format cannot be uploaded. Uploads are
// counted for tests and the frame statistics.
GLuint ensureTextureUploaded(Texture2D* texture, GLStateCache& state);
uint64_t textureUploadCount();
// Counts an upload made elsewhere (into a texture page).
void noteTextureUpload();

}  // namespace eng::gles
