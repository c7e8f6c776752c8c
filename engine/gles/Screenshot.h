#pragma once
// Pictures of what was drawn, as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::gles {

// RGBA pixels, rows from the top. False with a log line when the file cannot
// be written (the old file, if any, is left in place).
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
// The PNG bytes of the same, empty on failure.
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height);

// Reads the bound framebuffer (width x height from its bottom-left corner)
// and writes it.
bool saveFramebufferPng(const std::string& path, int width, int height);

}  // namespace eng::gles
