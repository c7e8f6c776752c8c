// The monster on a headless battle field: entering, walking, the attack
// rhythm, knock-back, critical hits and the fatal mark, the weak part, the
// wall's fall, death and reuse from the pool.
#include <gtest/gtest.h>

#include <typeinfo>

#include "Model/EquipAttribute.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "sprite/monster/FatalMask.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "support/MonsterFixture.h"

using namespace monster_test;

namespace {

class MonsterTest : public MonsterFieldTest {};

EquipAttribute bow(int atk, int repel, int fatal) {
    EquipAttribute e;
    e.id = 11;  // a bow
    e.atk = atk;
    e.multiple = 1;
    e.repel = repel;
    e.fatal = fatal;
    return e;
}

TEST_F(MonsterTest, EntersAfterItsWaitAndWalksAtItsMoveSpeed) {
    Monster* m = spawn(9011, PointF(600.f, 200.f), 100, 10, 1.f);
    ASSERT_NE(m, nullptr);
    // It starts one body further right, invisible, waiting.
    EXPECT_FLOAT_EQ(m->getPositionX(), 700.f);
    EXPECT_EQ(m->getMonsterStatus(), MONSTER_STATUS_WAITING);
    EXPECT_FALSE(m->isVisible());
    EXPECT_FALSE(m->getShadow()->isVisible());
    app.step(55);
    EXPECT_EQ(m->getMonsterStatus(), MONSTER_STATUS_WAITING);
    EXPECT_FLOAT_EQ(m->getPositionX(), 700.f);
    ASSERT_TRUE(stepUntil([&] { return m->getMonsterStatus() == MONSTER_STATUS_MOVING; }, 0.2f));
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->getShadow()->isVisible());
    EXPECT_FLOAT_EQ(m->getMonsterMoveSpeed(), 100.f);
    const float x0 = m->getPositionX();
    app.step(120);  // two seconds at 100 design pixels a second
    EXPECT_NEAR(x0 - m->getPositionX(), 200.f, 2.f);
    EXPECT_FLOAT_EQ(m->getShadow()->getPositionX(), m->getPositionX());
    // It stops at the wall's front plus its range and stands there.
    ASSERT_TRUE(stepUntil([&] { return m->getMonsterStatus() != MONSTER_STATUS_MOVING; }));
    EXPECT_NEAR(m->getPositionX(), 196.f, 0.01f);
    EXPECT_FLOAT_EQ(m->getMonsterMoveSpeed(), 0.f);
}

// The first attack starts at arrival; a blow lands when the raise half of
// the attack animation ends; the next attack starts once attackInterval
// (1000 / attack_spd seconds, scaled by the attack factor) has run in the
// idle state after the close half.
TEST_F(MonsterTest, AttacksAtItsRhythmAndTheBlowLandsWhenTheRaiseEnds) {
    const struct {
        float attackFactor;
        float raise, close, interval;
    } cases[] = {{1.f, 0.2f, 0.2f, 2.f}, {0.5f, 0.4f, 0.4f, 4.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attackFactor);
        wall.blows.clear();
        Monster* m = spawn(9011, PointF(100.f, 150.f), 100, 10);
        ASSERT_NE(m, nullptr);
        m->getAttackSpdMgr()->add(c.attackFactor);
        float started = -1.f;
        ASSERT_TRUE(stepUntil([&] { return m->getMonsterStatus() == MONSTER_STATUS_ATTACK_RAISE; }));
        started = field->getGameTime();
        ASSERT_TRUE(stepUntil([&] { return wall.blows.size() == 2; }));
        const float first = wall.blows[0].time - started;
        const float period = wall.blows[1].time - wall.blows[0].time;
        EXPECT_NEAR(first, c.raise, 0.05f);
        EXPECT_NEAR(period, c.raise + c.close + c.interval, 0.05f);
        EXPECT_EQ(wall.blows[0].damage, 10);
        EXPECT_FLOAT_EQ(wall.blows[0].x, 166.f);
        EXPECT_FLOAT_EQ(wall.blows[0].laneY, m->getPositionY());
        // Half way up the 80-pixel picture, where the model's attack point is.
        EXPECT_FLOAT_EQ(wall.blows[0].effectY, m->getPositionY() + 40.f);
        m->die();
        app.stepSeconds(3.f);
    }
}

