// Debuffs on a monster of the headless battle field: resistances, ticks,
// renewal, stuns and freezes through the pause count, corrosion and
// paralysis factors, and the end of debuffs with the monster's death.
#include <gtest/gtest.h>

#include "controllers/SkillAttribute.h"
#include "sprite/monster/BurnDebuff.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "support/MonsterFixture.h"

using namespace monster_test;

namespace {

class MonsterDebuffTest : public MonsterFieldTest {
protected:
    // A monster that has entered and walks.
    Monster* walker(int kind = 9011, PointF at = PointF(600.f, 200.f)) {
        Monster* m = spawn(kind, at, 1000);
        app.step(2);
        return m;
    }
    static MonsterDebuff* find(Monster* m, int type) {
        for (MonsterDebuff* d : m->getDebuffs()->getDebuffs()) {
            if (d->getMonsterDebuffType() == type) return d;
        }
        return nullptr;
    }
};

// duration x (1000 - resistance) / 1000; below 0.01 s nothing is added.
TEST_F(MonsterDebuffTest, ResistancesShortenDebuffs) {
    const struct {
        int kind, type;
        float duration;
        bool added;
        float expected;
    } cases[] = {
        {9011, 2, 3.f, true, 3.f},   {9012, 2, 3.f, true, 1.5f},   // burning_res 500
        {9012, 0, 3.f, true, 1.5f},  {9012, 1, 3.f, true, 3.f},    // type 1 meets no resistance
        {9012, 5, 2.f, true, 1.5f},  {9012, 11, 2.f, true, 1.5f},  // stun_res 250
        {9012, 10, 2.f, true, 2.f},  {9012, 4, 1.f, true, 0.9f},   // paralysis_res 100
        {9012, 3, 2.f, false, 0.f},                                // frozen_res 1000
        {9011, 12, 2.f, false, 0.f}, {9011, 2, 0.005f, false, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type);
        Monster* m = walker(c.kind);
        m->addDebuff(c.type, c.duration, 1.f, 0.f);
        MonsterDebuff* d = find(m, c.type);
        EXPECT_EQ(d != nullptr, c.added);
        EXPECT_EQ(m->getDebuffs()->getDebuffs().size(), c.added ? 1u : 0u);
        if (d) {
            EXPECT_NEAR(d->getTimeLeft(), c.expected, 1e-5f);
        }
        m->removeFromParent();
    }
}

// At 60 frames a second a burn of 20 every 0.4 s for 3 s hits seven times,
// the first in the first frame after 0.4 s; each hit lands a frame later
// (no push, never critical).
TEST_F(MonsterDebuffTest, ABurnTicksAtItsIntervalUntilItEnds) {
    Monster* m = walker();
    m->setNoSlowAfterRepel(true);
    m->addDebuff(2, 3.f, 0.4f, 20.f);
    std::vector<int> hitFrames;
    int hp = m->getHp();
    for (int frame = 1; frame <= 240; ++frame) {
        app.step();
        if (m->getHp() != hp) {
            hitFrames.push_back(frame);
            hp = m->getHp();
        }
    }
    EXPECT_EQ(hitFrames.size(), 7u);
    EXPECT_EQ(m->getHp(), 1000 - 7 * 20);
    ASSERT_FALSE(hitFrames.empty());
    // The tick runs in the first frame where elapsed is past 0.4 s (24 frames
    // of 1/60 s add up to just over it in float), the damage lands in the next.
    EXPECT_EQ(hitFrames[0], 25);
    EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
}

TEST_F(MonsterDebuffTest, TheSameTypeIsRenewedToItsOwnLengthAndNeverStacks) {
    Monster* m = walker();
    m->addDebuff(2, 3.f, 0.4f, 20.f);
    MonsterDebuff* burn = find(m, 2);
    ASSERT_NE(burn, nullptr);
    app.stepSeconds(2.5f);
    EXPECT_NEAR(burn->getTimeLeft(), 0.5f, 0.02f);
    m->addDebuff(2, 10.f, 0.1f, 500.f);
    EXPECT_EQ(m->getDebuffs()->getDebuffs().size(), 1u);
    EXPECT_FLOAT_EQ(burn->getTimeLeft(), 3.f);
    EXPECT_EQ(burn->getDamage(), 20);
}

// A stun and a freeze each pause the monster; it walks again only when the
// last of them has ended.
TEST_F(MonsterDebuffTest, StunAndFreezeTogetherResumeOnlyWhenBothHaveEnded) {
    Monster* m = walker();
    m->addDebuff(5, 1.f, 10.f, 0.f);
    m->addDebuff(3, 2.f, 10.f, 0.f);
    EXPECT_EQ(m->getPauseCount(), 2);
    EXPECT_EQ(m->getMonsterStatus(), MONSTER_STATUS_IDLE);
    const float x0 = m->getPositionX();
    app.stepSeconds(1.5f);
    EXPECT_EQ(find(m, 5), nullptr);
    EXPECT_NE(find(m, 3), nullptr);
    EXPECT_EQ(m->getPauseCount(), 1);
    EXPECT_FLOAT_EQ(m->getPositionX(), x0);
    app.stepSeconds(0.6f);
    EXPECT_EQ(m->getPauseCount(), 0);
    EXPECT_EQ(m->getMonsterStatus(), MONSTER_STATUS_MOVING);
    app.stepSeconds(0.5f);
    EXPECT_LT(m->getPositionX(), x0);
}

TEST_F(MonsterDebuffTest, AFreezeStopsAnAttackAtOnceAndTheMonsterWalksAndAttacksAfterIt) {
    Monster* m = spawn(9011, PointF(150.f, 200.f), 1000);
    ASSERT_TRUE(stepUntil([&] { return m->getMonsterStatus() == MONSTER_STATUS_ATTACK_RAISE; }));
    m->addDebuff(3, 1.f, 10.f, 0.f);
    EXPECT_EQ(m->getMonsterStatus(), MONSTER_STATUS_IDLE);
    app.stepSeconds(0.9f);
    EXPECT_TRUE(wall.blows.empty());
    ASSERT_TRUE(stepUntil([&] { return m->getPauseCount() == 0; }, 0.3f));
    EXPECT_EQ(m->getMonsterStatus(), MONSTER_STATUS_MOVING);  // even in reach
    // The attack it was raising set the timer: the next comes once it has run.
    ASSERT_TRUE(stepUntil([&] { return !wall.blows.empty(); }, 3.f));
}

TEST_F(MonsterDebuffTest, CorrosionLowersTheAttackOnTheNextFrameAndPalsyHalvesTheSpeeds) {
    Monster* m = spawn(9011, PointF(600.f, 200.f), 1000);
    config_test::loadFresh({{"monster", json::array({monsterRow(9011, 901, {{"atk", 100}})})}});
    Monster* strong = spawn(9011, PointF(600.f, 300.f), 1000, 100);
    app.step(2);
    ASSERT_EQ(strong->getAttackPower(), 100);
    strong->addDebuff(9, 1.f, 10.f, 0.f);
    app.step();
    EXPECT_EQ(strong->getAttackPower(), 70);
    strong->addDebuff(7, 0.5f, 10.f, 0.f);  // another level overwrites the factor
    app.step();
    EXPECT_EQ(strong->getAttackPower(), 90);
    app.stepSeconds(0.6f);  // the first to end puts it back
    EXPECT_EQ(strong->getAttackPower(), 100);

    m->addDebuff(4, 1.f, 10.f, 0.f);
    app.step();
    EXPECT_FLOAT_EQ(m->getMonsterMoveSpeed(), 50.f);
    EXPECT_FLOAT_EQ(m->getAttackSpdMgr()->getRate(), 0.5f);
    app.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(m->getMonsterMoveSpeed(), 100.f);
    EXPECT_FLOAT_EQ(m->getAttackSpdMgr()->getRate(), 1.f);
}

// A killing tick leaves the debuff to the death, which ends every debuff
// on the next frame; a freeze undone by death leaves the picture plain.
TEST_F(MonsterDebuffTest, AKillingTickLeavesTheEndToTheDeathOnTheNextFrame) {
    Monster* m = spawn(9011, PointF(600.f, 200.f), 30);
    app.step(2);
    m->setNoSlowAfterRepel(true);
    m->addDebuff(0, 0.45f, 0.4f, 40.f);  // type 0 lands at once
    m->addDebuff(5, 5.f, 10.f, 0.f);
    ASSERT_TRUE(stepUntil([&] { return m->isDead(); }, 1.f));
    EXPECT_EQ(m->getDebuffs()->getDebuffs().size(), 2u);  // the death's removal runs in the next frame
    app.step();
    EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
    EXPECT_EQ(m->getPauseCount(), 0);
    EXPECT_EQ(m->getMonsterStatus(), MONSTER_STATUS_DEAD);
    // Nothing added to a dead monster.
    m->addDebuff(2, 3.f, 0.4f, 20.f);
    EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
}

// A skill hit pushes by the skill's distance less the resistance, lands its
// damage at the end of the push and then adds the skill's debuff.
TEST_F(MonsterDebuffTest, ASkillHitDamagesAndAddsItsDebuff) {
    config_test::loadFresh({{"monster", json::array({monsterRow(9011, 901, {{"repel_res", 500}, {"stun_res", 500}})})}});
    Monster* m = walker();
    m->pauseMonster();
    const float x0 = m->getPositionX();
    SkillAttribute skill;
    skill.value = 100;
    skill.damageRate = 500;
    skill.hasDebuff = true;
    skill.debuffType = 5;
    skill.duration = 2.f;
    m->beHitBySkill(&skill, 80.f);
    MonsterDebuff* stun = find(m, 5);
    ASSERT_NE(stun, nullptr);
    EXPECT_FLOAT_EQ(stun->getTimeLeft(), 1.f);
    EXPECT_EQ(m->getPauseCount(), 2);
    ASSERT_TRUE(stepUntil([&] { return !m->isRepelling(); }, 1.f));
    EXPECT_NEAR(m->getPositionX(), x0 + 40.f, 0.01f);
    EXPECT_EQ(m->getHp(), 1000 - 150);
}

TEST_F(MonsterDebuffTest, AResumeWithoutAPauseIsLogged) {
    Monster* m = walker();
    eng::LogCapture logs;
    m->resumeMonster();
    EXPECT_TRUE(logs.contains("pause monster error"));
    EXPECT_EQ(m->getPauseCount(), -1);
}

}  // namespace
