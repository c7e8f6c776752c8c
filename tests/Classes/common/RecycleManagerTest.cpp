// RecycleManager's typed pools: monsters by configuration id, debuffs by
// type, fatal marks and shadows.
#include <gtest/gtest.h>

#include "support/MonsterFixture.h"

using namespace monster_test;

namespace {

class RecycleManagerTest : public MonsterFieldTest {};

// The recycle calls take no key, so the pool has to read it from the object. The test then takes
// one monster out and leaves something in every pool before emptying them all.
TEST_F(RecycleManagerTest, PoolsAreKeyedByTheObjectsOwnKindAndEmptiedTogether) {
    RecycleManager* pools = RecycleManager::getInstance();
    // Needs the 9011 pool to be empty on entry, as the manager is shared between tests.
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
    // Gives up the reference that came with the object; without this the monster would outlive the
    // test.
    out->release();

    // The first argument, 5, is the type under which the debuff is later filed.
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

    // Monster a is still under 9011 and c under 9012, so the null answers below come from the
    // emptying and not from earlier takes.
    pools->releaseRecycle();
    EXPECT_EQ(pools->getMonster(9011), nullptr);
    EXPECT_EQ(pools->getMonster(9012), nullptr);
    EXPECT_EQ(pools->getMonsterDebuff(5), nullptr);
    EXPECT_EQ(pools->getFatalMask(), nullptr);
    EXPECT_EQ(pools->getMonsterShadow(), nullptr);
}

}  // namespace

namespace {

// Stand-ins with the key getters of the projectile classes.
struct TestArrow : eng::Node {
    // The arrow is keyed by getAttrId and the bullet by getMonsterType, so each type offers only
    // the getter its pool calls.
    int attrId = 0;
    int getAttrId() const { return attrId; }
};
struct TestBullet : eng::Node {
    int type = 0;
    int getMonsterType() const { return type; }
};

template <class T>
T* make(int key) {
    // The new object is handed to the autorelease pool, so the caller owns no reference and need
    // not release it.
    auto* obj = new T();
    obj->init();
    obj->autorelease();
    // The branch not taken is dropped at compile time. With a plain if, TestArrow would fail to
    // compile for lack of a type field.
    if constexpr (std::is_same_v<T, TestArrow>)
        obj->attrId = key;
    else
        obj->type = key;
    return obj;
}

TEST(RecycleManagerPools, ProjectilesAreKeyedByTheirOwnGetterAndPlainPoolsAreLastInFirstOut) {
    RecycleManager* pools = RecycleManager::getInstance();
    // Starts from empty pools, whatever earlier tests left in the shared manager.
    pools->releaseRecycle();
    TestArrow* a = make<TestArrow>(111);
    TestArrow* b = make<TestArrow>(111);
    pools->recycleArrow(a);
    pools->recycleArrow(b);
    pools->recycleArrow(make<TestArrow>(112));
    EXPECT_EQ(pools->getArrowCount(111), 2u);
    TestArrow* out = pools->getArrow<TestArrow>(111);
    EXPECT_EQ(out, b);
    out->release();
    EXPECT_EQ(pools->getArrow<TestArrow>(113), nullptr);

    pools->recycleMonsterBullet(make<TestBullet>(104));
    EXPECT_EQ(pools->getMonsterBulletCount(104), 1u);
    EXPECT_EQ(pools->getMonsterBullet<TestBullet>(204), nullptr);

    // Turret projectiles are never kept.
    pools->recycleTurretBullet(make<TestBullet>(21));
    EXPECT_EQ(pools->getTurretBullet(21), nullptr);

    eng::Node* first = eng::Node::create();
    eng::Node* second = eng::Node::create();
    for (auto give :
         {&RecycleManager::recycleHitMask, &RecycleManager::recycleBloodPanels, &RecycleManager::recycleWallEffect}) {
        (pools->*give)(first);
        (pools->*give)(second);
    }
    // Both nodes went into all three pools, so each pool holds its own reference to them. The same
    // node comes out three times and is released three times, once for each pool.
    eng::Node* taken[] = {pools->getHitMask<eng::Node>(), pools->getBloodPanel<eng::Node>(),
                          pools->getWallEffect<eng::Node>()};
    for (eng::Node* node : taken) {
        EXPECT_EQ(node, second);
        node->release();
    }
    // The first node is still in each pool, which gives the emptying below something to remove.
    EXPECT_EQ(pools->getHitMaskCount(), 1u);
    EXPECT_EQ(pools->getBloodPanelCount(), 1u);
    EXPECT_EQ(pools->getWallEffectCount(), 1u);

    pools->releaseRecycle();
    EXPECT_EQ(pools->getArrowCount(112), 0u);
    EXPECT_EQ(pools->getMonsterBulletCount(104), 0u);
    EXPECT_EQ(pools->getHitMask<eng::Node>(), nullptr);
    EXPECT_EQ(pools->getBloodPanel<eng::Node>(), nullptr);
    EXPECT_EQ(pools->getWallEffect<eng::Node>(), nullptr);
}

}  // namespace
