/*
 * Builds test images in three steps that also work alone: fill a pixel buffer, encode it into a
 * byte vector in memory, write those bytes to a path. Buffers are tightly packed, width * channels
 * bytes a row, and the encoders take the same dimensions the buffer was filled with. The encoders
 * report failure only through an empty result.
 */
#pragma once
// Small pictures made in code for tests: encoded PNG/JPEG bytes and files.
// Header-only: the encoder is compiled static into each test that uses it.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace eng::testkit {

namespace detail {
// The encoder's write callback; context is the output vector. One image may arrive in several
// chunks, so each goes after the bytes already there.
inline void appendBytes(void* context, void* data, int size) {
    if (size <= 0) return;
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const size_t old = out->size();
    out->resize(old + size_t(size));
    std::memcpy(out->data() + old, data, size_t(size));
}
}  // namespace detail

inline std::vector<uint8_t> solidPixels(int width, int height, int channels, const std::vector<uint8_t>& pixel) {
    std::vector<uint8_t> out(size_t(width) * size_t(height) * size_t(channels));
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t k = i % size_t(channels);
        // Channels that pixel leaves out become 255: {10, 20, 30} with 4 channels gives 10, 20,
        // 30, 255 for each pixel.
        out[i] = k < pixel.size() ? pixel[k] : 255;
    }
    return out;
}

inline std::vector<uint8_t> encodePng(const std::vector<uint8_t>& pixels, int width, int height, int channels) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(detail::appendBytes, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

inline std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int channels,
                                int quality = 95) {
    std::vector<uint8_t> out;
    // JPEG has no alpha, so a fourth channel is ignored.
    stbi_write_jpg_to_func(detail::appendBytes, &out, width, height, channels, pixels.data(), quality);
    return out;
}

inline bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

inline bool writeSolidPng(const std::string& path, int width, int height, int channels = 4,
                          const std::vector<uint8_t>& pixel = {255, 255, 255, 255}) {
    const std::vector<uint8_t> pixels = solidPixels(width, height, channels, pixel);
    const std::vector<uint8_t> png = encodePng(pixels, width, height, channels);
    // Stops before writeBytes would truncate an existing file.
    if (png.empty()) return false;
    return writeBytes(path, png);
}

}  // namespace eng::testkit
