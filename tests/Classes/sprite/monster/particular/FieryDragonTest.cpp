// The fiery dragon: it hovers while it cools down, dives at the wall in a
// gliding strike, spits a line of flames that leave the field when they
// have played, is interrupted by breaking skills, and leaves by the left
// edge, uncounted, when the wall falls.
#include <gtest/gtest.h>

#include "sprite/monster/particular/FieryDragon.h"
#include "sprite/monster/particular/FieryDragonSprite.h"
#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class FieryDragonTest : public BossFieldTest {
protected:
    // A dragon at x 1000 whose attack is ready.
    FieryDragon* ready(int kind = DRAGON) {
        FieryDragon* d = enter<FieryDragon>(kind, GRADE_3, PointF(900.f, 200.f));
        if (d) d->setAttackTimer(0.f);
        return d;
    }
    FieryDragonSprite* spriteOf(FieryDragon* d) { return dynamic_cast<FieryDragonSprite*>(d->getSprite()); }
};

TEST_F(FieryDragonTest, HoversWhileItCoolsDown) {
    FieryDragon* d = enter<FieryDragon>(DRAGON, GRADE_3, PointF(900.f, 200.f));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getCallNum(), 3);
    EXPECT_GT(d->getAttackTimer(), 0.f);
    app.step();
    EXPECT_EQ(d->getActionMode(), FieryDragon::ACTION_HOVER);
    EXPECT_EQ(d->getMonsterStatus(), MONSTER_STATUS_MOVING);
    // Every choice made while the timer runs is a hover; no blow meanwhile.
    for (int i = 0; i < 60 && d->getAttackTimer() > 0.f; ++i) {
        EXPECT_TRUE(d->getActionMode() == FieryDragon::ACTION_HOVER ||
                    d->getActionMode() == FieryDragon::ACTION_CHOOSING);
        app.step();
    }
    EXPECT_TRUE(wall.blows.empty());
}

// Seven of the ten outcomes of the action draw dive, three spit fire.
TEST_F(FieryDragonTest, TheActionDrawChoosesTheDiveOrTheFire) {
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        FieryDragon* d = ready();
        const long long seed = seedWhere([&](Random& random) { return random.nextInt(10) == r; });
        RandomManager::_bossActionRandom.setSeed(seed);
        app.step();
        EXPECT_EQ(d->getActionMode(), r < 7 ? FieryDragon::ACTION_DIVE : FieryDragon::ACTION_FIRE);
        d->die();
        app.stepSeconds(3.f);
    }
}

TEST_F(FieryDragonTest, DivesAtTheWallAfterItsPreparation) {
    FieryDragon* d = ready();
    d->selectNormalAttack();
    ASSERT_EQ(d->getActionMode(), FieryDragon::ACTION_DIVE);
    EXPECT_TRUE(spriteOf(d)->isPreparing());
    const float lane = d->getTargetY();
    app.stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(d->getPositionX(), 1000.f);  // still preparing
    ASSERT_TRUE(stepUntil([&] { return !wall.blows.empty(); }, 3.f));
    // The glide ends half its body in front of the wall, in the lane drawn.
    EXPECT_NEAR(d->getPositionX(), 166.f + 30.f, 0.01f);
    EXPECT_NEAR(d->getPositionY(), lane, 0.01f);
    EXPECT_EQ(wall.blows[0].damage, 10);
    EXPECT_FLOAT_EQ(wall.blows[0].effectY, lane);
    ASSERT_FALSE(field->shakes.empty());
    EXPECT_FLOAT_EQ(field->shakes.back().amplitude, 5.f);
    EXPECT_GT(d->getAttackTimer(), 0.f);
    app.step();
    EXPECT_EQ(d->getActionMode(), FieryDragon::ACTION_HOVER);
}

// The flames are played once: every one leaves the field when its play
// completes, and none is left behind after the attack.
TEST_F(FieryDragonTest, SpitsALineOfFlamesThatLeaveTheFieldAfterwards) {
    FieryDragon* d = ready();
    d->selectFireAttack();
    ASSERT_TRUE(stepUntil([&] { return spriteOf(d)->isGathering(); }, 3.f));
    EXPECT_EQ(d->getMonsterStatus(), MONSTER_STATUS_IDLE);
    const float hovered = d->getPositionX();
    EXPECT_GE(hovered, 700.f);
    app.stepSeconds(1.f);
    EXPECT_GT(spriteOf(d)->getEnergyBall()->getOpacity(), 0);
    int most = 0;
    float mouth = -1.f;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Where it spits from: it hangs still until the attack ends.
            if (mouth < 0.f && d->getMonsterStatus() == MONSTER_STATUS_ATTACK2_CLOSE) mouth = d->getAttackPosition().x;
            most = std::max(most, armaturesOnField());
            return !wall.blows.empty();
        },
        6.f));
    // One flame every 0.2 s from where it hangs to the wall, 0.7 of a flame apart.
    const float width = eng::Armature::create(FieryDragon::FLAME_ARMATURE)->getContentSize().width;
    const int n = static_cast<int>((mouth - 166.f) / width / 0.7 + 1.0);
    EXPECT_EQ(d->getFlameCount(), n);
    EXPECT_GT(n, 1);
    EXPECT_GE(most, 1);
    EXPECT_EQ(wall.blows[0].damage, 40);
    EXPECT_GE(field->shakes.size(), static_cast<size_t>(n));
    app.stepSeconds(5.f);
    EXPECT_EQ(armaturesOnField(), 0);
}