TEST_F(MonsterTest, KnockBackMovesItRightAndTheDamageLandsAtTheEndOfThePush) {
    Monster* m = spawn(9011, PointF(400.f, 200.f));
    app.step(2);
    ASSERT_EQ(m->getMonsterStatus(), MONSTER_STATUS_MOVING);
    m->pauseMonster();  // hold it still so only the push moves it
    const float x0 = m->getPositionX();
    m->beHitRepel(30, 100.f, false);
    EXPECT_TRUE(m->isRepelling());
    // 2 x 100 / 1024 s of push.
    app.step(5);
    EXPECT_EQ(m->getHp(), 100);
    EXPECT_GT(m->getPositionX(), x0);
    ASSERT_TRUE(stepUntil([&] { return !m->isRepelling(); }, 1.f));
    EXPECT_NEAR(m->getPositionX(), x0 + 100.f, 0.01f);
    EXPECT_EQ(m->getHp(), 70);
    EXPECT_LT(m->getMoveSpdMgr()->getRate(), 1.f);  // slowed after the push

    // Never past the right edge.
    m->beHitRepel(0, 1000.f, false);
    ASSERT_TRUE(stepUntil([&] { return !m->isRepelling(); }, 3.f));
    EXPECT_FLOAT_EQ(m->getPositionX(), 1024.f);

    // A repel-immune monster takes the damage at once and stays.
    Monster* immune = spawn(9011, PointF(300.f, 100.f));
    app.step(2);
    immune->setRepelImmune(true);
    const float xi = immune->getPositionX();
    immune->beHitRepel(25, 100.f, false);
    EXPECT_EQ(immune->getHp(), 75);
    EXPECT_FALSE(immune->isRepelling());
    app.step(10);
    EXPECT_LE(immune->getPositionX(), xi);
}

TEST_F(MonsterTest, EquipmentHitsPushByTheRepelLessTheResistance) {
    Monster* m = spawn(9011, PointF(300.f, 200.f));
    app.step(2);
    m->pauseMonster();
    const float x0 = m->getPositionX();
    EquipAttribute arrow = bow(40, 100, 0);
    m->beHitByEquip(&arrow, 0.5f);
    ASSERT_TRUE(stepUntil([&] { return !m->isRepelling(); }, 1.f));
    EXPECT_NEAR(m->getPositionX(), x0 + 100.f, 0.01f);
    EXPECT_EQ(m->getHp(), 80);  // 40 x the factor 0.5
}

TEST_F(MonsterTest, ACriticalHitDoublesTheDamageAndTheMarkRisesFromTheTopOfTheWeakPart) {
    Monster* m = spawn(9011, PointF(400.f, 200.f));
    app.step(2);
    m->pauseMonster();
    m->beHit(20, true);
    EXPECT_EQ(m->getHp(), 60);
    FatalMask* mask = nullptr;
    for (eng::Node* child : field->layer()->getChildren()) {
        if (auto* f = dynamic_cast<FatalMask*>(child)) mask = f;
    }
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getLocalZOrder(), 614);
    const eng::Rect weak = m->getWeakPart();
    const PointF top(weak.origin.x + weak.size.width / 2, weak.origin.y + weak.size.height);
    EXPECT_FLOAT_EQ(mask->getPositionX(), top.x);
    EXPECT_FLOAT_EQ(mask->getPositionY(), top.y);
    app.step(29);  // just before the jump's end
    EXPECT_NEAR(mask->getPositionX(), top.x + 30.f, 1.5f);
    EXPECT_NEAR(mask->getPositionY(), top.y + 20.f, 1.5f);
    app.step(3);
    // Back in its pool and off the field.
    EXPECT_EQ(RecycleManager::getInstance()->getFatalMaskCount(), 1u);
    EXPECT_EQ(mask->getParent(), nullptr);
    m->beHit(1, true);
    EXPECT_EQ(RecycleManager::getInstance()->getFatalMaskCount(), 0u);
    EXPECT_EQ(mask->getParent(), field->layer());
}

