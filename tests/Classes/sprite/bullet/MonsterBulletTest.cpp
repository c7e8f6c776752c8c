// Monster projectiles: what the wall's test hits (a stone wall before the
// wall), the random wall offsets and their replay, the chomper's seed, the
// night ghost's ball and the pool.
#include <gtest/gtest.h>

#include "sprite/bullet/ChomperSeed.h"
#include "sprite/bullet/NightGhostMagicball.h"
#include "support/WeaponFixture.h"

namespace weapon_test {
namespace {

class MonsterBulletTest : public WeaponTest {
protected:
    // The start height is passed a second time as the projectile's real y, and the final false
    // marks it as built by the player's own scene. The result may be null, so callers assert on it
    // before use.
    MonsterBullet* throwAt(int type, PointF from, int power = 25) {
        MonsterBullet* bullet = BulletFactory::getInstance()->createMonsterBullet(type, from, power, from.y, false);
        if (bullet) field->layer()->addChild(bullet);
        return bullet;
    }
    // Runs until the projectile has left the field; answers the x where it burst.
    float flyOut(MonsterBullet* bullet) {
        // The reference keeps the projectile readable after it has left the layer; its position is
        // then still the one where it burst. The 600 frames, ten seconds, only bound the loop if
        // it never leaves.
        bullet->retain();
        for (int i = 0; i < 600 && bullet->getParent(); ++i) app.step();
        EXPECT_EQ(bullet->getParent(), nullptr);
        const float x = bullet->getPositionX();
        bullet->release();
        return x;
    }
};

TEST_F(MonsterBulletTest, BurstsOnAStoneWallBeforeTheWall) {
    // The stone wall covers x from 300 to 380 and y from 150 to 250, so a projectile flying at y
    // 200 runs into its right edge.
    StoneWall* stone = field->addStoneWall(eng::Rect(300.f, 150.f, 80.f, 100.f));
    MonsterBullet* bullet = throwAt(0, PointF(700.f, 200.f));
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->getSpeed(), MonsterBullet::DEFAULT_SPEED);
    const float x = flyOut(bullet);
    // Burst the first frame its x is left of the stone wall's right edge.
    EXPECT_LT(x, 380.f);
    // The burst comes in the first frame past the edge, so the overshoot is at most one frame's
    // travel, with a thousandth added for rounding.
    EXPECT_GT(x, 380.f - MonsterBullet::DEFAULT_SPEED / 60.f - 1e-3f);
    ASSERT_EQ(stone->blows.size(), 1u);
    EXPECT_EQ(stone->blows[0].damage, 25);
    EXPECT_FLOAT_EQ(stone->blows[0].x, x);
    EXPECT_FLOAT_EQ(stone->blows[0].y, 200.f);
    EXPECT_TRUE(field->wallHits.blows.empty());
    // Comparing the whole list also proves that the burst shook the screen just once.
    EXPECT_EQ(field->shakes, std::vector<int>{MonsterBullet::SHAKE_AMPLITUDE});
    // Out of the registry and back in the pool.
    EXPECT_TRUE(BulletManager::getInstance()->getMonsterBullets().empty());
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterBulletCount(0), 1u);
}

TEST_F(MonsterBulletTest, AStoneWallInAnotherLaneDoesNotStopIt) {
    // Its y range, 350 to 450, lies wholly above the flight at y 200.
    StoneWall* stone = field->addStoneWall(eng::Rect(300.f, 350.f, 80.f, 100.f));
    MonsterBullet* bullet = throwAt(0, PointF(700.f, 200.f));
    ASSERT_NE(bullet, nullptr);
    // Read before the flight, because the burst returns the projectile to the pool, where it may
    // be set up anew with another offset.
    const float offset = bullet->getWallOffset();
    const float x = flyOut(bullet);
    EXPECT_TRUE(stone->blows.empty());
    ASSERT_EQ(field->wallHits.blows.size(), 1u);
    // The wall's front less the projectile's own depth.
    EXPECT_LE(x, wall.frontX - offset);
    EXPECT_GT(x, wall.frontX - offset - MonsterBullet::DEFAULT_SPEED / 60.f - 1e-3f);
}

