/*
 * Runs one table of texts through counting, offset lookup, decoding, cutting and conversion, so
 * that all of them must agree on where a character begins and ends. Each row gives the expected
 * code points and the byte length of each character, and the loop walks the text by those lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"

using namespace eng;

// Every walker of the engine and the game counts, cuts and decodes through
// these functions, so this table is the rule for all of them.
TEST(Utf8, OneRuleForWellFormedAndIllFormedText) {
    constexpr char32_t R = UTF8_REPLACEMENT;
    struct Case {
        const char* name;
        std::string text;
        std::u32string decoded;
        std::vector<size_t> lengths;  // bytes of each character
    };
    // Bytes that could begin a valid sequence count together when it breaks off: E2 82 is one
    // character of two bytes. E0 80 can begin none, so each byte counts alone. A literal is split
    // where the next letter would be read as part of the hex escape.
    const Case cases[] = {
        {"empty", "", U"", {}},
        {"ascii", "ab", U"ab", {1, 1}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}, {2, 3, 4}},
        {"edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}, {1, 2, 2, 3, 3, 4, 4}},
        {"either side of the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}, {3, 3}},
        // Overlong forms: the lead (or its second byte) is refused alone.
        {"overlong two bytes", "\xC0\xAF", {R, R}, {1, 1}},
        {"overlong C1", "\xC1\xBF", {R, R}, {1, 1}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, {1, 1, 1}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}, {1, 1, 1, 1}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}, {1, 1, 1}},
        {"last surrogate", "\xED\xBF\xBF", {R, R, R}, {1, 1, 1}},
        {"above 10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, {1, 1, 1, 1}},
        {"lead F5", "\xF5\x80\x80\x80", {R, R, R, R}, {1, 1, 1, 1}},
        {"FE FF", "\xFE\xFF", {R, R}, {1, 1}},
        {"stray continuation", "a\x80" "b", {U'a', R, U'b'}, {1, 1, 1}},
        {"two stray continuations", "\xBF\xBF", {R, R}, {1, 1}},
        // A sequence cut short is one character, however much of it there is.
        {"cut after the lead", "\xC3", {R}, {1}},
        {"cut three-byte", "\xE2\x82", {R}, {2}},
        {"cut four-byte", "\xF0\x9F\x98", {R}, {3}},
        {"cut, then ascii", "\xE2\x82z", {R, U'z'}, {2, 1}},
        {"cut, then a whole one", "\xE2\x82\xE2\x82\xAC", {R, 0x20AC}, {2, 3}},
        {"a whole one, then a stray byte", "\xC3\xA9\xA9", {0xE9, R}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop below indexes both lists with one counter, so a row with unequal lists must
        // stop here.
        ASSERT_EQ(c.decoded.size(), c.lengths.size());
        EXPECT_EQ(utf8ToUtf32(c.text), c.decoded);
        EXPECT_EQ(utf8Length(c.text), c.decoded.size());
        size_t at = 0;
        for (size_t k = 0; k < c.lengths.size(); ++k) {
            EXPECT_EQ(utf8Offset(c.text, k), at);
            const Utf8Char ch = utf8Decode(c.text, at);
            EXPECT_EQ(ch.codepoint, c.decoded[k]);
            EXPECT_EQ(ch.length, c.lengths[k]);
            // Holds because no row contains a properly encoded replacement character.
            EXPECT_EQ(ch.wellFormed, c.decoded[k] != R);
            // Keeping k characters means cutting at the start of character k, so k = 0 gives an
            // empty text.
            EXPECT_EQ(utf8Truncate(c.text, k), c.text.substr(0, at));
            at += c.lengths[k];
        }
        EXPECT_EQ(at, c.text.size());
        // An index past the last character is clamped to the end: 3 for "ab" gives 2.
        EXPECT_EQ(utf8Offset(c.text, c.lengths.size() + 1), c.text.size());
        // Length 0 at the end means that a loop advancing by length must test its offset, or it
        // would never finish.
        EXPECT_EQ(utf8Decode(c.text, c.text.size()).length, 0u);
        // back() may not be called on an empty list, which the first row has.
        const size_t lastStart = c.lengths.empty() ? 0 : c.text.size() - c.lengths.back();
        EXPECT_EQ(utf8DropLast(c.text), c.text.substr(0, lastStart));
    }
}
