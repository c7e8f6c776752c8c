/*
 * Finds the alpha and colour pictures inside a container, decodes them and interleaves them into
 * four-byte pixels. Loading and probing both go through isZCI and readLayout before either picture
 * is touched, so the offsets they use lie within the data. A load then decodes both pictures and
 * builds a texture, while a probe reads only the headers and applies canPack, which makePackedData
 * also applies before it copies a pixel. A file without the marker is answered NotContainer with
 * no log line.
 */
#include "engine/render/LoadZCI.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {
// Built byte by byte, so it works at odd offsets such as 77 and on a host of either byte order.
// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit a
// signed int. The bytes 0x10, 0x02, 0, 0 give 528.
uint32_t readLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
}  // namespace

// The tests run left to right, so the marker is compared only once the length has shown that its
// bytes exist. 108 bytes are refused, 109 are enough.
bool LoadZCI::isZCI(const uint8_t* bytes, size_t length) {
    return bytes != nullptr && length > MIN_SIZE && std::memcmp(bytes + MARKER_OFFSET, MARKER, 4) == 0;
}

bool LoadZCI::readLayout(const uint8_t* bytes, size_t length, Layout& out) {
    out = Layout();
    if (!isZCI(bytes, length)) return false;
    // Both length fields end at 85, inside any file longer than 108 bytes.
    const uint64_t m = readLE32(bytes + COLOUR_LENGTH_OFFSET);
    const uint64_t l = readLE32(bytes + ALPHA_LENGTH_OFFSET);
    // With L = 424 in a 1000-byte file the alpha image takes bytes 0 to 499, so M may be at most
    // 500. In 32 bits the largest L plus 76 would wrap to 75 and slip past the check.
    const uint64_t alphaLength = l + ALPHA_LENGTH_BIAS;
    // 64-bit sums of two 32-bit values cannot wrap.
    if (alphaLength > length || m == 0 || alphaLength + m > length) return false;
    // Filled only after the checks, so a refusal leaves the cleared layout. Bytes beyond the end
    // of the colour image are accepted and ignored.
    out.alphaOffset = 0;
    out.alphaLength = size_t(alphaLength);
    out.colourOffset = size_t(alphaLength);
    out.colourLength = size_t(m);
    return true;
}

// When alpha fails, colour is left untouched; when colour fails, alpha is already filled. Use the
// two images only on Loaded. Their sizes are not compared here.
ZCIResult LoadZCI::decode(const std::string& path, const uint8_t* bytes, size_t length, Image& colour,
                          Image& alpha) {
    if (!isZCI(bytes, length)) return ZCIResult::NotContainer;
    Layout layout;
    if (!readLayout(bytes, length, layout)) {
        log("texture container %s: image lengths do not fit the file (%zu bytes)", path.c_str(), length);
        return ZCIResult::Damaged;
    }
    if (!alpha.initWithImageData(bytes + layout.alphaOffset, layout.alphaLength)) {
        log("texture container %s: alpha image does not decode", path.c_str());
        return ZCIResult::Undecodable;
    }
    if (!colour.initWithImageData(bytes + layout.colourOffset, layout.colourLength)) {
        log("texture container %s: colour image does not decode", path.c_str());
        return ZCIResult::Undecodable;
    }
    return ZCIResult::Loaded;
}

