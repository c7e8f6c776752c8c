#include "utils/JSONWriter.h"

#include <charconv>
#include <cstddef>

#include <nlohmann/json.hpp>

void JSONWriter::separate() {
    if (_afterValue) _out.push_back(',');
    _afterValue = false;
}

JSONWriter& JSONWriter::key(std::string_view name) {
    separate();
    string(name);
    _out.push_back(':');
    return *this;
}

JSONWriter& JSONWriter::value(long long number) {
    separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    _out.append(digits, end);
    _afterValue = true;
    return *this;
}

JSONWriter& JSONWriter::value(bool flag) {
    separate();
    _out.append(flag ? "true" : "false");
    _afterValue = true;
    return *this;
}

JSONWriter& JSONWriter::value(std::string_view text) {
    separate();
    string(text);
    _afterValue = true;
    return *this;
}

JSONWriter& JSONWriter::open(char bracket) {
    separate();
    _out.push_back(bracket);
    return *this;
}

JSONWriter& JSONWriter::close(char bracket) {
    _out.push_back(bracket);
    _afterValue = true;
    return *this;
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i] that needs no
// escape (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF);
// 0 for anything else ('"', '\\', control characters, DEL, bytes that are
// not UTF-8).
std::size_t plainSequence(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const auto follows = [&](std::size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    const unsigned c = byte(i);
    if (c >= 0x20 && c < 0x7F) return c == '"' || c == '\\' ? 0 : 1;
    if (c >= 0xC2 && c <= 0xDF) return follows(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        return follows(i + 1, low, high) && follows(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        return follows(i + 1, low, high) && follows(i + 2) && follows(i + 3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

void JSONWriter::string(std::string_view text) {
    // Well-formed UTF-8 without '"', '\\' and control characters is written
    // as it is; anything else (escapes, bytes that are not UTF-8) goes
    // through the JSON layer's own writer, so that it comes out exactly as
    // JSONNode::write() has it.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = plainSequence(text, i);
        if (n == 0) break;
        i += n;
    }
    if (i == text.size()) {
        _out.push_back('"');
        _out.append(text);
        _out.push_back('"');
        return;
    }
    _out.append(nlohmann::ordered_json(std::string(text)).dump(-1, ' ', false,
                                                               nlohmann::ordered_json::error_handler_t::replace));
}
