#pragma once
// The text rules of an edit box, apart from any node: lengths are counted in
// characters (UTF-8 code points), not bytes, so a limit never cuts a
// character in half; a single-line box takes a line break as the return key.
#include <cstddef>
#include <string>

namespace eng {

// Characters in a UTF-8 text; a byte that does not start a well-formed
// sequence counts as one character.
size_t utf8Length(const std::string& text);
// The first `maxChars` characters of the text.
std::string utf8Truncate(const std::string& text, size_t maxChars);
// The text without its last character (empty stays empty).
std::string utf8DropLast(const std::string& text);

struct TextInputResult {
    std::string text;        // the box's text after the input
    bool changed = false;    // differs from before
    bool returnPressed = false;  // a line break ended the input (single line)
    bool truncated = false;  // part of the input did not fit
};

// Appends `input` to `current`. maxLength < 0 means no limit; characters
// beyond the limit are dropped. In single-line mode the first line break
// ("\n" or "\r") ends the input there and counts as the return key.
TextInputResult applyTextInput(const std::string& current, const std::string& input, int maxLength,
                               bool singleLine);

}  // namespace eng