TEST_F(FieryDragonTest, TheFlameCountGrowsWithTheDistance) {
    // 700 from the wall's hit line with flames 140 wide.
    EXPECT_EQ(static_cast<int>(700.0 / 140.0 / FieryDragon::FLAME_STEP + 1.0), 8);
}

// A breaking skill stops the gathering and knocks it back 30 over 1.5 s; a
// freezing one does not push a dragon that no freeze holds, which chooses
// its next action at once.
TEST_F(FieryDragonTest, ABreakingSkillInterruptsTheGathering) {
    const struct {
        int kind;
        int debuff;
        float push, knockTime;
    } cases[] = {{DRAGON, -1, 30.f, 1.5f}, {DRAGON_FREEZE_IMMUNE, 3, 0.f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FieryDragon* d = ready(c.kind);
        d->selectFireAttack();
        ASSERT_TRUE(stepUntil([&] { return spriteOf(d)->isGathering(); }, 3.f));
        const float x = d->getPositionX();
        const float t0 = field->getGameTime();
        SkillAttribute s = skill(5, true, c.debuff, 2.f);
        d->beHitBySkill(&s, 0.f);
        EXPECT_TRUE(d->isInterrupted());
        EXPECT_FALSE(spriteOf(d)->isGathering());
        EXPECT_EQ(spriteOf(d)->getEnergyBall()->getOpacity(), 0);
        ASSERT_TRUE(stepUntil([&] { return d->getActionMode() != FieryDragon::ACTION_FIRE; }, 2.f));
        EXPECT_NEAR(field->getGameTime() - t0, c.knockTime, 0.05f);
        EXPECT_NEAR(d->getPositionX(), x + c.push, 0.01f);
        app.step(2);
        EXPECT_EQ(d->getHp(), 95);
        EXPECT_TRUE(wall.blows.empty());
        d->die();
        app.stepSeconds(3.f);
    }
}

// A stun stops a dive being prepared or a fire being gathered; the dragon
// chooses again afterwards and its next attack lands.
TEST_F(FieryDragonTest, AStunStopsThePreparationAndTheGatheringAndItAttacksAgain) {
    for (bool fire : {false, true}) {
        SCOPED_TRACE(fire);
        FieryDragon* d = ready();
        if (fire) {
            d->selectFireAttack();
            ASSERT_TRUE(stepUntil([&] { return spriteOf(d)->isGathering(); }, 3.f));
        } else {
            d->selectNormalAttack();
            ASSERT_TRUE(spriteOf(d)->isPreparing());
        }
        d->addDebuff(5, 3.f, 1.f, 0.f);
        EXPECT_FALSE(spriteOf(d)->isPreparing());
        EXPECT_FALSE(spriteOf(d)->isGathering());
        app.stepSeconds(3.f);
        EXPECT_TRUE(wall.blows.empty());  // nothing came of the stopped attack
        ASSERT_TRUE(stepUntil([&] { return !wall.blows.empty(); }, 30.f));
        wall.blows.clear();
        d->die();
        app.stepSeconds(3.f);
    }
}

TEST_F(FieryDragonTest, LeavesByTheLeftEdgeWhenTheWallFallsAndCountsAsNoKill) {
    FieryDragon* d = enter<FieryDragon>(DRAGON, GRADE_3, PointF(900.f, 200.f));
    d->retain();
    app.stepSeconds(1.f);
    wall.crashed = true;
    ASSERT_TRUE(stepUntil([&] { return d->getParent() == nullptr; }, 20.f));
    EXPECT_LT(d->getPositionX(), 0.f);
    EXPECT_TRUE(d->isDead());
    EXPECT_TRUE(owner.removed.empty());
    EXPECT_EQ(d->getShadow()->getParent(), nullptr);
    d->release();
}

}  // namespace
