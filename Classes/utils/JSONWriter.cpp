#include "utils/JSONWriter.h"

#include <charconv>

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

JSONWriter& JSONWriter::beginObject() {
    separate();
    _out.push_back('{');
    return *this;
}

JSONWriter& JSONWriter::endObject() {
    _out.push_back('}');
    _afterValue = true;
    return *this;
}

JSONWriter& JSONWriter::beginArray() {
    separate();
    _out.push_back('[');
    return *this;
}

JSONWriter& JSONWriter::endArray() {
    _out.push_back(']');
    _afterValue = true;
    return *this;
}

void JSONWriter::string(std::string_view text) {
    // Printable ASCII without '"' and '\\' is written as it is; anything else
    // (escapes, UTF-8, bytes that are not UTF-8) goes through the JSON layer's
    // own writer, so that it comes out exactly as JSONNode::write() has it.
    bool plain = true;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        _out.push_back('"');
        _out.append(text);
        _out.push_back('"');
        return;
    }
    _out.append(nlohmann::ordered_json(std::string(text)).dump(-1, ' ', false,
                                                               nlohmann::ordered_json::error_handler_t::replace));
}
