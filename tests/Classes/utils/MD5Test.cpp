#include "utils/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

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

// Pieces fed one by one, and states copied half-way and carried on, give
// the one-shot digest, whatever the cut points (inside a block or on one).
TEST(MD5Test, PiecesAndCopiedStatesGiveTheOneShotDigest) {
    std::mt19937 random(20261231);
    std::string text(3000, '\0');
    for (char& c : text) c = char(random());
    for (int round = 0; round < 200; ++round) {
        const std::size_t size = random() % text.size();
        const std::string whole = text.substr(0, size);
        std::vector<std::size_t> cuts = {0, size};
        for (int n = random() % 6; n > 0; --n) cuts.push_back(random() % (size + 1));
        if (round % 10 == 0) cuts.push_back(std::min<std::size_t>(64, size));
        std::sort(cuts.begin(), cuts.end());
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << cuts.size() << " cuts");

        MD5 piecewise;
        std::vector<MD5> kept;
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            kept.push_back(piecewise);  // the state before piece i
            piecewise.update(std::string_view(whole).substr(cuts[i], cuts[i + 1] - cuts[i]));
        }
        EXPECT_EQ(piecewise.hex(), md5(whole));
        EXPECT_EQ(piecewise.hex(), md5(whole)) << "hex() leaves the state as it was";
        // Each kept state goes on with the rest and reaches the same digest;
        // assigned over another state it replaces it.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            MD5 carried;
            carried.update("other bytes");
            carried = kept[i];
            EXPECT_EQ(carried.update(std::string_view(whole).substr(cuts[i])).hex(), md5(whole));
        }
        const std::string longer = whole + "salt";
        EXPECT_EQ(MD5(piecewise).update("salt").hex(), md5(longer));
    }
}

}  // namespace
