/*
 * Turns RGBA pixels into a PNG in memory and then hands the whole image to the file writer.
 * Encoding failures are reported as an empty vector, so nothing reaches the disk unless encoding
 * succeeded. Saving a framebuffer reads whichever one is bound, from its lower left corner.
 */
#include "engine/gles/Screenshot.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/gles/RenderTarget.h"

// The encoder is compiled into this file only.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::gles {

namespace {
// Encoder callback: the context is the output vector, and each chunk is added at its end.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out;
    // The encoder gets only a pointer, so the length is checked here: 2x3 pixels must be exactly
    // 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return out;
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
    return out;
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    const std::vector<uint8_t> png = encodePng(rgba, width, height);
    if (png.empty()) {
        log("Screenshot %s: nothing to write for %dx%d pixels", path.c_str(), width, height);
        return false;
    }
    return FileUtils::getInstance()->writeFileAtomically(path, std::string(png.begin(), png.end()));
}

bool saveFramebufferPng(const std::string& path, int width, int height) {
    return writePng(path, readFramebufferPixels(0, 0, width, height), width, height);
}

}  // namespace eng::gles
