/*
 * Fills a texture's main-memory state from decoded pictures, raw pixels or the undecoded bytes of
 * a file. Each initialiser checks its input first and then goes through assign, so refused input
 * leaves the earlier contents alone. The encoded initialisers store the file's bytes with the size
 * and format already settled, and decodeNow later turns those bytes into pixels behind the const
 * getters. A successful initialiser raises the content version; decoding late or dropping the
 * pixels does not.
 */
#include "engine/render/Texture2D.h"

#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/LoadZCI.h"

namespace eng {

namespace {
// One limit shared by all textures. It is checked only when a texture is initialised, so lowering
// it later does not affect textures that already exist.
std::atomic<int> g_maxTextureSize{4096};

// A channel count outside 1 to 4 gives None, which assignEncoded refuses.
PixelFormat formatForChannels(int channels) {
    switch (channels) {
        case 1: return PixelFormat::I8;
        case 2: return PixelFormat::AI88;
        case 3: return PixelFormat::RGB888;
        case 4: return PixelFormat::RGBA8888;
        default: return PixelFormat::None;
    }
}

// (c * a) / 255, rounded to nearest.
inline uint8_t mul255(uint32_t c, uint32_t a) {
    // Adding t >> 8 before the final shift makes up for dividing by 256 instead of 255. For c =
    // 200 and a = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives 100, the rounded value of
    // 100.39.
    uint32_t t = c * a + 128;
    return uint8_t((t + (t >> 8)) >> 8);
}

// One RGBA pixel.
inline void premultiplyRgba(uint8_t* q) {
    const uint8_t a = q[3];
    if (a == 255) return;
    if (a == 0) {
        q[0] = q[1] = q[2] = 0;
        return;
    }
    // Alpha itself stays as it is: (200, 100, 50, 128) becomes (100, 50, 25, 128).
    q[0] = mul255(q[0], a), q[1] = mul255(q[1], a), q[2] = mul255(q[2], a);
}

// A picture with an alpha channel is premultiplied.
bool premultipliesChannels(int channels) { return channels == 2 || channels == 4; }

// Premultiplies in place. An opaque pixel stays as it is (mul255(c, 255) is
// c) and a clear one becomes 0, so both skip the multiplications; most
// pixels of the game's pictures are one or the other.
void premultiplyInPlace(std::vector<uint8_t>& pixels, int channels) {
    if (!premultipliesChannels(channels)) return;
    if (channels == 4) {
        // Two pixels at a time past runs of opaque ones.
        uint8_t* p = pixels.data();
        const size_t n = pixels.size() / 4;
        constexpr uint64_t OPAQUE = 0xFF000000FF000000ull;  // both alphas, little or big end alike
        size_t i = 0;
        for (; i + 2 <= n; i += 2) {
            uint64_t two;
            // memcpy reads the eight bytes without asking for 64-bit alignment and without
            // breaking the aliasing rules, as a pointer cast would.
            std::memcpy(&two, p + i * 4, 8);
            // Both alphas must be 255 to skip the pair. If just one is, both pixels go on to
            // premultiplyRgba, which returns at once for the opaque one.
            if ((two & OPAQUE) == OPAQUE) continue;
            premultiplyRgba(p + i * 4);
            premultiplyRgba(p + i * 4 + 4);
        }
        // With an odd pixel count one pixel is left over: for n = 5 the pair loop stops at i = 4
        // and this handles pixel 4.
        for (; i < n; ++i) premultiplyRgba(p + i * 4);
        return;
    }
    // Only two-channel pictures get here, so step is 2 and alphaIndex is 1: one intensity byte is
    // scaled by the alpha byte after it.
    const size_t step = size_t(channels);
    const size_t alphaIndex = step - 1;
    uint8_t* p = pixels.data();
    const size_t n = pixels.size();
    for (size_t i = 0; i + step <= n; i += step) {
        const uint8_t a = p[i + alphaIndex];
        if (a == 255) continue;
        if (a == 0) {
            for (size_t k = 0; k < alphaIndex; ++k) p[i + k] = 0;
            continue;
        }
        for (size_t k = 0; k < alphaIndex; ++k) p[i + k] = mul255(p[i + k], a);
    }
}

// The picture's pixels as a texture holds them: premultiplied when the
// picture has alpha.
std::vector<uint8_t> texturePixelsOf(const Image& image) {
    // The image is const and may be used again by the caller, so premultiplying works on a copy.
    std::vector<uint8_t> pixels(image.getData(), image.getData() + image.getDataLen());
    premultiplyInPlace(pixels, image.getChannels());
    return pixels;
}

// The same, taking the image's pixels over instead of copying them.
std::vector<uint8_t> texturePixelsOf(Image&& image) {
    // Only the byte buffer is moved out; the channel count is still read from the image on the
    // next line.
    std::vector<uint8_t> pixels = std::move(image.pixels());
    premultiplyInPlace(pixels, image.getChannels());
    return pixels;
}
}  // namespace

int bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return 4;
        case PixelFormat::RGB888: return 3;
        case PixelFormat::AI88: return 2;
        case PixelFormat::I8:
        case PixelFormat::A8: return 1;
        case PixelFormat::None: break;
    }
    // Zero marks a format without pixels; initWithData relies on it to refuse None.
    return 0;
}