ZCIResult LoadZCI::probe(const std::string& path, const uint8_t* bytes, size_t length, int& width, int& height) {
    // Zeroed first and set only on success, so each refusal reports 0 x 0.
    width = height = 0;
    if (!isZCI(bytes, length)) return ZCIResult::NotContainer;
    Layout layout;
    if (!readLayout(bytes, length, layout)) {
        log("texture container %s: image lengths do not fit the file (%zu bytes)", path.c_str(), length);
        return ZCIResult::Damaged;
    }
    Image::Info alpha, colour;
    if (!Image::readHeader(bytes + layout.alphaOffset, layout.alphaLength, alpha)) {
        log("texture container %s: alpha image does not decode", path.c_str());
        return ZCIResult::Undecodable;
    }
    if (!Image::readHeader(bytes + layout.colourOffset, layout.colourLength, colour)) {
        log("texture container %s: colour image does not decode", path.c_str());
        return ZCIResult::Undecodable;
    }
    // A refusal here logs twice: canPack gives the reason, the line below adds the path.
    if (!canPack(colour.width, colour.height, colour.channels, alpha.width, alpha.height)) {
        log("texture container %s: the two images cannot be packed", path.c_str());
        return ZCIResult::PackFailed;
    }
    width = colour.width;
    height = colour.height;
    return ZCIResult::Loaded;
}

Texture2D* LoadZCI::loadZCI(const std::string& path, const uint8_t* bytes, size_t length, ZCIResult* result) {
    Image colour, alpha;
    ZCIResult r = decode(path, bytes, length, colour, alpha);
    Texture2D* texture = nullptr;
    if (r == ZCIResult::Loaded) {
        texture = new Texture2D();
        if (texture->initWithZCI(&colour, &alpha)) {
            texture->setFilePath(path);
        } else {
            log("texture container %s: the two images cannot be packed", path.c_str());
            // Drops the reference made by new, so the caller gets nullptr and has nothing to
            // release.
            texture->release();
            texture = nullptr;
            r = ZCIResult::PackFailed;
        }
    }
    if (result) *result = r;
    return texture;
}

bool LoadZCI::canPack(int colourWidth, int colourHeight, int colourChannels, int alphaWidth, int alphaHeight) {
    const int maxSide = Texture2D::getMaxTextureSize();
    if (colourWidth > maxSide || colourHeight > maxSide) {
        log("texture container: %d x %d exceeds the maximum texture size %d", colourWidth, colourHeight, maxSide);
        return false;
    }
    // Alpha needs no limit test of its own, because equal sides put it under the same limit.
    if (colourWidth != alphaWidth || colourHeight != alphaHeight) {
        log("texture container: colour %d x %d and alpha %d x %d differ", colourWidth, colourHeight, alphaWidth,
            alphaHeight);
        return false;
    }
    // A grey colour image has one byte per pixel; walking it three bytes at a
    // time would run off its end, so it cannot be packed.
    if (colourChannels < 3) {
        log("texture container: colour image has %d byte(s) per pixel, 3 needed", colourChannels);
        return false;
    }
    return true;
}

std::vector<uint8_t> LoadZCI::makePackedData(const Image* colour, const Image* alpha) {
    std::vector<uint8_t> out;
    if (!colour || !alpha || colour->empty() || alpha->empty()) return out;
    const size_t n = size_t(colour->getWidth()) * size_t(colour->getHeight());
    // Bytes per pixel come from the data size: a 2 x 2 picture of 12 bytes steps by 3, one of 16
    // bytes by 4. A fourth colour byte is stepped over, never copied.
    const size_t colourStep = colour->getDataLen() / n;
    size_t alphaStep = alpha->getDataLen() / n;
    if (alphaStep < 1) alphaStep = 1;
    // Has to precede the loop, which walks both pictures for n pixels and relies on equal sizes
    // and three colour bytes per pixel.
    if (!canPack(colour->getWidth(), colour->getHeight(), int(colourStep), alpha->getWidth(), alpha->getHeight()))
        return out;
    out.resize(n * 4);
    const uint8_t* c = colour->getData();
    const uint8_t* a = alpha->getData();
    uint8_t* o = out.data();
    for (size_t i = 0; i < n; ++i) {
        o[0] = c[0];
        o[1] = c[1];
        o[2] = c[2];
        o[3] = a[0];
        o += 4;
        c += colourStep;
        a += alphaStep;
    }
    return out;
}

}  // namespace eng
