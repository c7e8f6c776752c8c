/*
 * Covers the conversions between text and numbers in StringConverter, and its trimming functions.
 * Parsing is lenient: it reads the number at the start and answers zero when there is none.
 */
#include "utils/StringConverter.h"

#include <gtest/gtest.h>

namespace {

TEST(StringConverterTest, IntegerConversionsReadTheLeadingNumber) {
    struct Case {
        const char* text;
        int asInt;
        long long asInt64;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that does
    // not fit, so "3.9" gives 3, without rounding.
    const Case cases[] = {
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"  -42 ", -42, -42},
        {"+7", 7, 7},
        {"3.9", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringConverter::toInt32(c.text), c.asInt);
        EXPECT_EQ(StringConverter::toInt(c.text), c.asInt);
        EXPECT_EQ(StringConverter::toInt64(c.text), c.asInt64);
    }
    // This value needs more than 32 bits, so toInt64 may not pass through an int.
    EXPECT_EQ(StringConverter::toInt64(" 9876543210x"), 9876543210LL);
}

TEST(StringConverterTest, FloatingConversionsReadTheLeadingNumberOrZero) {
    EXPECT_FLOAT_EQ(StringConverter::toFloat("  2.5xyz"), 2.5f);
    EXPECT_FLOAT_EQ(StringConverter::toFloat("x2.5"), 0.f);
    EXPECT_DOUBLE_EQ(StringConverter::toDouble("-1e3"), -1000.0);
    EXPECT_DOUBLE_EQ(StringConverter::toDouble(""), 0.0);
}

// Default stream output keeps six significant digits and drops trailing zeros: 1234567 turns into
// 1.23457e+06, and 50.0 into 50. Integers keep all their digits.
TEST(StringConverterTest, ToStringUsesDefaultStreamFormatting) {
    EXPECT_EQ(StringConverter::toString(3.5f), "3.5");
    EXPECT_EQ(StringConverter::toString(1234567.f), "1.23457e+06");
    EXPECT_EQ(StringConverter::toString(50.0f), "50");
    EXPECT_EQ(StringConverter::toString(12.5f), "12.5");
    EXPECT_EQ(StringConverter::toString(0.1), "0.1");
    EXPECT_EQ(StringConverter::toString(-17), "-17");
    EXPECT_EQ(StringConverter::toString(-9000000000LL), "-9000000000");
    EXPECT_EQ(StringConverter::toString(123456L), "123456");
}

TEST(StringConverterTest, TrimmingRemovesOuterWhiteSpaceOnly) {
    struct Case {
        std::string in, l, r, both;
    };
    // Inner blanks stay, and text made only of white space becomes empty from either side.
    const Case cases[] = {
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\t\nx\r\v\f", "x\r\v\f", "\t\nx", "x"},
        {"x", "x", "x", "x"},
    };
    for (const auto& c : cases) {
        // Trimming changes its argument, so each function gets its own copy.
        std::string l = c.in, r = c.in, both = c.in;
        EXPECT_EQ(StringConverter::ltrim(l), c.l);
        EXPECT_EQ(StringConverter::rtrim(r), c.r);
        EXPECT_EQ(StringConverter::trim(both), c.both);
        EXPECT_EQ(both, c.both);  // in place
    }
}

}  // namespace
