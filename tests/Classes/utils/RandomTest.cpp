// Reference values below were produced by the Java platform's generator
// (java.util.Random) of OpenJDK 17 for the same seeds and calls.
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Comparing bit patterns demands the exact value, without tolerance, and would even tell 0.0 from
// -0.0.
uint32_t floatBits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t doubleBits(double d) { return std::bit_cast<uint64_t>(d); }

TEST(RandomTest, Seed42NextIntSequence) {
    Random r(42);
    EXPECT_EQ(r.nextInt(), -1170105035);
    EXPECT_EQ(r.nextInt(), 234785527);
    EXPECT_EQ(r.nextInt(), -1360544799);
}

// One fresh generator per seed: nextInt, nextLong, nextBoolean, nextFloat
// twice, nextDouble, in that order.
struct SeedCase {
    // The fields follow the order of the calls. thenFloatBits belongs to the first nextFloat and
    // thenFloat to the second.
    long long seed;
    int firstInt;
    long long thenLong;
    bool thenBool;
    uint32_t thenFloatBits;
    float thenFloat;
    uint64_t thenDoubleBits;
};

TEST(RandomTest, MixedOperationsMatchReferenceForManySeeds) {
    const SeedCase cases[] = {
        {0LL, -1155484576, -3109364765729502342LL, true, 1059270089u, 0.30905056f, 4603133115327553832ULL},
        {1LL, -1155869325, 1853403699951111791LL, false, 1045738288u, 0.036235332f, 4599665317554862172ULL},
        {-1LL, 1155099827, 8108487875070533655LL, true, 1059683934u, 0.60079545f, 4601173505720155216ULL},
        {42LL, -1170105035, 1008396158678580193LL, false, 1050546296u, 0.9420735f, 4598663022256506966ULL},
        {123456789LL, -1442945365, -4366040820873508153LL, false, 1053290614u, 0.21659654f,
         4606221721377662796ULL},
        // Seed equal to the multiplier: the scrambled state is 0.
        {0x5DEECE66DLL, 0, 18177319682724942LL, false, 1052421412u, 0.09133059f, 4591315167306748192ULL},
        // Only the low 48 bits of the seed count.
        {INT64_MIN, -1155484576, -3109364765729502342LL, true, 1059270089u, 0.30905056f, 4603133115327553832ULL},
        {INT64_MAX, 1155099827, 8108487875070533655LL, true, 1059683934u, 0.60079545f, 4601173505720155216ULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        // The calls below share one state, so their order matters: a wrong number of draws in one
        // shifts the results of those after it.
        Random r(c.seed);
        EXPECT_EQ(r.nextInt(), c.firstInt);
        EXPECT_EQ(r.nextLong(), c.thenLong);
        EXPECT_EQ(r.nextBoolean(), c.thenBool);
        EXPECT_EQ(floatBits(r.nextFloat()), c.thenFloatBits);
        EXPECT_EQ(r.nextFloat(), c.thenFloat);
        EXPECT_EQ(doubleBits(r.nextDouble()), c.thenDoubleBits);
    }
}

// Five draws of nextInt(n) from seed 42, then one nextInt() to show how far
// the state moved (the rejection case draws more than five times).
TEST(RandomTest, BoundedNextIntMatchesReference) {
    struct Case {
        int n;
        std::vector<int> draws;
        // The nextInt() that follows the five draws. It is -248792245, the sixth draw of seed 42,
        // whenever no draw was rejected.
        int after;
    };
    // The first 31-bit draw of seed 42 is 1562431130. Bound 10 takes the remainder, 0, while a
    // power of two takes the top bits: bound 16 gives 11. For 2^30 + 1, draws at or above the
    // bound are rejected, as they fall in an incomplete last range, so the first result is the
    // second draw, 117392763.
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0}, -248792245},
        {2, {1, 0, 1, 0, 0}, -248792245},
        {3, {2, 0, 0, 2, 0}, -248792245},
        {7, {1, 5, 6, 3, 5}, -248792245},
        {10, {0, 3, 8, 4, 0}, -248792245},
        {16, {11, 0, 10, 0, 4}, -248792245},
        {100, {30, 63, 48, 84, 70}, -248792245},
        {1000000000, {562431130, 117392763, 467211248, 102948884, 662969970}, -248792245},
        {1 << 30, {781215565, 58696381, 733605624, 51474442, 331484985}, -248792245},
        {INT32_MAX, {1562431130, 117392763, 1467211248, 102948884, 662969970}, -248792245},
        {(1 << 30) + 1, {117392763, 102948884, 662969970, 595021505, 196118093}, -415012931},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        Random r(42);
        std::vector<int> got;
        for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(r.nextInt(c.n));
        EXPECT_EQ(got, c.draws);
        EXPECT_EQ(r.nextInt(), c.after);
    }
}

