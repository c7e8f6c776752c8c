/*
 * Checks that SecurityUtil masks an int by XOR with a shared static key, so that applying the mask
 * a second time restores the value.
 */
#include "utils/SecurityUtil.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class SecurityUtilTest : public ::testing::Test {
protected:
    // The key is static and outlives the test, so the value saved when the fixture was built is
    // put back for later tests.
    void TearDown() override { SecurityUtil::_xorKey = saved; }
    int saved = SecurityUtil::_xorKey;
};

TEST_F(SecurityUtilTest, MaskingTwiceRestoresEveryValue) {
    // Key 0 changes nothing, which is why the check that the masked value differs leaves it out.
    for (int key : {0, 1, 123456789, 999999999}) {
        SecurityUtil::_xorKey = key;
        for (int value : {0, 1, -1, 500, INT_MAX, INT_MIN}) {
            SCOPED_TRACE(testing::Message() << "key " << key << " value " << value);
            int masked = SecurityUtil::doXor(value);
            EXPECT_EQ(SecurityUtil::doXor(masked), value);
            if (key != 0) {
                EXPECT_NE(masked, value);
            }
        }
    }
}

TEST_F(SecurityUtilTest, MaskedZeroIsTheKeyAndReadsBackAsZero) {
    SecurityUtil::_xorKey = 4242;
    EXPECT_EQ(SecurityUtil::doXor(0), 4242);
    EXPECT_EQ(SecurityUtil::doXor(SecurityUtil::doXor(0)), 0);
}

}  // namespace
