#include "engine/ui/TextInput.h"

namespace eng {

namespace {

// Length in bytes of the character starting at text[i] (1 for a stray byte).
size_t charLength(const std::string& text, size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n == 1) return 1;
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += charLength(text, i)) ++count;
    return count;
}

std::string utf8Truncate(const std::string& text, size_t maxChars) {
    size_t i = 0, count = 0;
    while (i < text.size() && count < maxChars) {
        i += charLength(text, i);
        ++count;
    }
    return text.substr(0, i);
}

std::string utf8DropLast(const std::string& text) {
    size_t last = 0;
    for (size_t i = 0; i < text.size(); i += charLength(text, i)) last = i;
    return text.empty() ? text : text.substr(0, last);
}

TextInputResult applyTextInput(const std::string& current, const std::string& input, int maxLength,
                               bool singleLine) {
    TextInputResult r;
    std::string accepted = input;
    if (singleLine) {
        size_t br = accepted.find_first_of("\r\n");
        if (br != std::string::npos) {
            accepted.resize(br);
            r.returnPressed = true;
        }
    }
    std::string text = current + accepted;
    if (maxLength >= 0 && utf8Length(text) > size_t(maxLength)) {
        // Never cut what was already there, even if it is over the limit.
        size_t room = utf8Length(current) >= size_t(maxLength) ? 0 : size_t(maxLength) - utf8Length(current);
        text = current + utf8Truncate(accepted, room);
        r.truncated = true;
    }
    r.changed = text != current;
    r.text = std::move(text);
    return r;
}

}  // namespace eng