TEST(RandomTest, BoundZeroAnswersZeroAndAdvancesLikeBoundOne) {
    Random zero(42), one(42);
    EXPECT_EQ(zero.nextInt(0), 0);
    EXPECT_EQ(one.nextInt(1), 0);
    // Equal states show that bound 0 uses up exactly as much of the sequence as bound 1, so later
    // numbers stay in step.
    EXPECT_EQ(zero.getState(), one.getState());
    EXPECT_EQ(zero.nextInt(), one.nextInt());
}

TEST(RandomTest, NegativeBoundIsRefusedWithoutDrawing) {
    eng::LogCapture logs;
    Random r(42);
    // Unlike bound 0, a negative bound must leave the state untouched; it answers 0 and logs the
    // refusal.
    uint64_t before = r.getState();
    EXPECT_EQ(r.nextInt(-5), 0);
    EXPECT_EQ(r.getState(), before);
    EXPECT_TRUE(logs.contains("negative"));
}

// Each call makes one draw and keeps its top bits. The second draw, 234785527, shifted right by 24
// gives 13. Asking for 32 bits returns the whole draw as a signed int.
TEST(RandomTest, NextBitsMatchReference) {
    Random r(42);
    EXPECT_EQ(r.next(1), 1);
    EXPECT_EQ(r.next(8), 13);
    EXPECT_EQ(r.next(16), 44775);
    EXPECT_EQ(r.next(31), 102948884);
    EXPECT_EQ(r.next(32), 1325939940);
}

TEST(RandomTest, NextLongWithNegativeLowWordLowersHighWord) {
    // Seed 42, sixth draw -248792245 is negative: the third long's high
    // word reads 1325939939 although the fifth draw was 1325939940.
    Random r(42);
    // A long is one draw shifted up by 32 bits plus the next as a signed number, so a negative
    // second draw borrows one from the upper half.
    EXPECT_EQ(r.nextLong(), -5025562857975149833LL);
    EXPECT_EQ(r.nextLong(), -5843495416241995736LL);
    long long third = r.nextLong();
    EXPECT_EQ(third, 5694868678511409995LL);
    EXPECT_EQ(third >> 32, 1325939939LL);
}

TEST(RandomTest, FloatsAndDoublesMatchReference) {
    Random r(42);
    // A float is the top 24 bits of a draw divided by 2^24: 12206493 / 16777216 is about 0.72756.
    // The double below joins bits of the third and fourth draws.
    EXPECT_EQ(r.nextFloat(), 0.7275637f);
    EXPECT_EQ(r.nextFloat(), 0.054665208f);
    EXPECT_EQ(r.nextDouble(), 0.6832234717598454);
}

TEST(RandomTest, NextBytesTakesLowBytesFirstAndPartialGroupFromOneMoreDraw) {
    const signed char eight[] = {-103, 23, 15, -69, 24, 52, 119, -93};
    Random r8(7);
    signed char buf8[8];
    r8.nextBytes(buf8, 8);
    EXPECT_EQ(std::memcmp(buf8, eight, 8), 0);

    Random r7(7);
    // The last byte is a marker beyond the requested length.
    signed char buf7[8] = {0, 0, 0, 0, 0, 0, 0, 42};
    r7.nextBytes(buf7, 7);
    EXPECT_EQ(std::memcmp(buf7, eight, 7), 0);
    EXPECT_EQ(buf7[7], 42);  // nothing written past the length
    // Seven bytes cost two draws, four bytes and then three, with the rest of the second dropped.
    // This is therefore the third draw of seed 7.
    EXPECT_EQ(r7.nextInt(), -1077308326);

    Random r0(7);
    // A zero length makes no draw and accepts a null buffer.
    r0.nextBytes(nullptr, 0);
    EXPECT_EQ(r0.getState(), Random(7).getState());
}

TEST(RandomTest, SetSeedRestartsTheSequenceAndCopiesAreIndependent) {
    Random r(1);
    r.nextInt();
    // Seeding again forgets the draw already made and gives the same sequence as a new Random(42).
    r.setSeed(42);
    EXPECT_EQ(r.nextInt(), -1170105035);

    Random a(42);
    Random b = a;
    EXPECT_EQ(a.nextInt(), b.nextInt());
    // Only one of the two moves on, so their states must part.
    a.nextInt();
    EXPECT_NE(a.getState(), b.getState());
}

}  // namespace