bool formatHasAlpha(PixelFormat format) {
    return format == PixelFormat::RGBA8888 || format == PixelFormat::AI88 || format == PixelFormat::A8;
}

const char* pixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return "RGBA8888";
        case PixelFormat::RGB888: return "RGB888";
        case PixelFormat::AI88: return "AI88";
        case PixelFormat::I8: return "I8";
        case PixelFormat::A8: return "A8";
        case PixelFormat::None: break;
    }
    return "None";
}

Texture2D::~Texture2D() = default;

int Texture2D::getMaxTextureSize() { return g_maxTextureSize.load(); }

// Zero and negative limits are raised to 1, so the stored limit is at least one pixel.
void Texture2D::setMaxTextureSize(int pixels) { g_maxTextureSize.store(pixels > 0 ? pixels : 1); }

// Replaces the whole content at once. It checks nothing, so callers must have matched the buffer
// to the format and size beforehand. The file path and the renderer handle are left alone; a
// renderer sees the change through the content version.
void Texture2D::assign(std::vector<uint8_t> pixels, PixelFormat format, int width, int height,
                       bool premultiplied) {
    // Swapping with an empty temporary gives the memory back at once, which clear() need not do.
    // Any decode still pending belonged to the old content and is dropped with it.
    std::vector<uint8_t>().swap(_encoded);
    _pending = Pending::None;
    _pixels = std::move(pixels);
    _pixelFormat = format;
    _pixelsWide = width;
    _pixelsHigh = height;
    _contentSize = Size(float(width), float(height));
    _premultiplied = premultiplied;
    ++_contentVersion;
}

bool Texture2D::initWithImage(const Image& image) {
    if (!checkImage(image)) return false;
    assign(texturePixelsOf(image), formatForChannels(image.getChannels()), image.getWidth(), image.getHeight(),
           premultipliesChannels(image.getChannels()));
    // An image without a path must not wipe the one the caller set: TextureCache sets the path
    // before initialising, and reloads depend on it.
    if (!image.getFilePath().empty()) _filePath = image.getFilePath();
    return true;
}

bool Texture2D::initWithImage(Image&& image) {
    if (!checkImage(image)) return false;
    // Shape and path are read before the image is moved from, because the order in which the
    // arguments of assign are evaluated is not fixed.
    const int channels = image.getChannels(), width = image.getWidth(), height = image.getHeight();
    if (!image.getFilePath().empty()) _filePath = image.getFilePath();
    assign(texturePixelsOf(std::move(image)), formatForChannels(channels), width, height,
           premultipliesChannels(channels));
    return true;
}

bool Texture2D::checkImage(const Image& image) {
    if (image.empty()) {
        log("Texture2D: empty image");
        return false;
    }
    const int maxSide = getMaxTextureSize();
    // A side equal to the limit passes: with 4096, a width of 4096 is accepted and 4097 is
    // refused.
    if (image.getWidth() > maxSide || image.getHeight() > maxSide) {
        log("Texture2D: image %d x %d exceeds the maximum texture size %d", image.getWidth(), image.getHeight(),
            maxSide);
        return false;
    }
    return true;
}

bool Texture2D::initWithData(std::vector<uint8_t> pixels, PixelFormat format, int width, int height,
                             bool premultiplied) {
    const int bpp = bytesPerPixel(format);
    // The byte count must match exactly: 2 x 2 in RGBA8888 takes 16 bytes, no more and no fewer.
    // The sides are known to be positive before they are converted to size_t, where a negative one
    // would turn into a huge number.
    if (bpp == 0 || width <= 0 || height <= 0 ||
        pixels.size() != size_t(width) * size_t(height) * size_t(bpp)) {
        log("Texture2D: %zu bytes do not make a %d x %d %s texture", pixels.size(), width, height,
            pixelFormatName(format));
        return false;
    }
    const int maxSide = getMaxTextureSize();
    if (width > maxSide || height > maxSide) {
        log("Texture2D: %d x %d exceeds the maximum texture size %d", width, height, maxSide);
        return false;
    }
    assign(std::move(pixels), format, width, height, premultiplied);
    return true;
}

