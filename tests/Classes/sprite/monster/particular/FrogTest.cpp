// The frog hops to the wall: a 0.3 s crouch, a half-second leap of at most
// 0.8 x its move, slows stretching both; the last hop lands on the spot.
#include <gtest/gtest.h>

#include "sprite/monster/particular/Frog.h"
#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class FrogTest : public BossFieldTest {};

// Its move is 100: hops of 80 taking 0.8 s at full speed; a slow
// stretches the crouch as well as the leap.
TEST_F(FrogTest, HopsAtMostFourFifthsOfItsMoveInAFixedTime) {
    for (float rate : {1.f, 0.5f}) {
        SCOPED_TRACE(rate);
        Frog* frog = enter<Frog>(FROG, 0, PointF(600.f, 200.f));
        ASSERT_NE(frog, nullptr);
        frog->getMoveSpdMgr()->setBase(rate);
        const float x0 = frog->getPositionX();
        const float t0 = field->getGameTime();
        const float hop = 0.8f / rate;
        // Crouching: the wait animation, no ground covered.
        app.stepSeconds(0.25f / rate);
        EXPECT_EQ(frog->getMonsterStatus(), MONSTER_STATUS_STOPPED);
        EXPECT_FLOAT_EQ(frog->getPositionX(), x0);
        app.stepSeconds(0.1f / rate);
        EXPECT_EQ(frog->getMonsterStatus(), MONSTER_STATUS_MOVING);
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(stepUntil([&] { return x0 - frog->getPositionX() >= 80.f * n - 0.01f; }, 2 * hop));
            EXPECT_NEAR(field->getGameTime() - t0, n * hop, 0.05f);
            // It lands and crouches there: never further than 80 a hop.
            app.stepSeconds(0.2f / rate);
            EXPECT_NEAR(x0 - frog->getPositionX(), 80.f * n, 0.01f);
        }
        frog->die();
        app.stepSeconds(2.f);
    }
}

// The wall's front is 166, its range 30: it stops at 196.
TEST_F(FrogTest, TheLastHopLandsOnTheDestinationAndAShortWayIsNoHopAtAll) {
    const struct {
        float startX;  // where it enters
        bool hops;
    } cases[] = {{246.f, true}, {201.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startX);
        Frog* frog = enter<Frog>(FROG, 0, PointF(c.startX - 100.f, 150.f));
        ASSERT_FLOAT_EQ(frog->getPositionX(), c.startX);
        if (!c.hops) {
            // Less than 0.1 s of walking: straight to the end of the walk.
            EXPECT_EQ(frog->getMoveAction(), nullptr);
            EXPECT_FLOAT_EQ(frog->getPositionX(), c.startX);
            EXPECT_NE(frog->getMonsterStatus(), MONSTER_STATUS_STOPPED);
            EXPECT_NE(frog->getMonsterStatus(), MONSTER_STATUS_MOVING);
        } else {
            app.stepSeconds(0.85f);
            EXPECT_NEAR(frog->getPositionX(), 196.f, 0.01f);
        }
        const size_t before = wall.blows.size();
        ASSERT_TRUE(stepUntil([&] { return wall.blows.size() > before; }, 3.f));
        frog->die();
        app.stepSeconds(2.f);
    }
}

TEST_F(FrogTest, APauseStopsTheHop) {
    Frog* frog = enter<Frog>(FROG, 0, PointF(600.f, 200.f));
    app.stepSeconds(0.4f);
    frog->pauseMonster();
    EXPECT_EQ(frog->getHopAction(), nullptr);
    const float x = frog->getPositionX();
    app.stepSeconds(1.f);
    EXPECT_FLOAT_EQ(frog->getPositionX(), x);
    frog->resumeMonster();
    app.stepSeconds(1.f);
    EXPECT_LT(frog->getPositionX(), x);
}

}  // namespace
