#pragma once
// A texture as the engine sees it: size, pixel format, premultiplied flag and
// a main-memory copy of its pixels. No GL object is made here; a renderer
// uploads the pixels when it first draws the texture and keeps its GL name in
// the renderer handle slot. The content version tells it when to upload again.
//
// A texture made from a picture file's bytes without decoding them (the
// texture cache does so while nothing draws) knows its size and format from
// the file's header and decodes its pixels the first time they are asked for
// (hasPixels, getPixels); until then it holds the file's bytes. GL thread only.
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
    // The same, taking the image's pixels over (the image is left empty).
    bool initWithImage(Image&& image);
    // Raw pixels in `format`, `width` x `height`; the content size equals the
    // pixel size.
    bool initWithData(std::vector<uint8_t> pixels, PixelFormat format, int width, int height,
                      bool premultiplied);

    // From the bytes of a PNG or JPEG file whose header said width x height
    // x channels (Image::readHeader), decoded on first use of the pixels:
    // format and premultiplied flag are those initWithImage would give.
    bool initWithEncodedImage(std::vector<uint8_t> fileBytes, int width, int height, int channels);
    // From the bytes of a two-image container that packs into width x
    // height (LoadZCI::probe), packed on first use of the pixels.
    bool initWithEncodedZCI(std::vector<uint8_t> fileBytes, int width, int height);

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
    // Both decode pixels still pending first. A picture that then fails to
    // decode (its data is damaged past the header) is logged and has none.
    bool hasPixels() const {
        decodePending();
        return !_pixels.empty();
    }
    const std::vector<uint8_t>& getPixels() const {
        decodePending();
        return _pixels;
    }
    // Pixels are still to be decoded from the file's bytes (asks nothing of
    // the decoder).
    bool isDecodePending() const { return _pending != Pending::None; }
    // A renderer that keeps its own copy may drop ours after uploading.
    void dropPixels();

    // Bumped whenever the pixels are replaced.
    uint32_t getContentVersion() const { return _contentVersion; }

    // Full path of the picture file the texture was made from ("" for
    // textures made from memory). Reloads read it again.
    const std::string& getFilePath() const { return _filePath; }
    void setFilePath(const std::string& path) { _filePath = path; }

    RendererHandle* getRendererHandle() const { return _rendererHandle.get(); }
    void setRendererHandle(std::unique_ptr<RendererHandle> handle) { _rendererHandle = std::move(handle); }

private:
    // A picture a texture can be made of (not empty, within the maximum size).
    static bool checkImage(const Image& image);
    enum class Pending { None, Picture, Container };

    void assign(std::vector<uint8_t> pixels, PixelFormat format, int width, int height, bool premultiplied);
    bool assignEncoded(std::vector<uint8_t> fileBytes, Pending kind, PixelFormat format, int width, int height,
                       bool premultiplied);
    void decodePending() const {
        if (_pending != Pending::None) decodeNow();
    }
    void decodeNow() const;

    // Decoded on first use, hence mutable.
    mutable std::vector<uint8_t> _pixels;
    mutable std::vector<uint8_t> _encoded;  // the file's bytes while _pending
    mutable Pending _pending = Pending::None;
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
