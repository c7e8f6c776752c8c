// RecycleManager's typed pools: monsters by configuration id, debuffs by
// type, fatal marks and shadows.
#include <gtest/gtest.h>

#include "support/MonsterFixture.h"

using namespace monster_test;

namespace {

class RecycleManagerTest : public MonsterFieldTest {};

TEST_F(RecycleManagerTest, PoolsAreKeyedByTheObjectsOwnKindAndEmptiedTogether) {
    RecycleManager* pools = RecycleManager::getInstance();
    EXPECT_EQ(pools->getMonster(9011), nullptr);
    Monster* a = spawn(9011);
    Monster* b = spawn(9011);
    Monster* c = spawn(9012);
    for (Monster* m : {a, b, c}) pools->recycleMonster(m);
    EXPECT_EQ(pools->getMonsterCount(9011), 2u);
    EXPECT_EQ(pools->getMonsterCount(9012), 1u);
    // Last in, first out; the pool's reference passes to the taker.
    Monster* out = pools->getMonster(9011);
    EXPECT_EQ(out, b);
    out->release();

    MonsterDebuff* stun = MonsterDebuff::createMonsterDebuff(5, 1.f, 1.f, 0, a);
    ASSERT_NE(stun, nullptr);
    pools->recycleMonsterDebuff(stun);
    EXPECT_EQ(pools->getMonsterDebuffCount(5), 1u);
    EXPECT_EQ(pools->getMonsterDebuffCount(3), 0u);
    stun->remove(false);
    pools->recycleFatalMask(FatalMask::createFatalMask());
    pools->recycleMonsterShadow(a->getShadow());
    EXPECT_EQ(pools->getFatalMaskCount(), 1u);
    EXPECT_EQ(pools->getMonsterShadowCount(), 1u);

    pools->releaseRecycle();
    EXPECT_EQ(pools->getMonster(9011), nullptr);
    EXPECT_EQ(pools->getMonster(9012), nullptr);
    EXPECT_EQ(pools->getMonsterDebuff(5), nullptr);
    EXPECT_EQ(pools->getFatalMask(), nullptr);
    EXPECT_EQ(pools->getMonsterShadow(), nullptr);
}

}  // namespace
