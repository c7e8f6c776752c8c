#pragma once
// Builds two-image texture containers: an alpha PNG that carries a private
// "zcim" chunk right after its header chunk, followed by the colour image.
// The chunk's type lands on bytes 37..40 of the file and its data holds, at
// data offsets 36 and 40, the colour image's length and the alpha image's
// length minus 76 (both little-endian). Header-only so that tests can build
// their own fixtures with the same code as the tool.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace texpack {

constexpr size_t kChunkDataLength = 44;

inline void putLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

inline void putBE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Container bytes from an encoded alpha PNG and an encoded colour image (PNG
// or JPEG). False with `error` set when the alpha file is not a PNG that
// starts with its header chunk, or a length does not fit 32 bits.
inline bool buildContainer(const std::vector<uint8_t>& alphaPng, const std::vector<uint8_t>& colour,
                           std::vector<uint8_t>& out, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    constexpr size_t kHeaderEnd = 33;  // signature 8 + IHDR chunk 25
    if (alphaPng.size() < kHeaderEnd || std::memcmp(alphaPng.data(), kSignature, 8) != 0 ||
        std::memcmp(alphaPng.data() + 12, "IHDR", 4) != 0 || alphaPng[8] != 0 || alphaPng[9] != 0 ||
        alphaPng[10] != 0 || alphaPng[11] != 13) {
        error = "the alpha image must be a PNG file";
        return false;
    }
    if (colour.empty()) {
        error = "the colour image is empty";
        return false;
    }
    const uint64_t alphaLength = uint64_t(alphaPng.size()) + 12 + kChunkDataLength;
    if (alphaLength - 76 > 0xFFFFFFFFu || colour.size() > 0xFFFFFFFFu) {
        error = "an image is too large for a container";
        return false;
    }
    uint8_t chunk[12 + kChunkDataLength] = {};
    putBE32(chunk, uint32_t(kChunkDataLength));
    std::memcpy(chunk + 4, "zcim", 4);
    uint8_t* data = chunk + 8;
    putLE32(data + 36, uint32_t(colour.size()));
    putLE32(data + 40, uint32_t(alphaLength - 76));
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, chunk + 4, uInt(4 + kChunkDataLength));
    putBE32(chunk + 8 + kChunkDataLength, uint32_t(crc));

    out.clear();
    out.reserve(size_t(alphaLength) + colour.size());
    out.insert(out.end(), alphaPng.begin(), alphaPng.begin() + kHeaderEnd);
    out.insert(out.end(), chunk, chunk + sizeof(chunk));
    out.insert(out.end(), alphaPng.begin() + kHeaderEnd, alphaPng.end());
    out.insert(out.end(), colour.begin(), colour.end());
    return true;
}

// Splits RGBA8888 pixels into premultiplied RGB colour pixels and one-byte
// alpha pixels, as the container expects.
inline void splitRgba(const uint8_t* rgba, size_t pixelCount, std::vector<uint8_t>& rgb,
                      std::vector<uint8_t>& alpha) {
    rgb.resize(pixelCount * 3);
    alpha.resize(pixelCount);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint32_t a = rgba[i * 4 + 3];
        for (int k = 0; k < 3; ++k) {
            const uint32_t t = uint32_t(rgba[i * 4 + size_t(k)]) * a + 128;
            rgb[i * 3 + size_t(k)] = uint8_t((t + (t >> 8)) >> 8);
        }
        alpha[i] = uint8_t(a);
    }
}

}  // namespace texpack