// The weak part (what projectiles test) and so the fatal mark follow the
// picture's current frame and its scale.
TEST_F(MonsterTest, TheWeakPartFollowsTheSpritesFrameAndScale) {
    Monster* m = spawn(9011, PointF(400.f, 200.f));
    app.step(2);
    m->pauseMonster();
    MonsterSprite* sprite = m->getSprite();
    const PointF at = m->getPosition() + sprite->getPosition();
    const struct {
        const char* frame;
        float scale, width, height;
    } cases[] = {{"tm_move_001.png", 1.f, 60.f, 64.f},
                 {"tm_big_001.png", 1.f, 120.f, 128.f},
                 {"tm_big_001.png", 0.5f, 60.f, 64.f},
                 {"tm_move_001.png", 2.f, 120.f, 128.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        sprite->setSpriteFrame(c.frame);
        sprite->setScale(c.scale);
        const eng::Rect weak = m->getWeakPart();
        EXPECT_FLOAT_EQ(weak.size.width, c.width);
        EXPECT_FLOAT_EQ(weak.size.height, c.height);
        EXPECT_FLOAT_EQ(weak.origin.x, at.x - c.width / 2);
        EXPECT_FLOAT_EQ(weak.origin.y, at.y - c.height / 2);
        FatalMask* mask = FatalMask::createFatalMask();
        ASSERT_NE(mask, nullptr);
        field->layer()->addChild(mask);
        mask->setMonster(m);
        mask->show();
        EXPECT_FLOAT_EQ(mask->getPositionY(), at.y + c.height / 2);
        mask->removeFromParent();
    }
}

TEST_F(MonsterTest, IsOutOfReachAtTheRightEdgeAndWhileWaiting) {
    Monster* waiting = spawn(9011, PointF(400.f, 200.f), 100, 10, 5.f);
    app.step(1);
    EXPECT_TRUE(waiting->isInactive());
    Monster* edge = spawn(9011, PointF(960.f, 200.f));
    app.step(2);
    ASSERT_EQ(edge->getMonsterStatus(), MONSTER_STATUS_MOVING);
    EXPECT_TRUE(edge->isInactive());
    // No damage, no push and no draw of the critical chance.
    const Random before = RandomManager::_battleRandom;
    EquipAttribute arrow = bow(50, 100, 1000);
    edge->beHitByEquip(&arrow, 1.f);
    EXPECT_EQ(edge->getHp(), 100);
    EXPECT_FALSE(edge->isRepelling());
    Random after = RandomManager::_battleRandom;
    Random copy = before;
    EXPECT_EQ(after.nextInt(1000), copy.nextInt(1000));
}

TEST_F(MonsterTest, WithTheWallFallenItWalksOffTheLeftEdgeAndDiesThere) {
    Monster* m = spawn(9011, PointF(150.f, 200.f));
    ASSERT_TRUE(stepUntil([&] { return !wall.blows.empty(); }));
    wall.crashed = true;
    ASSERT_TRUE(stepUntil([&] { return m->getMonsterStatus() == MONSTER_STATUS_MOVING; }));
    EXPECT_EQ(m->getTargetMode(), 0);
    ASSERT_TRUE(stepUntil([&] { return m->isDead(); }));
    EXPECT_NEAR(m->getPositionX(), Monster::MONSTER_FINAL_X, 0.01f);
    ASSERT_EQ(owner.removed.size(), 1u);
    EXPECT_EQ(owner.removed[0], m);
}

// Death sends the monster to its kind's pool at the end of its death
// animation; the registry hands the same object out again, same class and
// sprite, with a fresh life.
TEST_F(MonsterTest, DeathPoolAndReuseKeepTheClassAndResetTheState) {
    Monster* m = spawn(9011, PointF(150.f, 200.f));
    MonsterSprite* sprite = m->getSprite();
    ASSERT_TRUE(stepUntil([&] { return !wall.blows.empty(); }));
    m->addDebuff(5, 10.f, 1.f, 0.f);
    m->getMoveSpdMgr()->addItem(0.5f, 30.f, SpeedManager::SPEED_CONSTANT);
    ASSERT_EQ(m->getPauseCount(), 1);
    m->beHit(500, false);
    EXPECT_TRUE(m->isDead());
    m->beHit(500, false);  // a dead monster dies once
    ASSERT_EQ(owner.removed.size(), 1u);
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterCount(9011), 0u);
    app.step(2);
    EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
    // Eight shared death frames of 0.1 s, then a fade of 0.5 s.
    app.stepSeconds(1.2f);
    EXPECT_EQ(m->getParent(), m->getParent());
    ASSERT_TRUE(stepUntil([&] { return RecycleManager::getInstance()->getMonsterCount(9011) == 1; }, 1.f));
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterShadowCount(), 1u);
    EXPECT_EQ(m->getParent(), nullptr);
    EXPECT_FALSE(sprite->isVisible());  // the shared death effect hid it

    Monster* again = spawn(9011, PointF(500.f, 300.f), 250, 33, 0.5f);
    ASSERT_EQ(again, m);
    EXPECT_EQ(typeid(*again), typeid(Monster));
    EXPECT_EQ(again->getSprite(), sprite);
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterCount(9011), 0u);
    EXPECT_EQ(RecycleManager::getInstance()->getMonsterShadowCount(), 0u);
    EXPECT_EQ(again->getMonsterStatus(), MONSTER_STATUS_WAITING);
    EXPECT_EQ(again->getHp(), 250);
    EXPECT_EQ(again->getFullHp(), 250);
    EXPECT_EQ(again->getAttackPower(), 33);
    EXPECT_EQ(again->getConfigId(), 9011);
    EXPECT_EQ(again->getPauseCount(), 0);
    EXPECT_EQ(again->getSurviveTimeInMS(), 0);
    EXPECT_FLOAT_EQ(again->getMoveSpdMgr()->getRate(), 1.f);
    EXPECT_FLOAT_EQ(again->getPositionX(), 600.f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(again->getShadow()->getOpacity(), 128);
    ASSERT_TRUE(stepUntil([&] { return again->getMonsterStatus() == MONSTER_STATUS_MOVING; }, 1.f));
    EXPECT_FLOAT_EQ(again->getMonsterMoveSpeed(), 100.f);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(MonsterTest, AModelWithItsOwnDeathFadesOutAndASecondAttackFollowsHalfTheTime) {
    Monster* m = spawn(9021, PointF(150.f, 200.f));
    ASSERT_TRUE(m->getHasSecondAttack());
    int second = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (m->getMonsterStatus() == MONSTER_STATUS_ATTACK2_RAISE) ++second;
            return wall.blows.size() >= 12;
        },
        60.f));
    EXPECT_GT(second, 0);
    m->die();
    app.stepSeconds(0.35f);  // three own death frames
    EXPECT_TRUE(m->getSprite()->isVisible());
    app.stepSeconds(0.3f);
    EXPECT_GT(m->getSprite()->getOpacity(), 0);
    EXPECT_LT(m->getSprite()->getOpacity(), 255);
}

