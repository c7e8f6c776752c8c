#pragma once
// A texture as the engine sees it: size, pixel format, premultiplied flag and
// a main-memory copy of its pixels. No GL object is made here; a renderer
// uploads the pixels when it first draws the texture and keeps its GL name in
// the renderer handle slot. The content version tells it when to upload again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RendererHandle.h"

namespace eng {

class Image;

enum class PixelFormat {
    None,
    RGBA8888,  // 4 bytes: red, green, blue, alpha
    RGB888,    // 3 bytes
    AI88,      // 2 bytes: intensity, alpha
    I8,        // 1 byte: intensity
    A8,        // 1 byte: alpha only (glyph masks)
};

int bytesPerPixel(PixelFormat format);
bool formatHasAlpha(PixelFormat format);
const char* pixelFormatName(PixelFormat format);

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // The largest side a texture may have. The headless default suits every
    // device the game targets; a renderer sets the real value of its context.
    static int getMaxTextureSize();
    static void setMaxTextureSize(int pixels);

    // From a decoded picture. Pictures with alpha are premultiplied on the
    // way (and flagged so); pictures without alpha are taken as they are.
    bool initWithImage(const Image& image);
    // Raw pixels in `format`, `width` x `height`; the content size equals the
    // pixel size.
    bool initWithData(std::vector<uint8_t> pixels, PixelFormat format, int width, int height,
                      bool premultiplied);

    // The two-image container: packs the colour and the alpha picture into
    // one RGBA8888 texture. False when packing fails (the texture is then
    // left as it was).
    bool initWithZCI(const Image* colour, const Image* alpha);
    // Takes packed RGBA8888 pixels and marks the texture premultiplied.
    bool initWithZCIData(std::vector<uint8_t> pixels, int width, int height);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    bool hasAlpha() const { return formatHasAlpha(_pixelFormat); }
    bool hasPixels() const { return !_pixels.empty(); }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // A renderer that keeps its own copy may drop ours after uploading.
    void dropPixels() { std::vector<uint8_t>().swap(_pixels); }

    // Bumped whenever the pixels are replaced.
    uint32_t getContentVersion() const { return _contentVersion; }

    // Full path of the picture file the texture was made from ("" for
    // textures made from memory). Reloads read it again.
    const std::string& getFilePath() const { return _filePath; }
    void setFilePath(const std::string& path) { _filePath = path; }

    RendererHandle* getRendererHandle() const { return _rendererHandle.get(); }
    void setRendererHandle(std::unique_ptr<RendererHandle> handle) { _rendererHandle = std::move(handle); }

private:
    void assign(std::vector<uint8_t> pixels, PixelFormat format, int width, int height, bool premultiplied);

    std::vector<uint8_t> _pixels;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    PixelFormat _pixelFormat = PixelFormat::None;
    bool _premultiplied = false;
    uint32_t _contentVersion = 0;
    std::string _filePath;
    std::unique_ptr<RendererHandle> _rendererHandle;
};

}  // namespace eng
