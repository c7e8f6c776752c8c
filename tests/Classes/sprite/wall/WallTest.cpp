// The wall on the monster tests' headless field: the least loss of a blow,
// regeneration that stops at full, the objects in front of it (where
// monsters stop, what a blow or a projectile hits), the opponent's wall that
// moves only by its record, the crack stages of its picture, the screen
// shake's steps.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "battle/ShakeContainer.h"
#include "sprite/wall/Vigilor.h"
#include "sprite/wall/WallSprite.h"
#include "support/MonsterFixture.h"
#include "utils/SecurityUtil.h"
#include "utils/SystemRandom.h"

using namespace monster_test;

namespace {

// A wall with given numbers, outside a battle set-up.
class TestVigilor : public Vigilor {
public:
    static TestVigilor* create(bool isVirtual, int hp, int def, float hpPeriod = 0.f) {
        TestVigilor* wall = eng::createWithInit<TestVigilor>(isVirtual);
        wall->setFullHp(hp);
        wall->setHp(hp);
        wall->setDef(def);
        wall->_hpPeriod = hpPeriod;
        return wall;
    }
};

// A stone wall standing in front: records its blows.
class Stone : public VigilorObject {
public:
    static Stone* create(float x, float y, float w, float h) {
        Stone* s = eng::createWithInit<Stone>();
        s->setContentSize(eng::Size(w, h));
        s->setPosition(x, y);
        return s;
    }
    void beHit(int damage, float, float) override { taken += damage; }
    int taken = 0;
};

class WallTest : public MonsterFieldTest {};

TEST_F(WallTest, ABlowCostsItsDamageLessTheDefenceButAtLeastFive) {
    TestVigilor* wall = TestVigilor::create(false, 100, 10);
    field->addChild(wall);
    const struct {
        int damage, loss;
    } cases[] = {{3, 5}, {14, 5}, {15, 5}, {16, 6}, {40, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const int before = wall->getHp();
        wall->hitVigilor(c.damage, 200.f, 200.f, 0.f);
        EXPECT_EQ(before - wall->getHp(), c.loss);
    }
    EXPECT_FALSE(wall->isWallCrash());
    wall->beHit(1000, 200.f, 166.f);
    EXPECT_EQ(wall->getHp(), 0);
    EXPECT_TRUE(wall->isWallCrash());
    TestVigilor* left = TestVigilor::create(false, 100, 0);
    left->setExitFlag(true);
    EXPECT_TRUE(left->isWallCrash());
}

// 5 points per 10 s: one every 2 s; the tick that would pass full stops at
// full and clears the accumulator.
TEST_F(WallTest, RegenerationTicksByItsPeriodAndStopsAtFull) {
    TestVigilor* wall = TestVigilor::create(false, 100, 0, 2.f);
    field->addChild(wall);
    wall->setHp(98);
    app.stepSeconds(1.9f);
    EXPECT_EQ(wall->getHp(), 98);
    app.stepSeconds(0.2f);
    EXPECT_EQ(wall->getHp(), 99);
    app.stepSeconds(2.f);
    EXPECT_EQ(wall->getHp(), 100);
    app.stepSeconds(10.f);
    EXPECT_EQ(wall->getHp(), 100);
    TestVigilor* none = TestVigilor::create(false, 100, 0, 0.f);
    field->addChild(none);
    none->setHp(50);
    app.stepSeconds(5.f);
    EXPECT_EQ(none->getHp(), 50);
}

TEST_F(WallTest, TheOpponentsWallMovesOnlyByItsRecord) {
    TestVigilor* wall = TestVigilor::create(true, 100, 0);
    field->addChild(wall);
    wall->hitVigilor(30, 200.f, 200.f, 0.f);
    EXPECT_EQ(wall->getHp(), 100);
    wall->addLife(-40, true);
    EXPECT_EQ(wall->getHp(), 60);
    wall->addLife(-40, false);
    EXPECT_EQ(wall->getHp(), 60);
}

// A stone wall 100 wide centred at x 300 guards lanes 150 to 250.
// Hit points and mana near the ends of the int range add up, pay and take
// blows without wrapping, held between 0 and full, masked in memory as ever.
TEST_F(WallTest, SumsAtTheEndsOfTheIntRangeDoNotWrap) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    const int key = SecurityUtil::_xorKey;
    SecurityUtil::_xorKey = 0x5A5A1234;
    TestVigilor* wall = TestVigilor::create(true, MAX, 10);
    field->addChild(wall);
    wall->setHp(MAX - 10);
    wall->addLife(MAX, true);
    EXPECT_EQ(wall->getHp(), MAX);
    wall->addLife(MIN, true);
    EXPECT_EQ(wall->getHp(), 0);

    wall->setFullMp(MAX);
    wall->setMp(5);
    wall->addMana(MAX);
    EXPECT_EQ(wall->getMp(), MAX);
    EXPECT_TRUE(wall->costMana(MIN));
    EXPECT_EQ(wall->getMp(), MAX);
    EXPECT_TRUE(wall->costMana(MAX));
    EXPECT_EQ(wall->getMp(), 0);
    EXPECT_FALSE(wall->costMana(1));

    // The player's wall takes blows (the opponent's only its record).
    TestVigilor* own = TestVigilor::create(false, 1000, 10);
    field->addChild(own);
    own->hitVigilor(MIN, 200.f, 200.f, 0.f);
    EXPECT_EQ(own->getHp(), 995) << "the least loss of a blow";
    own->setDef(MIN);
    own->hitVigilor(MAX, 200.f, 200.f, 0.f);
    EXPECT_EQ(own->getHp(), 0);
    EXPECT_TRUE(own->isWallCrash());
    SecurityUtil::_xorKey = key;
}

TEST_F(WallTest, ObjectsInFrontGuardTheirLanes) {
    TestVigilor* wall = TestVigilor::create(false, 100, 0);
    field->addChild(wall);
    Stone* near = Stone::create(300.f, 200.f, 100.f, 100.f);
    Stone* far = Stone::create(450.f, 240.f, 100.f, 20.f);
    wall->addVigilorObject(near);
    wall->addVigilorObject(far);
    EXPECT_EQ(wall->getMonsterMoveDest(200.f), PointF(350.f, 200.f));
    EXPECT_EQ(wall->getMonsterMoveDest(240.f), PointF(500.f, 240.f));
    EXPECT_EQ(wall->getMonsterMoveDest(400.f), PointF(166.f, 400.f));
    EXPECT_EQ(wall->getHitObj(200.f), near);
    EXPECT_EQ(wall->getHitObj(245.f), far) << "the one furthest right";
    EXPECT_EQ(wall->getHitObj(400.f), wall);
    wall->hitVigilor(12, 200.f, 200.f, 0.f);
    EXPECT_EQ(near->taken, 12);
    EXPECT_EQ(wall->getHp(), 100);
    // Projectiles: past the wall's front the first object that covers the
    // lane; at the wall only once past its offset.
    EXPECT_EQ(wall->checkMonsterBulletBoom(320.f, 200.f, 20), near);
    EXPECT_EQ(wall->checkMonsterBulletBoom(320.f, 400.f, 20), nullptr);
    EXPECT_EQ(wall->checkMonsterBulletBoom(160.f, 400.f, 20), nullptr);
    EXPECT_EQ(wall->checkMonsterBulletBoom(146.f, 400.f, 20), wall);
    wall->removeVigilorObject(near);
    wall->removeVigilorObject(near);
    wall->removeVigilorObject(nullptr);
    EXPECT_EQ(wall->getVigilorObjects().size(), 1u);
    EXPECT_EQ(wall->getMonsterMoveDest(200.f), PointF(166.f, 200.f));
}

TEST_F(WallTest, CracksShowInTwoStagesAndHealBack) {
    WallSprite* picture = WallSprite::create("forest");
    ASSERT_NE(picture, nullptr);
    const struct {
        float ratio;
        int stage;
        bool shown;
    } steps[] = {{1.f, 0, false}, {0.5f, 1, true}, {0.3f, 1, true}, {0.1f, 2, true},
                 {0.5f, 1, true}, {0.8f, 0, false}, {0.19f, 2, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.ratio);
        picture->updateFrames(s.ratio);
        EXPECT_EQ(picture->getDamageStage(), s.stage);
        EXPECT_EQ(picture->getOverlay()->isVisible(), s.shown);
    }
}

// Amplitude 10 falls by 15 x dt a step; at 60 frames a second a step comes
// every second frame (0.25 less each), so the shake lasts about 1.3 s. A
// weaker shake during a stronger one is ignored; an equal one restarts it.
TEST_F(WallTest, TheShakeStepsEveryThirtiethOfASecondAndFades) {
    ShakeContainer* shake = ShakeContainer::createContainer();
    field->addChild(shake);
    shake->shake(10.f, ShakeContainer::SHAKE_HORIZONTAL);
    app.step();
    EXPECT_EQ(shake->getPosition(), eng::Vec2(0.f, 0.f));
    app.step();
    EXPECT_NEAR(shake->getPositionX(), -10.f, 1e-4f);
    EXPECT_NEAR(shake->getAmplitude(), 9.75f, 1e-4f);
    app.step(2);
    EXPECT_NEAR(shake->getPositionX(), 9.75f, 1e-4f);
    shake->shake(5.f, ShakeContainer::SHAKE_VERTICAL);
    EXPECT_EQ(shake->getShakeMode(), ShakeContainer::SHAKE_HORIZONTAL);
    int frames = 4;
    while (shake->getAmplitude() > 0.f && frames < 200) {
        app.step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.f, 1.35f, 0.05f);
    app.step(2);
    EXPECT_EQ(shake->getPosition(), eng::Vec2(0.f, 0.f));
    shake->shake(4.f, ShakeContainer::SHAKE_VERTICAL);
    app.step(2);
    EXPECT_NEAR(shake->getPositionY(), 4.f, 1e-4f);
}

// The opponent's scene shakes on its own timer and generator: its shakes
// leave the player's random shake where it is alone.
TEST_F(WallTest, TheOpponentsShakeNeverMovesThePlayers) {
    auto playerPath = [&](bool withOpponent) {
        SystemRandom::srand48(5);
        ShakeContainer* player = ShakeContainer::createContainer();
        field->addChild(player);
        ShakeContainer* opponent = withOpponent ? ShakeContainer::createContainer(true) : nullptr;
        if (opponent) field->addChild(opponent);
        player->shake(10.f, ShakeContainer::SHAKE_RANDOM);
        app.step();
        std::vector<eng::Vec2> out;
        for (int i = 0; i < 40; ++i) {
            if (opponent && i % 3 == 0) opponent->shake(20.f, ShakeContainer::SHAKE_RANDOM);
            app.step();
            out.push_back(player->getPosition());
        }
        player->removeFromParent();
        if (opponent) opponent->removeFromParent();
        return out;
    };
    EXPECT_EQ(playerPath(true), playerPath(false));
}

}  // namespace
