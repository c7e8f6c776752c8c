#include "utils/MD5.h"

#include <gtest/gtest.h>

namespace {

TEST(MD5Test, DigestsOfTheRfcTestSuiteAndBinaryText) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        // RFC 1321, appendix A.5.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Every byte counts, an embedded NUL too.
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        {"h\xc3\xa9llo w\xc3\xb6rld", "ed0c22cc110ede12327851863c078138"},
        {std::string(1000000, 'x'), "ec78dbd963d2fc01e51176ed4dec299e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(md5(c.text), c.digest);
    }
}

}  // namespace
