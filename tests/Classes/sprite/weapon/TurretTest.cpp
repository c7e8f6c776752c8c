// Turrets and their element bullets: targets chosen nearest the wall and kept
// while valid, dropped when they die, turn unhittable or leave the range; no
// volley (and no restarted cool-down) without a valid monster; the cool-down
// from agility; the empty slot's turret that never fires; a bouncing bullet
// whose chain hits at 0.8, 0.64 and 0.512 of a full hit.
#include <gtest/gtest.h>

#include "Model/EquipAttribute.h"
#include "common/TexturesConst.h"
#include "sprite/bullet/BulletManager.h"
#include "sprite/bullet/ElementTurretBullet.h"
#include "sprite/weapon/ArrowTurret.h"
#include "sprite/weapon/ElementTurret.h"
#include "sprite/weapon/TurretFactory.h"
#include "support/WeaponFixture.h"

namespace weapon_test {
namespace {

constexpr int TURRET_ID = 21;  // bounces: 3 monsters, 400 points, rate 800
constexpr int KIND = 9011;

class TurretTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        eng::Image image;
        ASSERT_TRUE(image.initWithRawData(std::vector<uint8_t>(64 * 64 * 4, 255), 64, 64, 4));
        eng::Texture2D* sheet = eng::TextureCache::getInstance()->addImage(image, "turret_test_sheet");
        addFrame(sheet, TexturesConst::TURRET_BEGIN, 60, 80);
        for (int form = 1; form <= 9; ++form) {
            const int model = EquipController::getInstance()->getModelId(TURRET_ID * 10 + form);
            addFrame(sheet, GameResources::getTurretImg(model), 60, 80);
            addFrame(sheet, GameResources::getMagicStone(model), 20, 20);
        }
    }

    // The equipped turret on the field at (200, 300), cooling down 1 s.
    ElementTurret* placeTurret() {
        EquipAttribute* attribute = battle()->getEquipAttr(TURRET_ID, false);
        if (!attribute) return nullptr;
        attribute->agility = 1000;
        attribute->speed_rate = 0;
        auto* turret = dynamic_cast<ElementTurret*>(TurretFactory::createTurret(TURRET_ID, false));
        if (!turret) return nullptr;
        field->layer()->addChild(turret);
        turret->setPosition(PointF(200.f, 300.f));
        return turret;
    }
    Monster* monster(int id, PointF at) {
        Monster* m = spawn(KIND, at, 100000);
        if (m) {
            m->setMonsterID(id);
            app.step();  // it leaves its wait and can be hurt
            m->unscheduleUpdate();  // then stands still
            m->stopAllActions();
        }
        return m;
    }
    void stepToNextVolley(Turret* turret) {
        const float next = turret->getLastShotTime() + turret->getCoolDown();
        while (field->getGameTime() < next + 0.02f) app.step();
    }
};

TEST_F(TurretTest, CoolDownComesFromAgilityAndItsBonus) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    EquipAttribute* attribute = turret->getAttribute();
    const struct {
        int agility, speedRate;
        float coolDown;
    } cases[] = {{500, 250, 1.6f}, {1000, 0, 1.f}, {0, 0, 1.f}, {800, -1000, 1.f}};  // the last two: no rate, fallback
    for (const auto& c : cases) {
        attribute->agility = c.agility;
        attribute->speed_rate = c.speedRate;
        turret->initVariables();
        EXPECT_FLOAT_EQ(turret->getCoolDown(), c.coolDown) << c.agility << " " << c.speedRate;
    }
}

TEST_F(TurretTest, ChoosesTheMonsterNearestTheWallAndKeepsIt) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    EXPECT_FLOAT_EQ(turret->getCoolDown(), 1.f);
    EXPECT_EQ(turret->getAttribute()->range, Turret::RANGE);
    ASSERT_NE(monster(1, PointF(600.f, 300.f)), nullptr);
    ASSERT_NE(monster(2, PointF(500.f, 320.f)), nullptr);
    ASSERT_NE(monster(3, PointF(950.f, 300.f)), nullptr);  // beyond 700 points
    stepToNextVolley(turret);
    EXPECT_EQ(turret->getTargets(), std::vector<int>{2});
    EXPECT_EQ(turret->getLastVolley(), 1);

    // A monster nearer the wall does not take the held one's place.
    Monster* nearer = monster(4, PointF(300.f, 300.f));
    ASSERT_NE(nearer, nullptr);
    stepToNextVolley(turret);
    EXPECT_EQ(turret->getTargets(), std::vector<int>{2});

    // Dead, unhittable or out of range: dropped, and the nearest valid one
    // is chosen in the same frame.
    const struct {
        const char* what;
        void (*spoil)(Monster*);
    } cases[] = {
        {"unhittable", [](Monster* m) { m->setCanHit(false); }},
        {"immune to magic", [](Monster* m) { m->setMagicImmune(true); }},
        {"out of range", [](Monster* m) { m->setPosition(1000.f, 300.f); }},
    };
    int held = 2;
    std::vector<int> expected = {4, 1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        Monster* target = nullptr;
        for (Monster* m : field->monsters())
            if (m->getMonsterID() == held) target = m;
        ASSERT_NE(target, nullptr);
        cases[i].spoil(target);
        stepToNextVolley(turret);
        if (i < expected.size()) {
            EXPECT_EQ(turret->getTargets(), std::vector<int>{expected[i]});
            held = expected[i];
        } else {
            EXPECT_TRUE(turret->getTargets().empty());
        }
    }
}

