/*
 * Sends awkward strings through log() and compares the captured text with the exact line expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

using namespace eng;

// Names and keys from files reach the log: whatever bytes they hold, a call
// gives one line that shows them.
TEST(Log, BytesFromFilesComeOutAsOneLineOfEscapes) {
    struct Case {
        const char* name;
        std::string value;
        const char* line;
    };
    // Bytes that are not UTF-8 are escaped one by one, while a control character that is
    // well-formed UTF-8, such as C2 9B, is escaped by its code point.
    const Case cases[] = {
        {"plain", "walk.png", "file walk.png\n"},
        {"UTF-8 kept", "\xC3\xA9t\xC3\xA9.png", "file \xC3\xA9t\xC3\xA9.png\n"},
        {"forged line", "a.png\nfile b.png", "file a.png\\nfile b.png\n"},
        {"carriage return and tab", "a\r\tb", "file a\\r\\tb\n"},
        {"terminal escape", "\x1B[2Jx", "file \\x1B[2Jx\n"},
        {"NUL-free controls and DEL", std::string("\x01\x7F", 2), "file \\x01\\x7F\n"},
        {"C1 control", "\xC2\x9B" "1m", "file \\u009B1m\n"},
        {"not UTF-8", "\xFF\xE2\x82z", "file \\xFF\\xE2\\x82z\n"},
        {"trailing line feed is the end", "x\n", "file x\n"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        // c_str() ends at the first NUL, so none of the values contains one.
        log("file %s", c.value.c_str());
        EXPECT_EQ(capture.text(), c.line) << c.name;
    }
}
