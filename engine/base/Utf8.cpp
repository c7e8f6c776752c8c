/*
 * Splits text into characters with a single decoder, utf8Decode, and builds the counting, cutting
 * and converting functions on top of it. Each of them starts at byte 0 and steps by the length the
 * decoder reports, so their boundaries agree. The stepping ends because that length is at least 1
 * inside the text.
 */
#include "engine/base/Utf8.h"

namespace eng {

Utf8Char utf8Decode(std::string_view text, size_t at) {
    Utf8Char out;
    if (at >= text.size()) return out;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    out.length = 1;
    out.codepoint = UTF8_REPLACEMENT;
    if (lead < 0x80) {
        out.codepoint = lead;
        out.wellFormed = true;
        return out;
    }
    // Length, first bits and the allowed range of the second byte, which is
    // what rules out overlong forms, surrogates and values above 10FFFF.
    size_t need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return out;  // a continuation byte, C0, C1 or F5-FF on its own
    }
    for (size_t k = 1; k < need; ++k) {
        if (at + k >= text.size()) return out;  // cut short: what was there is one subpart
        const unsigned char c = byte(at + k);
        if (c < lo || c > hi) return out;
        // Only the second byte has a narrowed range; the later ones may be anything from 80 to BF.
        lo = 0x80;
        hi = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 82 and then 20AC
        // (all hex).
        cp = (cp << 6) | (c & 0x3F);
        // Grows only once a byte is accepted, so an early return reports the subpart's length and
        // the refused byte starts the next character.
        out.length = k + 1;
    }
    out.codepoint = cp;
    out.wellFormed = true;
    return out;
}

size_t utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += utf8Decode(text, i).length) ++count;
    return count;
}

size_t utf8Offset(std::string_view text, size_t index) {
    size_t i = 0;
    for (size_t n = 0; n < index && i < text.size(); ++n) i += utf8Decode(text, i).length;
    return i;
}

std::string utf8Truncate(std::string_view text, size_t maxChars) {
    return std::string(text.substr(0, utf8Offset(text, maxChars)));
}

// Goes forward from the start, remembering where the latest character began, so the cut falls on
// the decoder's own boundaries even in ill-formed text.
std::string utf8DropLast(std::string_view text) {
    size_t last = 0;
    for (size_t i = 0; i < text.size(); i += utf8Decode(text, i).length) last = i;
    return std::string(text.substr(0, last));
}

std::u32string utf8ToUtf32(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is always enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Utf8Char c = utf8Decode(text, i);
        out.push_back(c.codepoint);
        i += c.length;
    }
    return out;
}

}  // namespace eng
