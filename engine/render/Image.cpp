/*
 * Turns PNG or JPEG bytes into an uncompressed pixel buffer, and answers questions about size from
 * the header alone. The silent probe recognises the format and reads the header; readHeader adds
 * the size limits and the log lines; initWithImageData passes that check before it lets stb_image
 * decode any pixels. Loading from a file resolves the path and sends the bytes down the same
 * route, while raw pixels skip the decoder.
 */
#include "engine/render/Image.h"

#include <atomic>
#include <climits>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

// The one translation unit that holds the decoder.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// The decoder's own backstop; Image::MAX_SIDE and MAX_PIXELS, checked on
// the header first, are the limits that count (and say so in the log).
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace eng {

static_assert(STBI_MAX_DIMENSIONS >= Image::MAX_SIDE, "the header check must see every picture it refuses");

namespace {
// Atomic, so the count stays right when several threads decode.
std::atomic<uint64_t> g_decodes{0};
}  // namespace

// Goes by the leading bytes, not by a file name. Each length test comes before the bytes are read,
// so short data ends as Unknown.
ImageFormat Image::detectFormat(const uint8_t* data, size_t length) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data) return ImageFormat::Unknown;
    if (length >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::Png;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

bool Image::probe(const uint8_t* data, size_t length, Info& out) {
    out = Info();
    ImageFormat format = detectFormat(data, length);
    // The decoder takes its length as an int, so anything longer is turned away before the cast
    // below.
    if (format == ImageFormat::Unknown || length > size_t(INT_MAX)) return false;
    int w = 0, h = 0, c = 0;
    if (!stbi_info_from_memory(data, int(length), &w, &h, &c)) return false;
    if (w <= 0 || h <= 0 || c < 1 || c > 4) return false;
    out.format = format;
    out.width = w;
    out.height = h;
    out.channels = c;
    return true;
}

bool Image::probeFile(const std::string& path, Info& out) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    return probe(bytes.data(), bytes.size(), out);
}

bool Image::readHeader(const uint8_t* data, size_t length, Info& out) {
    if (!probe(data, length, out)) {
        log("Image: data is not a PNG or JPEG picture (%zu bytes)", length);
        return false;
    }
    // Both sides may be within bounds and the area still too large, so the pixel total is checked
    // as well.
    if (out.width > MAX_SIDE || out.height > MAX_SIDE || int64_t(out.width) * out.height > MAX_PIXELS) {
        log("Image: %d x %d refused: larger than %d x %d or %lld pixels", out.width, out.height, MAX_SIDE, MAX_SIDE,
            static_cast<long long>(MAX_PIXELS));
        out = Info();
        return false;
    }
    return true;
}

uint64_t Image::getDecodeCount() { return g_decodes.load(); }

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    // The earlier picture goes first, so a failure further down leaves no stale pixels or size.
    _data.clear();
    _width = _height = _channels = 0;
    _format = ImageFormat::Unknown;

    Info info;
    if (!readHeader(data, length, info)) return false;
    // Counted before decoding: a picture that fails in the decoder is included, one refused by its
    // header is not.
    g_decodes.fetch_add(1);
    int w = 0, h = 0, c = 0;
    // The final 0 keeps the picture's own number of channels instead of converting it.
    stbi_uc* pixels = stbi_load_from_memory(data, int(length), &w, &h, &c, 0);
    if (!pixels) {
        log("Image: decoding failed: %s", stbi_failure_reason());
        return false;
    }
    if (w != info.width || h != info.height || c < 1 || c > 4) {
        stbi_image_free(pixels);
        log("Image: decoder answered an unexpected shape");
        return false;
    }
    // Copied into the vector, so the decoder's buffer can be freed at once on this path too.
    _data.assign(pixels, pixels + size_t(w) * size_t(h) * size_t(c));
    stbi_image_free(pixels);
    _width = w;
    _height = h;
    _channels = c;
    _format = info.format;
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: file not found: %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(full);
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode %s", full.c_str());
        return false;
    }
    // Recorded only after a successful decode.
    _filePath = full;
    return true;
}

bool Image::initWithRawData(std::vector<uint8_t> pixels, int width, int height, int channels) {
    // Checked before a member changes, so a mismatch leaves the current picture intact. A 2 x 3
    // picture with 4 channels must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 ||
        pixels.size() != size_t(width) * size_t(height) * size_t(channels)) {
        log("Image: raw data does not match %d x %d x %d", width, height, channels);
        return false;
    }
    _data = std::move(pixels);
    _width = width;
    _height = height;
    _channels = channels;
    _format = ImageFormat::Unknown;
    return true;
}

}  // namespace eng