TEST_F(TurretTest, NoValidMonsterFiresNothingAndKeepsTheCoolDown) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    ASSERT_NE(monster(1, PointF(950.f, 300.f)), nullptr);
    app.stepSeconds(3.f);
    EXPECT_TRUE(turret->getTargets().empty());
    EXPECT_FLOAT_EQ(turret->getLastShotTime(), 0.f);
    EXPECT_EQ(BulletManager::getInstance()->getBullets().size(), 0u);
}

TEST_F(TurretTest, AnEmptySlotShowsThePlainTurretAndNeverFires) {
    Turret* turret = TurretFactory::createTurret(0, false);
    ASSERT_NE(dynamic_cast<ArrowTurret*>(turret), nullptr);
    EXPECT_EQ(turret->getTurretImg(), TexturesConst::TURRET_BEGIN);
    EXPECT_EQ(turret->getAttribute(), nullptr);
    field->layer()->addChild(turret);
    turret->setPosition(PointF(200.f, 300.f));
    EXPECT_EQ(turret->getAttackPoint(), PointF(231.f, 385.f));
    ASSERT_NE(monster(1, PointF(400.f, 300.f)), nullptr);
    app.stepSeconds(3.f);
    EXPECT_TRUE(turret->getTargets().empty());
    EXPECT_EQ(BulletManager::getInstance()->getBullets().size(), 0u);
}

TEST_F(TurretTest, ABouncingBulletsChainHitsAtFallingRates) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    const TurretBulletAttr* bullets = turret->getBulletAttr();
    ASSERT_EQ(bullets->bounceCount, 3);
    ASSERT_EQ(bullets->bounceRange, 400);
    ASSERT_EQ(bullets->damageRate, 800);
    Monster* a = monster(1, PointF(500.f, 300.f));
    Monster* far = monster(9, PointF(500.f, 300.f + 450.f));  // beyond the bounce range
    Monster* b = monster(2, PointF(680.f, 300.f));
    Monster* c = monster(3, PointF(600.f, 300.f));
    ASSERT_TRUE(a && b && c && far);
    ElementTurretBullet* bullet = ElementTurretBullet::create("", turret->getAttribute(), bullets, PointF(200.f, 300.f),
                                                              PointF(), a->getMonsterID(), true);
    ASSERT_NE(bullet, nullptr);
    field->layer()->addChild(bullet);
    // Each boom hits the target at the current factor, then turns to the
    // nearest other monster in reach.
    std::vector<int> factors, targets;
    for (int i = 0; i < 3 && !bullet->isCleared(); ++i) {
        factors.push_back(bullet->getDamageFactor());
        targets.push_back(bullet->getTargetId());
        for (Monster* m : field->monsters())
            if (m->getMonsterID() == bullet->getTargetId()) bullet->setPosition(m->getPosition());
        bullet->boom(bullet->getPosition(), nullptr);
    }
    EXPECT_EQ(factors, (std::vector<int>{800, 640, 512}));
    EXPECT_EQ(targets, (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(bullet->isCleared());  // three hits for a bounce count of 3
}

TEST_F(TurretTest, AVolleyFliesHomeAndHurtsItsTarget) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    Monster* target = monster(1, PointF(500.f, 300.f));
    ASSERT_NE(target, nullptr);
    const int hp = target->getHp();
    stepToNextVolley(turret);
    ASSERT_EQ(turret->getLastVolley(), 1);
    EXPECT_TRUE(stepUntil([&] { return target->getHp() < hp; }, 2.f));
}


TEST_F(TurretTest, ASplashHitsTheTargetInFullAndTheOthersAtTheFactor) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    turret->unscheduleUpdate();  // only its attribute is used
    TurretBulletAttr splash;
    splash.splashRadius = 150;
    splash.targetsPerVolley = 1;
    splash.damageRate = 600;
    Monster* target = monster(1, PointF(500.f, 300.f));
    Monster* near = monster(2, PointF(560.f, 300.f));
    Monster* far = monster(3, PointF(900.f, 300.f));
    ASSERT_TRUE(target && near && far);
    const int hp[3] = {target->getHp(), near->getHp(), far->getHp()};
    ElementTurretBullet* bullet = ElementTurretBullet::create("", turret->getAttribute(), &splash, target->getMonsterCenterPos(),
                                                              PointF(), 1, true);
    ASSERT_NE(bullet, nullptr);
    field->layer()->addChild(bullet);
    bullet->boom(target->getMonsterCenterPos(), nullptr);
    app.step(30);  // the knock-back carries the damage
    const int full = hp[0] - target->getHp();
    ASSERT_GT(full, 0);
    EXPECT_NEAR(hp[1] - near->getHp(), full * 0.6, 1.0);
    EXPECT_EQ(far->getHp(), hp[2]);
    EXPECT_TRUE(bullet->isCleared());  // no bounce count: one explosion
}

TEST_F(TurretTest, ABulletWhoseTargetIsGoneVanishesWithoutAHit) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    turret->unscheduleUpdate();  // only its bullets' numbers are used
    Monster* other = monster(1, PointF(500.f, 300.f));
    ASSERT_NE(other, nullptr);
    const int hp = other->getHp();
    ElementTurretBullet* bullet = ElementTurretBullet::create("", turret->getAttribute(), turret->getBulletAttr(),
                                                              PointF(200.f, 300.f), PointF(), 99, true);
    ASSERT_NE(bullet, nullptr);
    bullet->retain();
    field->layer()->addChild(bullet);
    app.step();
    EXPECT_TRUE(bullet->isCleared());
    EXPECT_EQ(bullet->getPosition(), PointF(200.f, 300.f));
    app.stepSeconds(2.2f);
    EXPECT_EQ(bullet->getParent(), nullptr);  // removed 2 s later
    EXPECT_EQ(other->getHp(), hp);
    bullet->release();
}

}  // namespace
}  // namespace weapon_test