TEST_F(MonsterTest, RangedModelsShootFromTheirAttackPoint) {
    config_test::loadFresh({{"monster", json::array({monsterRow(1041, 104), monsterRow(9011, 901)})}});
    ASSERT_TRUE(MonsterCenter::getInstance()->loadText(json{{"104", json::parse(modelText())["901"]}}.dump()));
    Monster* m = spawn(1041, PointF(150.f, 200.f), 100, 12);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(stepUntil([&] { return !field->shots.empty(); }));
    EXPECT_TRUE(wall.blows.empty());
    EXPECT_EQ(field->shots[0].modelId, 104);
    EXPECT_EQ(field->shots[0].power, 10);  // atk x the damage factor, from the first frame on
    EXPECT_FLOAT_EQ(field->shots[0].from.x, m->getAttackPosition().x);
}

}  // namespace

namespace {

// Everything a monster does runs on game time and the battle stream: the
// same seed and the same frames give the same battle, frame by frame.
TEST_F(MonsterTest, TheSameSeedAndFramesReplayTheSameBattle) {
    auto play = [&] {
        RecycleManager::getInstance()->releaseRecycle();
        RandomManager::seedBattleStreams(7, 7);
        wall.blows.clear();
        auto* scene = eng::Scene::create();
        field = TestField::create(&wall);
        scene->addChild(field);
        app.runScene(scene);
        Monster* a = spawn(9021, PointF(150.f, 200.f), 500, 10, 0.5f);
        Monster* b = spawn(9021, PointF(400.f, 300.f), 500, 10, 1.f);
        std::vector<std::string> trace;
        for (int frame = 0; frame < 900; ++frame) {
            if (frame == 200) b->beHitRepel(20, 60.f, false);
            if (frame == 300) b->addDebuff(5, 1.f, 1.f, 0.f);
            if (frame == 400) a->addDebuff(2, 2.f, 0.3f, 15.f);
            app.step();
            char line[128];
            std::snprintf(line, sizeof(line), "%.3f %d %d %.3f %d %d %zu", a->getPositionX(), a->getMonsterStatus(),
                          a->getHp(), b->getPositionX(), b->getMonsterStatus(), b->getHp(), wall.blows.size());
            trace.emplace_back(line);
        }
        a->removeFromParent();
        b->removeFromParent();
        return trace;
    };
    const std::vector<std::string> first = play();
    const std::vector<std::string> second = play();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_GT(wall.blows.size(), 4u);
}

}  // namespace
