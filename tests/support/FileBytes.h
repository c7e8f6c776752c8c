#pragma once
// Whole files as bytes, for tests that set up or look at files directly.
// Header-only.
#include <fstream>
#include <iterator>
#include <string>

namespace eng::testkit {

inline void writeFileBytes(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// "" when the file cannot be read.
inline std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace eng::testkit
