/*
 * Compares SystemRandom with the C library's srand48 and lrand48: after seeding, against fixed
 * numbers, and in a process where neither was seeded.
 */
#include "utils/SystemRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SystemRandomTest, SeededSequencesEqualTheCLibrary) {
    // The list includes a negative seed and one wider than 32 bits, of which srand48 uses only the
    // low 32.
    for (long seed : {0L, 1L, 12345L, -7L, 0x7FFFFFFFL, 0x123456789L}) {
        SCOPED_TRACE(seed);
        SystemRandom::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 50; ++i) {
            long ours = SystemRandom::lrand48();
            ASSERT_EQ(ours, ::lrand48()) << "draw " << i;
            ASSERT_GE(ours, 0);
            ASSERT_LT(ours, 1L << 31);
        }
    }
}

// Literal values hold the sequence in place without asking the C library.
TEST(SystemRandomTest, KnownValuesAfterSeeding) {
    SystemRandom::srand48(12345);
    EXPECT_EQ(SystemRandom::lrand48(), 483889296);
    EXPECT_EQ(SystemRandom::lrand48(), 1973930609);
    EXPECT_EQ(SystemRandom::lrand48(), 444188209);
}

// Runs in a fresh process, where nothing has seeded the generator yet.
TEST(SystemRandomDeathTest, UnseededStartsWhereTheCLibraryStarts) {
    // This style runs the test binary anew for the child, so seeding done by earlier tests does
    // not reach it. The child reports its result through its exit code.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool same = true;
            for (int i = 0; i < 10; ++i) same = same && SystemRandom::lrand48() == ::lrand48();
            std::_Exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