TEST_F(MonsterBulletTest, WallOffsetsDifferAndReplayFromTheSeedOfTheirScene) {
    // Every other projectile is taken from the pool, the one before built
    // by the other scene: each draws from its own scene's generator.
    auto offsets = [&](long seed, bool withOpponent) {
        SystemRandom::srand48(seed);
        // The two scenes have separate generators, and different seeds make a draw from the wrong
        // one show up as a different offset.
        SystemRandom::forScene(true).seed(seed + 1);
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            if (withOpponent) {
                MonsterBullet* other = BulletFactory::getInstance()->createMonsterBullet(0, PointF(700.f, 200.f), 1,
                                                                                         200.f, true);
                // Removal puts the other scene's projectile in the pool, so the next create gets
                // that same object and must draw its offset afresh instead of keeping the old one.
                other->remove();
            }
            MonsterBullet* bullet =
                BulletFactory::getInstance()->createMonsterBullet(0, PointF(700.f, 200.f), 1, 200.f, false);
            out.push_back(bullet->getWallOffset());
            bullet->remove();
        }
        return out;
    };
    const std::vector<float> first = offsets(1234, false);
    EXPECT_EQ(offsets(1234, false), first);
    EXPECT_EQ(offsets(1234, true), first);
    EXPECT_NE(offsets(99, false), first);
    std::set<float> distinct(first.begin(), first.end());
    // Eight draws may repeat by chance, so the test asks for at least five different values and
    // not eight.
    EXPECT_GT(distinct.size(), 4u);
    for (float offset : first) {
        EXPECT_GE(offset, 0.f);
        EXPECT_LT(offset, float(MonsterBullet::WALL_OFFSET_RANGE));
        // Offsets are whole numbers from 0 up to, but not including, the range.
        EXPECT_EQ(offset, float(int(offset)));
    }
}

TEST_F(MonsterBulletTest, ChomperSeedVanishesWithoutExplosionButStillHurtsAndShakes) {
    MonsterBullet* bullet = throwAt(ChomperSeed::TYPE, PointF(500.f, 200.f), 40);
    ASSERT_NE(dynamic_cast<ChomperSeed*>(bullet), nullptr);
    app.step(6);
    // Spinning counter-clockwise at 400 degrees a second.
    EXPECT_NEAR(bullet->getRotation(), -400.f * 6.f / 60.f, 1e-2f);
    flyOut(bullet);
    ASSERT_EQ(field->wallHits.blows.size(), 1u);
    EXPECT_EQ(field->wallHits.blows[0].damage, 40);
    EXPECT_EQ(field->shakes.size(), 1u);
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterBulletCount(ChomperSeed::TYPE), 1u);
}

TEST_F(MonsterBulletTest, NightGhostBallIsTestedAHundredPointsToTheLeft) {
    MonsterBullet* bullet = throwAt(NightGhostMagicball::TYPE, PointF(700.f, 200.f));
    ASSERT_NE(dynamic_cast<NightGhostMagicball*>(bullet), nullptr);
    EXPECT_FLOAT_EQ(bullet->getSpeed(), 600.f);
    // The tested point is the position less 100 points in x, 700 - 100 = 600, at an unchanged
    // height.
    EXPECT_EQ(bullet->getAttackPosition(), PointF(600.f, 200.f));
    const float offset = bullet->getWallOffset();
    const float x = flyOut(bullet);
    ASSERT_EQ(field->wallHits.blows.size(), 1u);
    // The wall is compared with the shifted point, so the node itself is still 100 points further
    // right when the ball bursts. The overshoot is at most 600 / 60 = 10 points.
    EXPECT_LE(x - 100.f, wall.frontX - offset);
    EXPECT_GT(x - 100.f, wall.frontX - offset - 600.f / 60.f - 1e-3f);
    EXPECT_FLOAT_EQ(field->wallHits.blows[0].x, x - 100.f);
}

TEST_F(MonsterBulletTest, PooledProjectileComesBackForItsTypeOnly) {
    MonsterBullet* first = throwAt(0, PointF(300.f, 200.f), 10);
    flyOut(first);
    ASSERT_EQ(RecycleManager::getInstance()->getMonsterBulletCount(0), 1u);
    MonsterBullet* other = throwAt(ChomperSeed::TYPE, PointF(300.f, 200.f), 10);
    // The pool is kept by type: the idle projectile of type 0 is not used for a seed.
    EXPECT_NE(other, first);
    MonsterBullet* again = throwAt(0, PointF(650.f, 220.f), 33);
    // The same object comes back, so the checks below make sure that power, position, real y and
    // the visible body belong to the new throw and not to the last one.
    ASSERT_EQ(again, first);
    EXPECT_TRUE(again->isFlying());
    EXPECT_EQ(again->getPower(), 33);
    EXPECT_EQ(again->getPosition(), PointF(650.f, 220.f));
    EXPECT_FLOAT_EQ(again->getRealY(), 220.f);
    ASSERT_NE(again->getBody(), nullptr);
    EXPECT_TRUE(again->getBody()->isVisible());
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterBulletCount(0), 0u);
    app.step();
    // Moving left after one step shows that the reused projectile is being updated again.
    EXPECT_LT(again->getPositionX(), 650.f);
}

}  // namespace
}  // namespace weapon_test
