/*
 * Follows reference counts through manual release, the autorelease pool and the owning containers.
 * Small objects bump a counter in their destructor, so a test sees exactly when an object dies.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/RefContainers.h"

using namespace eng;

namespace {
// The counter belongs to the test and must outlive the object, which writes to it while dying.
struct Probe : Ref {
    explicit Probe(int* deaths) : _deaths(deaths) {}
    ~Probe() override { ++*_deaths; }
    int* _deaths;
};
}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // The pool took over the reference from new, so this makes two; the drain drops one and leaves
    // the test with the other.
    kept->retain();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectAutoreleasedDuringDrainWaitsForNextDrain) {
    int deaths = 0;
    struct Chain : Ref {
        Chain(int* d, Ref* next) : deaths(d), nextObj(next) {}
        ~Chain() override {
            ++*deaths;
            if (nextObj) nextObj->autorelease();
        }
        int* deaths;
        Ref* nextObj;
    };
    // Not yet in the pool: the destructor of the Chain object puts it there in the middle of the
    // first drain.
    auto* second = new Probe(&deaths);
    (new Chain(&deaths, second))->autorelease();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(second));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 2);
}

TEST(RefContainers, VectorAndMapHoldOneReferenceEach) {
    int deaths = 0;
    auto* a = new Probe(&deaths);
    {
        RefVector<Probe*> v;
        v.pushBack(a);
        v.pushBack(a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        RefVector<Probe*> copy = v;
        EXPECT_EQ(a->getReferenceCount(), 5u);
        // Removes one of the two entries, not both, so the count goes from 5 to 4.
        EXPECT_TRUE(copy.eraseObject(a));
        EXPECT_EQ(copy.size(), 1u);
        EXPECT_EQ(a->getReferenceCount(), 4u);

        RefMap<int, Probe*> m;
        m.insert(1, a);
        m.insert(1, a);  // replacing keeps one reference
        EXPECT_EQ(a->getReferenceCount(), 5u);
        EXPECT_EQ(m.at(2), nullptr);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
    EXPECT_EQ(deaths, 1);
}