bool Texture2D::assignEncoded(std::vector<uint8_t> fileBytes, Pending kind, PixelFormat format, int width,
                              int height, bool premultiplied) {
    if (fileBytes.empty() || format == PixelFormat::None || width <= 0 || height <= 0) {
        log("Texture2D: no picture file of %d x %d to decode later", width, height);
        return false;
    }
    const int maxSide = getMaxTextureSize();
    if (width > maxSide || height > maxSide) {
        log("Texture2D: image %d x %d exceeds the maximum texture size %d", width, height, maxSide);
        return false;
    }
    // assign empties _encoded and resets _pending, so both must be set after it; the other way
    // round the file's bytes would be lost. Until the decode, _pixels is empty while size, format
    // and flag are already valid.
    assign({}, format, width, height, premultiplied);
    _encoded = std::move(fileBytes);
    _pending = kind;
    return true;
}

bool Texture2D::initWithEncodedImage(std::vector<uint8_t> fileBytes, int width, int height, int channels) {
    return assignEncoded(std::move(fileBytes), Pending::Picture, formatForChannels(channels), width, height,
                         premultipliesChannels(channels));
}

bool Texture2D::initWithEncodedZCI(std::vector<uint8_t> fileBytes, int width, int height) {
    // Containers pack to premultiplied RGBA8888 whatever their halves hold, so the caller gives
    // only the size.
    return assignEncoded(std::move(fileBytes), Pending::Container, PixelFormat::RGBA8888, width, height, true);
}

// The pixels are those the eager load would have made; a picture that does
// not decode to the shape its header promised gives none. The content version
// stays: the content is the one the texture has had since it was made.
void Texture2D::decodeNow() const {
    std::vector<uint8_t> bytes;
    // The bytes and the pending mark are taken away before decoding, so a picture that fails is
    // tried and logged once, not at each hasPixels or getPixels. The bytes are freed when this
    // method returns.
    bytes.swap(_encoded);
    const Pending kind = _pending;
    _pending = Pending::None;
    std::vector<uint8_t> pixels;
    if (kind == Pending::Picture) {
        Image image;
        // Callers may already have used the size and format from the header, so the decoded
        // picture must agree with them. A header of 64 x 64 followed by a picture of 64 x 32
        // leaves the texture without pixels.
        if (image.initWithImageData(bytes.data(), bytes.size()) && image.getWidth() == _pixelsWide &&
            image.getHeight() == _pixelsHigh && formatForChannels(image.getChannels()) == _pixelFormat) {
            pixels = texturePixelsOf(std::move(image));
        }
    } else {
        Image colour, alpha;
        if (LoadZCI::decode(_filePath, bytes.data(), bytes.size(), colour, alpha) == ZCIResult::Loaded &&
            colour.getWidth() == _pixelsWide && colour.getHeight() == _pixelsHigh) {
            pixels = LoadZCI::makePackedData(&colour, &alpha);
        }
    }
    // Failures of both kinds end up here as an empty buffer; size, format and premultiplied flag
    // stay as announced.
    if (pixels.empty()) log("Texture2D: %s does not decode; the texture has no pixels", _filePath.c_str());
    _pixels = std::move(pixels);
}

// Also gives up a decode that has not happened yet, so afterwards hasPixels is false until the
// texture is initialised again. Size, format and content version stay, and the renderer's copy
// still counts as current.
void Texture2D::dropPixels() {
    std::vector<uint8_t>().swap(_pixels);
    std::vector<uint8_t>().swap(_encoded);
    _pending = Pending::None;
}

bool Texture2D::initWithZCI(const Image* colour, const Image* alpha) {
    // Packs into a buffer of its own first, so a failure returns before the texture is touched.
    std::vector<uint8_t> packed = LoadZCI::makePackedData(colour, alpha);
    if (packed.empty()) return false;
    return initWithZCIData(std::move(packed), colour->getWidth(), colour->getHeight());
}

bool Texture2D::initWithZCIData(std::vector<uint8_t> pixels, int width, int height) {
    // initWithData checks the length: a 2 x 3 picture must bring 24 bytes.
    return initWithData(std::move(pixels), PixelFormat::RGBA8888, width, height, true);
}

}  // namespace eng
