// The barbarian: the shield blocks a share of equipment hits, a smaller
// share makes it leap to another lane while it walks (two battle draws on
// every equipment hit), a breaking skill throws it to the far right; the
// boss death throws it back and shakes the battle.
#include <gtest/gtest.h>

#include "sprite/monster/particular/Barbarian.h"
#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class BarbarianTest : public BossFieldTest {};

// Grade 30: blocked when the first draw is below 30, a leap when the second
// is below 5; the critical chance is drawn only for a hit that lands.
TEST_F(BarbarianTest, BlocksAndLeapsByItsTwoDrawsPerEquipmentHit) {
    const struct { bool blocked, leaps; } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "blocked " << c.blocked << " leaps " << c.leaps);
        Barbarian* b = enter<Barbarian>(BARBARIAN, GRADE_30, PointF(600.f, 200.f));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->getBlockChance(), 30);
        ASSERT_EQ(b->getJumpChance(), 5);
        ASSERT_EQ(b->getMonsterStatus(), MONSTER_STATUS_MOVING);
        const long long seed = seedWhere([&](Random& r) {
            const int r1 = r.nextInt(100), r2 = r.nextInt(100);
            return (r1 < 30) == c.blocked && (r2 < 5) == c.leaps;
        });
        ASSERT_GT(seed, 0);
        RandomManager::_battleRandom.setSeed(seed);
        Random expected(seed);
        expected.nextInt(100);
        expected.nextInt(100);
        if (!c.blocked) expected.nextInt(1000);  // the critical draw of a hit that lands

        EquipAttribute e = bow(30);
        const float y0 = b->getPositionY();
        b->beHitByEquip(&e, 1.f);
        EXPECT_EQ(RandomManager::_battleRandom.nextInt(1 << 30), expected.nextInt(1 << 30));
        EXPECT_EQ(b->isJumping(), c.leaps);
        app.stepSeconds(0.6f);
        EXPECT_EQ(b->getHp(), c.blocked ? 100 : 70);
        if (c.leaps) {
            // Landed on a new lane at least 100 away, walking again.
            EXPECT_FALSE(b->isJumping());
            EXPECT_TRUE(b->getCanHit());
            EXPECT_EQ(b->getPauseCount(), 0);
            EXPECT_EQ(b->getMonsterStatus(), MONSTER_STATUS_MOVING);
            EXPECT_GE(std::abs(b->getPositionY() - y0), 99.f);
            EXPECT_FLOAT_EQ(b->getShadow()->getPositionY(), b->getPositionY());
        } else {
            EXPECT_NEAR(b->getPositionY(), y0, 0.01f);
        }
        b->die();
        app.stepSeconds(3.f);
    }
}

TEST_F(BarbarianTest, WithoutAGradeEveryHitLandsAndNothingIsDrawnForIt) {
    Barbarian* b = enter<Barbarian>(BARBARIAN, GRADE_NONE);
    EXPECT_EQ(b->getBlockChance(), -1);
    EXPECT_EQ(b->getJumpChance(), 0);
    Random expected = RandomManager::_battleRandom;
    expected.nextInt(1000);  // only the critical draw
    EquipAttribute e = bow(30);
    b->beHitByEquip(&e, 1.f);
    EXPECT_EQ(RandomManager::_battleRandom.nextInt(1 << 30), expected.nextInt(1 << 30));
    app.step(2);
    EXPECT_EQ(b->getHp(), 70);
}

// A leap is never shorter than 100: a target 60 above moves to 100 above,
// or below when that would leave the band.
TEST_F(BarbarianTest, AShortLeapIsStretchedToOneHundred) {
    const long long seed = seedWhere([](Random& r) { return r.nextInt(260) == 100; });
    ASSERT_GT(seed, 0);
    const float drawnY = 100.f + 100.f;  // the draw plus the band's floor
    const struct { float startY, landY; } cases[] = {{drawnY - 60.f, drawnY + 40.f}, {drawnY + 60.f, drawnY - 40.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startY);
        Barbarian* b = enter<Barbarian>(BARBARIAN, GRADE_30, PointF(600.f, c.startY));
        b->pauseMonster();  // hold it on the spot
        RandomManager::_bossLocationRandom.setSeed(seed);
        b->jump(b->getPositionX());
        ASSERT_TRUE(b->isJumping());
        app.stepSeconds(0.55f);
        EXPECT_FALSE(b->isJumping());
        EXPECT_NEAR(b->getPositionY(), c.landY, 0.01f);
        EXPECT_EQ(b->getPauseCount(), 1);  // its own pause outlasts the leap
        b->die();
        app.stepSeconds(3.f);
    }
}

TEST_F(BarbarianTest, ABreakingSkillThrowsItRightOnceAndStillHurts) {
    Barbarian* b = enter<Barbarian>(BARBARIAN, GRADE_30, PointF(400.f, 200.f));
    SkillAttribute s = skill(10, true);
    b->beHitBySkill(&s, 0.f);
    ASSERT_TRUE(b->isJumping());
    EXPECT_FALSE(b->getCanHit());
    app.stepSeconds(0.2f);
    // A second breaking skill during the leap starts no second leap.
    b->beHitBySkill(&s, 0.f);
    EXPECT_TRUE(b->isJumping());
    ASSERT_TRUE(stepUntil([&] { return !b->isJumping(); }, 0.4f));
    EXPECT_FLOAT_EQ(b->getPositionX(), 1024.f);
    EXPECT_EQ(b->getHp(), 80);
    // Ice stuns only a walking barbarian.
    b->pauseMonster();
    b->addDebuff(11, 1.f, 1.f, 0.f);
    EXPECT_TRUE(b->getDebuffs()->getDebuffs().empty());
    b->resumeMonster();
    ASSERT_EQ(b->getMonsterStatus(), MONSTER_STATUS_MOVING);
    b->addDebuff(11, 1.f, 1.f, 0.f);
    EXPECT_EQ(b->getDebuffs()->getDebuffs().size(), 1u);
}

// The boss death: thrown 250 back (never past the edge), a shake of 4 when
// it lands; the explosion plays once and leaves nothing behind.
TEST_F(BarbarianTest, DiesWithALeapBackAShakeAndAnExplosionThatGoes) {
    const struct { float x, landX; } cases[] = {{400.f, 650.f}, {900.f, 1024.f - 30.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        field->shakes.clear();
        Barbarian* b = enter<Barbarian>(BARBARIAN, GRADE_30, PointF(c.x - 100.f, 200.f));
        b->retain();
        b->showDeadEffect();
        EXPECT_EQ(armaturesOnField(), 2);
        b->die();
        app.stepSeconds(0.65f);
        EXPECT_NEAR(b->getPositionX(), c.landX, 0.01f);
        ASSERT_EQ(field->shakes.size(), 1u);
        EXPECT_FLOAT_EQ(field->shakes[0].amplitude, 4.f);
        EXPECT_EQ(field->shakes[0].mode, 0);
        app.stepSeconds(8.f);
        EXPECT_EQ(armaturesOnField(), 0);
        EXPECT_EQ(b->getParent(), nullptr);  // back in its pool
        b->release();
    }
}

}  // namespace
