// The beamon: below each hit-point step it leaps to the right edge, roars
// and charges the wall at 4.5 x its speed, untouchable all the while; the
// charge strikes for five times its attack, shakes the battle, throws it
// back and stuns it for the full two seconds.
#include <gtest/gtest.h>

#include "sprite/monster/particular/Beamon.h"
#include "sprite/monster/particular/BeamonSprite.h"
#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class BeamonTest : public BossFieldTest {};

TEST_F(BeamonTest, ChargesAtItsHitPointStepsAndTakesNoDamageMeanwhile) {
    for (int kind : {BEAMON, BEAMON_STUN_RES}) {
        SCOPED_TRACE(kind);
        wall.blows.clear();
        field->shakes.clear();
        Beamon* m = enter<Beamon>(kind, GRADE_30, PointF(600.f, 200.f));
        ASSERT_NE(m, nullptr);
        ASSERT_NE(dynamic_cast<BeamonSprite*>(m->getSprite()), nullptr);
        EXPECT_EQ(m->getNextThreshold(), 70);
        m->beHit(25, false);
        EXPECT_FALSE(m->isLeaping());
        // 75 % to 35 %: one charge, the next step at 40 %.
        m->beHit(40, false);
        EXPECT_EQ(m->getHp(), 35);
        ASSERT_TRUE(m->isLeaping());
        EXPECT_EQ(m->getNextThreshold(), 40);

        // Untouchable and unmoved through the leap, the roar and the charge.
        auto hitAll = [&] {
            const float x = m->getPositionX();
            m->beHit(10, false);
            m->beHitRepel(10, 200.f, false);
            EXPECT_FALSE(m->isRepelling());
            EXPECT_FLOAT_EQ(m->getPositionX(), x);
            m->addDebuff(5, 1.f, 1.f, 0.f);
            EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
            EXPECT_EQ(m->getHp(), 35);
        };
        hitAll();
        ASSERT_TRUE(stepUntil([&] { return m->isRoaring(); }, 2.f));
        EXPECT_NEAR(m->getPositionX(), 1024.f - 50.f, 0.01f);  // half its picture in from the edge
        hitAll();
        ASSERT_TRUE(stepUntil([&] { return m->isCharging(); }, 2.f));
        app.step();
        EXPECT_FLOAT_EQ(m->getMonsterMoveSpeed(), 450.f);
        hitAll();
        // It runs into the wall: a blow of five times its attack and a shake.
        ASSERT_TRUE(stepUntil([&] { return !m->isCharging(); }, 3.f));
        ASSERT_EQ(wall.blows.size(), 1u);
        EXPECT_EQ(wall.blows[0].damage, 50);
        EXPECT_NEAR(m->getPositionX(), 166.f + 30.f - 15.f, 1.f);
        ASSERT_EQ(field->shakes.size(), 1u);
        EXPECT_FLOAT_EQ(field->shakes[0].amplitude, 5.f);
        EXPECT_FLOAT_EQ(m->getMoveSpdMgr()->getBase(), 1.f);
        // Thrown back 300, then stunned for the full two seconds.
        app.stepSeconds(0.55f);
        EXPECT_NEAR(m->getPositionX(), 166.f + 30.f - 15.f + 300.f, 1.f);
        ASSERT_EQ(m->getDebuffs()->getDebuffs().size(), 1u);
        const float stunned = field->getGameTime();
        ASSERT_TRUE(stepUntil([&] { return m->getDebuffs()->getDebuffs().empty(); }, 3.f));
        EXPECT_NEAR(field->getGameTime() - stunned, 2.f, 0.05f);
        // The first damaging hit after the charge starts the next one.
        m->beHit(1, false);
        EXPECT_TRUE(m->isLeaping());
        EXPECT_EQ(m->getNextThreshold(), 10);
        m->die();
        app.stepSeconds(3.f);
    }
}

TEST_F(BeamonTest, WithoutAGradeItNeverCharges) {
    Beamon* m = enter<Beamon>(BEAMON, GRADE_NONE);
    EXPECT_EQ(m->getSkillStep(), -1);
    for (int i = 0; i < 9; ++i) {
        m->beHit(10, false);
        EXPECT_FALSE(m->isLeaping());
    }
    EXPECT_EQ(m->getHp(), 10);
}

TEST_F(BeamonTest, TheRoarLeavesAfterimagesAndTheChargeATrailThatFade) {
    Beamon* m = enter<Beamon>(BEAMON, GRADE_30, PointF(600.f, 200.f));
    m->beHit(80, false);
    ASSERT_TRUE(stepUntil([&] { return m->isRoaring(); }, 2.f));
    ASSERT_TRUE(stepUntil([&] { return m->getSprite()->getChildrenCount() > 0; }, 1.f));
    ASSERT_TRUE(stepUntil([&] { return m->isCharging(); }, 2.f));
    const size_t layerNodes = field->layer()->getChildrenCount();
    app.stepSeconds(0.3f);
    EXPECT_GT(field->layer()->getChildrenCount(), layerNodes);  // the trail
    ASSERT_TRUE(stepUntil([&] { return !m->isCharging(); }, 3.f));
    app.stepSeconds(0.5f);
    EXPECT_EQ(field->layer()->getChildrenCount(), layerNodes);
    // Only the stun is left on the picture, and it goes with the stun.
    EXPECT_EQ(m->getSprite()->getChildrenCount(), 1);
    app.stepSeconds(2.5f);
    EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
    EXPECT_EQ(m->getSprite()->getChildrenCount(), 0);
}

}  // namespace
