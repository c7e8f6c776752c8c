#pragma once
// The one UTF-8 walker. Every count, cut and decode of text goes through it,
// so labels, edit boxes and rich text agree on what a character is.
//
// The rule: text is read as well-formed UTF-8 in the Unicode standard's sense
// (no overlong forms, no surrogates D800-DFFF, nothing above 10FFFF). Where
// the bytes are ill-formed, each maximal subpart (the longest run that starts
// a well-formed sequence but does not finish it, or else one single byte:
// a stray continuation byte, C0, C1, F5-FF) is one character that decodes
// to U+FFFD. So "\xE2\x82" is one character, "\xC0\xAF" two, "\xED\xA0\x80"
// three. Cutting functions keep the original bytes; only decoding replaces.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr char32_t UTF8_REPLACEMENT = 0xFFFD;

struct Utf8Char {
    char32_t codepoint = 0;  // UTF8_REPLACEMENT for an ill-formed subpart
    size_t length = 0;       // bytes taken, at least 1 inside the text
    bool wellFormed = false;
};

// The character starting at byte `at`; length 0 at or past the end.
Utf8Char utf8Decode(std::string_view text, size_t at);
// Number of characters.
size_t utf8Length(std::string_view text);
// Byte offset where character number `index` starts; the text's size when
// the text has no more than `index` characters.
size_t utf8Offset(std::string_view text, size_t index);
// The first `maxChars` characters.
std::string utf8Truncate(std::string_view text, size_t maxChars);
// The text without its last character (empty stays empty).
std::string utf8DropLast(std::string_view text);
std::u32string utf8ToUtf32(std::string_view text);

}  // namespace eng
