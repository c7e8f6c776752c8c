#pragma once
// Small pictures made in code for tests: encoded PNG/JPEG bytes and files.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::testkit {

// width * height pixels of `channels` bytes, each pixel a copy of `pixel`
// (as many bytes as channels).
std::vector<uint8_t> solidPixels(int width, int height, int channels, const std::vector<uint8_t>& pixel);
std::vector<uint8_t> encodePng(const std::vector<uint8_t>& pixels, int width, int height, int channels);
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int channels,
                                int quality = 95);
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A solid PNG file of the given size.
bool writeSolidPng(const std::string& path, int width, int height, int channels = 4,
                   const std::vector<uint8_t>& pixel = {255, 255, 255, 255});

}  // namespace eng::testkit
