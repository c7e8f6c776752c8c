// The chomper: a seed thrown from the right that slows to a stop while it
// falls and bounces, lands, grows into a flower half a second later and
// shoots at its rhythm from wherever it stands; nothing pushes it.
#include <gtest/gtest.h>

#include "sprite/monster/particular/Chomper.h"
#include "sprite/monster/particular/ChomperSprite.h"
#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class ChomperTest : public BossFieldTest {
protected:
    // A chomper entering at x 900 whose flight draw is `draw`.
    Chomper* thrown(int draw) {
        const long long seed = seedWhere([&](Random& r) { return r.nextInt(200) == draw; });
        EXPECT_GT(seed, 0);
        RandomManager::_monsterLocationRandom.setSeed(seed);
        return enter<Chomper>(CHOMPER, 0, PointF(800.f, 200.f));
    }
};

// On a window 1024 wide: a draw of 0 throws it at 500 a second for 1.048 s
// over 262; a draw of 199 at 301 a second for 1.08 s over 162.5.
TEST_F(ChomperTest, TheSeedSlowsToAStopWhereItsDrawSays) {
    const struct {
        int draw;
        float speed, time, travel;
    } cases[] = {{0, 500.f, 1.048f, 262.f}, {199, 301.f, 1.0797f, 162.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        Chomper* m = thrown(c.draw);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(dynamic_cast<ChomperSprite*>(m->getSprite()), nullptr);
        EXPECT_TRUE(m->isSeed());
        EXPECT_TRUE(m->isInFlight());
        EXPECT_FLOAT_EQ(-m->getVelocity().x, c.speed);
        const float x0 = 900.f;
        const float t0 = field->getGameTime();
        ASSERT_TRUE(stepUntil([&] { return !m->isInFlight(); }, 3.f));
        EXPECT_NEAR(field->getGameTime() - t0, c.time, 1.f / 60.f + 0.001f);
        EXPECT_NEAR(x0 - m->getPositionX(), c.travel, 0.5f);
        EXPECT_NEAR(m->getVelocity().x, 0.f, m->getAcceleration().x / 60.f);
        // Landed, it grows half a second later, then shoots at its rhythm
        // though the wall is far away.
        app.stepSeconds(0.45f);
        EXPECT_TRUE(m->isSeed());
        ASSERT_TRUE(stepUntil([&] { return !m->isSeed(); }, 0.1f));
        ASSERT_TRUE(stepUntil([&] { return field->shots.size() == 2; }, 6.f));
        EXPECT_EQ(field->shots[0].modelId, 104);
        EXPECT_GT(m->getPositionX(), 500.f);
        m->die();
        app.stepSeconds(3.f);
        field->shots.clear();
    }
}

TEST_F(ChomperTest, ASeedIsPushedByNothingAndHurtAtOnce) {
    Chomper* m = thrown(0);
    app.step(10);
    const float x = m->getPositionX();
    m->beHitRepel(10, 300.f, false);
    EXPECT_FALSE(m->isRepelling());
    EXPECT_EQ(m->getHp(), 90);
    SkillAttribute s = skill(15, false);
    m->beHitBySkill(&s, 300.f);
    EXPECT_EQ(m->getHp(), 75);
    app.step();
    EXPECT_LT(m->getPositionX(), x);  // still flying left
    // The weak part of a seed is its whole (spinning) picture.
    EXPECT_FLOAT_EQ(m->getWeakPart().size.width, m->getSprite()->getBoundingBox().size.width);
}

TEST_F(ChomperTest, AStunFreezesTheSeedInTheAirAndTheArcGoesOn) {
    Chomper* m = thrown(0);
    app.stepSeconds(0.3f);
    m->addDebuff(5, 1.f, 1.f, 0.f);
    const PointF at = m->getPosition();
    const float height = m->getSprite()->getPositionY();
    app.stepSeconds(0.9f);
    EXPECT_EQ(m->getPosition(), at);
    EXPECT_FLOAT_EQ(m->getSprite()->getPositionY(), height);
    ASSERT_TRUE(stepUntil([&] { return !m->isInFlight(); }, 3.f));
    EXPECT_NEAR(900.f - m->getPositionX(), 262.f, 0.5f);
    ASSERT_TRUE(stepUntil([&] { return !m->isSeed(); }, 1.f));
    // A stun of the flower holds its attacks, which resume after it.
    ASSERT_TRUE(stepUntil([&] { return !field->shots.empty(); }, 5.f));
    m->addDebuff(5, 3.f, 1.f, 0.f);
    const size_t shots = field->shots.size();
    app.stepSeconds(2.9f);
    EXPECT_EQ(field->shots.size(), shots);
    ASSERT_TRUE(stepUntil([&] { return field->shots.size() > shots; }, 4.f));
}

TEST_F(ChomperTest, KilledWhileStunnedItStillDiesAndGoesBackToItsPool) {
    Chomper* m = thrown(0);
    app.stepSeconds(0.3f);
    m->addDebuff(5, 10.f, 1.f, 0.f);
    m->retain();
    m->beHit(1000, false);
    EXPECT_TRUE(m->isDead());
    ASSERT_TRUE(stepUntil([&] { return m->getParent() == nullptr; }, 3.f));
    EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
    m->release();
}

}  // namespace
