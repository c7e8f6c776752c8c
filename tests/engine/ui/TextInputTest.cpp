/*
 * Checks the text rules behind an input field without any field or scene: counting and cutting
 * UTF-8 by whole characters, and merging typed text into existing text under a length limit.
 * applyTextInput returns the new text with flags for truncation, change and return, so a caller
 * can act on each separately.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextInput.h"

using namespace eng;

TEST(TextInput, LengthsCountCharactersNotBytes) {
    EXPECT_EQ(utf8Length(""), 0u);
    EXPECT_EQ(utf8Length("abc"), 3u);
    EXPECT_EQ(utf8Length("\xC3\xA9t\xC3\xA9"), 3u);            // été
    EXPECT_EQ(utf8Length("\xE5\x90\x8D\xE5\x89\x8D"), 2u);      // two CJK characters
    EXPECT_EQ(utf8Length("\xF0\x9F\x8F\xB9"), 1u);              // one 4-byte character
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(utf8Length("a\xFF" "b"), 3u);                     // a stray byte is one character
    EXPECT_EQ(utf8Length("\xE5\x90"), 1u);                      // cut sequence: one character

    EXPECT_EQ(utf8Truncate("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(utf8Truncate("abc", 10), "abc");
    EXPECT_EQ(utf8DropLast("a\xE5\x90\x8D"), "a");
    EXPECT_EQ(utf8DropLast(""), "");
}

TEST(TextInput, MaximumLengthDropsWhatDoesNotFit) {
    struct Case {
        const char* current;
        const char* input;
        int max;
        const char* expected;
        bool truncated;
    };
    // A negative limit means none, while 0 admits nothing. With 9 characters present and a limit
    // of 10, "xyz" gives up only its x.
    const Case cases[] = {
        {"", "abcdefghij", 10, "abcdefghij", false},
        {"", "abcdefghijk", 10, "abcdefghij", true},
        {"abcdefghi", "xyz", 10, "abcdefghix", true},
        {"abcdefghij", "x", 10, "abcdefghij", true},
        {"", "\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D", 2, "\xE5\x90\x8D\xE5\x89\x8D", true},  // whole characters
        {"toolongalready", "x", 5, "toolongalready", true},  // existing text is never cut
        {"", "anything at all", -1, "anything at all", false},
        {"", "abc", 0, "", true},
    };
    for (const Case& c : cases) {
        TextInputResult r = applyTextInput(c.current, c.input, c.max, true);
        EXPECT_EQ(r.text, c.expected) << c.current << "+" << c.input;
        EXPECT_EQ(r.truncated, c.truncated) << c.current << "+" << c.input;
        // Truncated does not imply changed: adding to a full text drops the input and leaves the
        // text as it was.
        EXPECT_EQ(r.changed, r.text != c.current);
        EXPECT_FALSE(r.returnPressed);
    }
}

TEST(TextInput, SingleLineTakesALineBreakAsReturn) {
    TextInputResult r = applyTextInput("ab", "cd\nef", 10, true);
    // What precedes the break is kept and what follows it is dropped, so "ef" does not appear.
    EXPECT_EQ(r.text, "abcd");
    EXPECT_TRUE(r.returnPressed);
    r = applyTextInput("ab", "\r", 10, true);
    EXPECT_EQ(r.text, "ab");
    EXPECT_FALSE(r.changed);
    EXPECT_TRUE(r.returnPressed);
    r = applyTextInput("ab", "c\nd", 10, false);
    EXPECT_EQ(r.text, "abc\nd");
    EXPECT_FALSE(r.returnPressed);
}
