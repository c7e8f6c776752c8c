/*
 * Checks the reference counting of RecyclePool and its keyed variant: giving back adds a
 * reference, taking hands that reference over, and clearing drops what is left. Things are created
 * with one reference owned by the test, which releases it after giving the object back.
 */
#include "common/RecyclePool.h"

#include <gtest/gtest.h>

namespace {

class Thing : public eng::Ref {
public:
    explicit Thing(int id) : id(id) {}
    int id;
};

class RecyclePoolTest : public ::testing::Test {
protected:
    // Runs after the test body, when its local pools are gone, so an object leaked by any test
    // here fails that test.
    void TearDown() override { EXPECT_EQ(eng::Ref::liveCount(), liveBefore); }
    int64_t liveBefore = eng::Ref::liveCount();
};

TEST_F(RecyclePoolTest, LastInFirstOutAndTheReferencePassesToTheCaller) {
    RecyclePool<Thing> pool;
    EXPECT_EQ(pool.take(), nullptr);
    auto* a = new Thing(1);
    auto* b = new Thing(2);
    pool.giveBack(a);
    pool.giveBack(b);
    EXPECT_EQ(a->getReferenceCount(), 2u);  // the caller's and the pool's

    a->release();  // the caller lets go; the pool keeps it alive
    b->release();
    EXPECT_EQ(a->getReferenceCount(), 1u);

    Thing* first = pool.take();
    EXPECT_EQ(first, b);
    EXPECT_EQ(first->getReferenceCount(), 1u);  // unchanged on the way out
    EXPECT_EQ(pool.take(), a);
    EXPECT_EQ(pool.take(), nullptr);
    // These references came from the pool through take, so the test must drop them.
    a->release();
    b->release();
}

TEST_F(RecyclePoolTest, KeyedListsAppearOnGiveBackOnly) {
    KeyedRecyclePool<Thing> pool;
    EXPECT_EQ(pool.take(1001), nullptr);
    EXPECT_FALSE(pool.hasList(1001));  // asking made no list

    auto* x = new Thing(10);
    auto* y = new Thing(11);
    auto* z = new Thing(20);
    pool.giveBack(1001, x);
    pool.giveBack(1001, y);
    pool.giveBack(1002, z);
    x->release();
    y->release();
    z->release();
    EXPECT_EQ(pool.listCount(), 2u);
    EXPECT_EQ(pool.take(1001), y);
    EXPECT_EQ(pool.take(1001), x);
    EXPECT_EQ(pool.take(1001), nullptr);
    EXPECT_TRUE(pool.hasList(1001));  // an emptied list stays until cleared
    y->release();
    x->release();
}

TEST_F(RecyclePoolTest, ClearReleasesEveryMemberAndEveryTakeAnswersNone) {
    RecyclePool<Thing> plain;
    KeyedRecyclePool<Thing> keyed;
    for (int i = 0; i < 3; ++i) {
        auto* t = new Thing(i);
        plain.giveBack(t);
        // Each thing sits in both pools, and i % 2 spreads them over keys 0, 1 and 0. Both pools
        // have to be cleared before the objects can go.
        keyed.giveBack(i % 2, t);
        t->release();
    }
    EXPECT_EQ(eng::Ref::liveCount(), liveBefore + 3);
    plain.clear();
    keyed.clear();
    EXPECT_EQ(eng::Ref::liveCount(), liveBefore);  // nothing leaked, nothing kept
    EXPECT_EQ(plain.take(), nullptr);
    EXPECT_EQ(keyed.take(0), nullptr);
    EXPECT_EQ(keyed.listCount(), 0u);
}

}  // namespace
