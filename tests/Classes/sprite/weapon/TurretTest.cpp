// Turrets and their element bullets: targets chosen nearest the wall and kept
// while valid, dropped when they die, turn unhittable or leave the range; no
// volley (and no restarted cool-down) without a valid monster; the cool-down
// from agility; the empty slot's turret that never fires; a bouncing bullet
// whose chain hits at 0.8, 0.64 and 0.512 of a full hit; the empty slot's
// turret shooting plain arrows when told to, singly, at its targets or in a
// sweep on battle time.
#include <cmath>

#include <gtest/gtest.h>

#include "Model/EquipAttribute.h"
#include "common/GameStatus.h"
#include "common/Screen.h"
#include "common/TexturesConst.h"
#include "sprite/bullet/Arrow.h"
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
    // The turrets look up their pictures by name, so every name they may ask for is registered up
    // front on one plain white sheet: the empty slot's picture, and the turret and stone for forms
    // 1 to 9, whose ids run from 211 to 219.
    void SetUp() override {
        WeaponTest::SetUp();
        eng::Image image;
        // Four bytes for each of the 64 by 64 pixels, all 255: opaque white.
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
        // The turret shares this attribute, so the agility is set before it is created. An agility
        // of 1000 without bonus gives one shot per second. Each failure returns null, which the
        // callers check with an assertion.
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
    // Spawns a monster with a known id, since targets are compared by id, and freezes it. Its
    // distance to the turret then changes only when a test moves it. Each call advances the battle
    // by one frame, which counts towards the turret's cool-down.
    Monster* monster(int id, PointF at) {
        Monster* m = spawn(KIND, at, 100000);
        if (m) {
            m->setMonsterID(id);
            app.step();  // it leaves its wait and can be hurt
            // Must come after the step above: stopped any earlier, the monster would remain in its
            // wait and could not be hurt.
            m->unscheduleUpdate();  // then stands still
            m->stopAllActions();
        }
        return m;
    }
    void stepToNextVolley(Turret* turret) {
        // Worked out once, before stepping, because firing moves the last shot time. The extra
        // 0.02 s is longer than one frame, so the frame in which the cool-down ends has been
        // processed. If that moment has already passed, nothing is stepped.
        const float next = turret->getLastShotTime() + turret->getCoolDown();
        while (field->getGameTime() < next + 0.02f) app.step();
    }
};

// Same rule as the bow's, but in seconds: agility 500 with a bonus of 250 thousandths is 625, and
// 1000 / 625 = 1.6 s. Without a usable rate the fallback is 1 s.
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
        // Calculates the cool-down again from the attribute just edited, so one turret serves all
        // the rows.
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
    // Both 1 at x 600 and 2 at x 500 are in reach; 2 stands nearer the wall. Monster 3 is 750
    // points away from the turret at x 200, past the range of 700.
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
    // Shorter than the list of cases on purpose: the row beyond its end is the one that expects no
    // target.
    std::vector<int> expected = {4, 1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        Monster* target = nullptr;
        for (Monster* m : field->monsters())
            if (m->getMonsterID() == held) target = m;
        ASSERT_NE(target, nullptr);
        cases[i].spoil(target);
        // The last volley has just restarted the cool-down, so this runs through a whole one
        // before the targets are looked at.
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
    // Three times the cool-down of 1 s, so the turret had several chances to fire.
    app.stepSeconds(3.f);
    EXPECT_TRUE(turret->getTargets().empty());
    // Still the starting value: a turret that finds nobody does not count the attempt as a shot.
    EXPECT_FLOAT_EQ(turret->getLastShotTime(), 0.f);
    EXPECT_EQ(BulletManager::getInstance()->getBullets().size(), 0u);
}

TEST_F(TurretTest, AnEmptySlotShowsThePlainTurretAndNeverFires) {
    Turret* turret = TurretFactory::createTurret(0, false);
    // Slot id 0 yields another class than an equipped turret does, and one without an attribute,
    // so code that handles turrets in general must expect getAttribute() to be null.
    ASSERT_NE(dynamic_cast<ArrowTurret*>(turret), nullptr);
    EXPECT_EQ(turret->getTurretImg(), TexturesConst::TURRET_BEGIN);
    EXPECT_EQ(turret->getAttribute(), nullptr);
    field->layer()->addChild(turret);
    turret->setPosition(PointF(200.f, 300.f));
    // The attack point lies 31 to the right of the turret's position and 85 above it.
    EXPECT_EQ(turret->getAttackPoint(), PointF(231.f, 385.f));
    // 200 points away and able to be hit, so the missing volley is not for want of a monster.
    ASSERT_NE(monster(1, PointF(400.f, 300.f)), nullptr);
    app.stepSeconds(3.f);
    EXPECT_TRUE(turret->getTargets().empty());
    EXPECT_EQ(BulletManager::getInstance()->getBullets().size(), 0u);
}

// Bounces go by distance from the monster just hit. From 1 at x 500, monster 3 is 100 away and 2
// is 180 away, so 3 comes next; from 3 at x 600, monster 2 is 80 away and 1 is 100 away, so 2
// comes last. The factor is in thousandths and is multiplied by 800 / 1000 on each bounce: 800,
// 640, 512.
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
    // The limit of three keeps the loop finite even if the bullet is never cleared; whether it did
    // clear is checked afterwards.
    for (int i = 0; i < 3 && !bullet->isCleared(); ++i) {
        // Factor and target are noted before boom(), because boom() changes both for the next hit.
        factors.push_back(bullet->getDamageFactor());
        targets.push_back(bullet->getTargetId());
        // No frame is stepped in this loop, so the bullet does not fly; it is put on its target by
        // hand before each explosion.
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
    // Read before the volley, so a hit that lands while stepping to it is counted too.
    const int hp = target->getHp();
    stepToNextVolley(turret);
    ASSERT_EQ(turret->getLastVolley(), 1);
    // The damage comes with the bullet and not at the moment of firing, hence up to 2 s for the
    // flight.
    EXPECT_TRUE(stepUntil([&] { return target->getHp() < hp; }, 2.f));
}


TEST_F(TurretTest, ASplashHitsTheTargetInFullAndTheOthersAtTheFactor) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    turret->unscheduleUpdate();  // only its attribute is used
    // The bullet is given the address of this local, so it stays in scope through the explosion
    // and the frames after it.
    TurretBulletAttr splash;
    splash.splashRadius = 150;
    splash.targetsPerVolley = 1;
    // In thousandths: the others in the radius get 0.6 of the full damage. Monster 2 stands 60
    // points from the target, inside the radius of 150; monster 3 stands 400 points away.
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
    // Without this, a splash that hurt nobody would pass the next check, since 0 is 0.6 of 0.
    ASSERT_GT(full, 0);
    // Hit points are whole numbers, so the share may be off by up to one point from rounding.
    EXPECT_NEAR(hp[1] - near->getHp(), full * 0.6, 1.0);
    EXPECT_EQ(far->getHp(), hp[2]);
    EXPECT_TRUE(bullet->isCleared());  // no bounce count: one explosion
}

TEST_F(TurretTest, ABulletWhoseTargetIsGoneVanishesWithoutAHit) {
    ElementTurret* turret = placeTurret();
    ASSERT_NE(turret, nullptr);
    // The steps below last over 2 s, longer than the cool-down, so a running turret would shoot
    // monster 1 and spoil the check of its hit points.
    turret->unscheduleUpdate();  // only its bullets' numbers are used
    Monster* other = monster(1, PointF(500.f, 300.f));
    ASSERT_NE(other, nullptr);
    const int hp = other->getHp();
    // Target id 99 belongs to no monster on the field.
    ElementTurretBullet* bullet = ElementTurretBullet::create("", turret->getAttribute(), turret->getBulletAttr(),
                                                              PointF(200.f, 300.f), PointF(), 99, true);
    ASSERT_NE(bullet, nullptr);
    // The bullet is taken off its parent during the test and would be destroyed with its last
    // reference. This extra one keeps it readable until the release() at the end, so no assertion
    // that can leave the test should come between the two.
    bullet->retain();
    field->layer()->addChild(bullet);
    app.step();
    EXPECT_TRUE(bullet->isCleared());
    // It stayed at its starting point and did not turn to the monster that is still there.
    EXPECT_EQ(bullet->getPosition(), PointF(200.f, 300.f));
    app.stepSeconds(2.2f);
    EXPECT_EQ(bullet->getParent(), nullptr);  // removed 2 s later
    EXPECT_EQ(other->getHp(), hp);
    bullet->release();
}

// The empty slot's turret, with its targets reachable from the test.
struct HeldArrowTurret : ArrowTurret {
    // Needed beside the inherited create() so that the object made really is a HeldArrowTurret,
    // the type through which the using-declaration below opens the targets.
    static HeldArrowTurret* create() { return eng::createWithInit<HeldArrowTurret>(); }
    using ArrowTurret::_targets;
};

class ArrowTurretTest : public TurretTest {
protected:
    // At (200, 300): the attack point is (231, 385).
    HeldArrowTurret* placeArrowTurret() {
        HeldArrowTurret* turret = HeldArrowTurret::create();
        if (!turret) return nullptr;
        field->layer()->addChild(turret);
        turret->setPosition(PointF(200.f, 300.f));
        return turret;
    }
    // A snapshot of the arrows among the manager's bullets, in the manager's order. The tests
    // index into it and rely on that being the order of firing.
    static std::vector<Arrow*> arrows() {
        std::vector<Arrow*> out;
        for (Bullet* bullet : BulletManager::getInstance()->getBullets())
            if (auto* arrow = dynamic_cast<Arrow*>(bullet)) out.push_back(arrow);
        return out;
    }
};

TEST_F(ArrowTurretTest, AnArrowFliesFromTheAttackPointAlongTheRotation) {
    HeldArrowTurret* turret = placeArrowTurret();
    ASSERT_NE(turret, nullptr);
    // The speed constant is scaled twice, by the game status and by the screen's horizontal fit.
    const float speed = GameStatus::getInstance()->getScaledPosX(ArrowTurret::ARROW_SPEED) *
                        Screen::getCurrentScreen()->getFitScreenScaleX();
    const struct {
        float rotation, dx, dy;  // engine degrees turn clockwise
    } cases[] = {{0.f, 1.f, 0.f}, {90.f, 0.f, -1.f}, {-45.f, 0.70710677f, 0.70710677f}};
    // A rotation r gives the direction (cos r, -sin r): 90 points straight down as (0, -1), and
    // -45 points up and to the right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        Arrow* arrow = turret->shootArrow(c.rotation);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getParent(), turret->getParent());
        EXPECT_EQ(arrow->getAttrId(), ArrowTurret::ARROW_KIND);
        EXPECT_EQ(arrow->getArrowStatus(), ARROW_FLYING);
        EXPECT_EQ(arrow->getEquipAttribute(), nullptr);
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation);
        EXPECT_NEAR(arrow->getDirection().x, c.dx, 1e-5f);
        EXPECT_NEAR(arrow->getDirection().y, c.dy, 1e-5f);
        // No frame passes after shootArrow(), so speed and position are those the arrow starts
        // with.
        EXPECT_FLOAT_EQ(arrow->getSpeed(), speed);
        // Its tail at the attack point.
        EXPECT_NEAR(arrow->getPositionX(), 231.f, 0.01f);
        EXPECT_NEAR(arrow->getPositionY(), 385.f, 0.01f);
    }
    EXPECT_EQ(arrows().size(), std::size(cases));
    EXPECT_EQ(turret->getLastShotTime(), 0.f);  // a single arrow is no volley
}

TEST_F(ArrowTurretTest, AVolleyAimsOneArrowAtEachHeldTargetThatStillExists) {
    HeldArrowTurret* turret = placeArrowTurret();
    ASSERT_NE(turret, nullptr);
    Monster* ahead = monster(1, PointF(531.f, 385.f));
    Monster* below = monster(2, PointF(531.f, 85.f));
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(below, nullptr);
    // Moves battle time away from zero, otherwise the check of the last shot time would hold
    // without any volley having been recorded.
    app.stepSeconds(0.5f);
    // Set directly, with no frame before shoot(), so the turret's own update cannot change the
    // list in between.
    turret->_targets = {1, 7, 2};  // 7 is gone
    turret->shoot();
    const std::vector<Arrow*> fired = arrows();
    // The missing id is skipped without stopping the volley, and the arrows follow the order of
    // the target list.
    ASSERT_EQ(fired.size(), 2u);
    // Engine degrees turn clockwise, so a target lower on the screen is a
    // positive rotation.
    const Monster* aimed[] = {ahead, below};
    for (size_t i = 0; i < 2; ++i) {
        const PointF d = aimed[i]->getPosition() - turret->getAttackPoint();
        // atan2 gives radians turning counter-clockwise; 57.29578 turns them into degrees and the
        // minus sign into the engine's direction. For the monster 300 to the right and 300 below,
        // that is 45 degrees.
        EXPECT_NEAR(fired[i]->getRotation(), -std::atan2(d.y, d.x) * 57.29578f, 1e-3f) << i;
    }
    EXPECT_GT(fired[1]->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(turret->getLastShotTime(), field->getGameTime());

    // No target left: nothing flies and the cool-down does not restart.
    const float last = turret->getLastShotTime();
    // Time has to move on here, or a cool-down wrongly restarted would carry the same time as
    // before and go unnoticed.
    app.stepSeconds(0.5f);
    turret->_targets = {7};
    turret->shoot();
    EXPECT_EQ(turret->getLastShotTime(), last);
}

// The step is (to - from) / (count - 1): from -10 to 10 in 5 arrows it is 20 / 4 = 5 degrees, from
// 30 to 0 in 4 it is -10. A single arrow has no step to divide for and flies at the first
// rotation.
TEST_F(ArrowTurretTest, ASweepStepsEvenlyFromOneRotationToTheOtherOnBattleTime) {
    const struct {
        float from, to;
        int count;
        float interval;
        std::vector<float> rotations;
    } cases[] = {
        {-10.f, 10.f, 5, 0.1f, {-10.f, -5.f, 0.f, 5.f, 10.f}},
        {30.f, 0.f, 4, 0.05f, {30.f, 20.f, 10.f, 0.f}},
        {15.f, 40.f, 1, 0.1f, {15.f}},
        {-6.f, 6.f, 3, 0.f, {-6.f, 0.f, 6.f}},  // all at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        HeldArrowTurret* turret = placeArrowTurret();
        ASSERT_NE(turret, nullptr);
        // Arrows of the earlier rows may still be flying, so this row's arrows are counted and
        // read from here on. That depends on the earlier ones staying listed while the sweep runs.
        const size_t before = arrows().size();
        const float start = field->getGameTime();
        ASSERT_TRUE(turret->startStrafe(c.from, c.to, c.count, c.interval));
        // The first arrow at once, then one per interval of battle time.
        EXPECT_EQ(turret->getStrafeShots(), c.interval > 0.f ? 1 : c.count);
        while (turret->isStrafing()) {
            const int shots = turret->getStrafeShots();
            app.step();
            // The intervals used are longer than a frame, so at most one arrow may be added per
            // step.
            EXPECT_LE(turret->getStrafeShots(), shots + 1);
            // Arrow k, counted from 0, may not leave before k * interval: the fifth at 0.1 s needs
            // at least 0.4 s of battle time.
            EXPECT_LE(float(turret->getStrafeShots() - 1) * c.interval, field->getGameTime() - start + 1e-4f);
            // Ends the test if the sweep never finishes, where the loop would otherwise run for
            // ever.
            ASSERT_LT(field->getGameTime() - start, 5.f);
        }
        std::vector<Arrow*> fired = arrows();
        ASSERT_EQ(fired.size() - before, c.rotations.size());
        for (size_t i = 0; i < c.rotations.size(); ++i)
            EXPECT_NEAR(fired[before + i]->getRotation(), c.rotations[i], 1e-4f) << i;
        // The last shot time belongs to the end of the sweep, not its start, so the cool-down
        // counts from there.
        EXPECT_GE(turret->getLastShotTime() - start, (c.count - 1) * c.interval - 1e-4f);
        turret->removeFromParent();
    }
}

TEST_F(ArrowTurretTest, ABadSweepIsRefusedAndANewOneReplacesTheRunningOne) {
    HeldArrowTurret* turret = placeArrowTurret();
    ASSERT_NE(turret, nullptr);
    // No arrows to fire, then a negative interval: both are refused before anything is shot, as
    // the empty list shows.
    EXPECT_FALSE(turret->startStrafe(0.f, 10.f, 0, 0.1f));
    EXPECT_FALSE(turret->startStrafe(0.f, 10.f, 3, -0.1f));
    EXPECT_FALSE(turret->isStrafing());
    EXPECT_TRUE(arrows().empty());

    ASSERT_TRUE(turret->startStrafe(0.f, 9.f, 10, 0.1f));
    app.stepSeconds(0.15f);
    // Arrows at 0 s and 0.1 s; the third would be due at 0.2 s.
    EXPECT_EQ(turret->getStrafeShots(), 2);
    ASSERT_TRUE(turret->startStrafe(-20.f, -10.f, 2, 0.1f));
    app.stepSeconds(0.15f);
    EXPECT_FALSE(turret->isStrafing());
    const std::vector<Arrow*> fired = arrows();
    // Two from the first sweep and two from the second. Had the first gone on beside it, more
    // arrows would have joined the list within these 0.15 s.
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_NEAR(fired[2]->getRotation(), -20.f, 1e-4f);
    EXPECT_NEAR(fired[3]->getRotation(), -10.f, 1e-4f);

    // Ended early: no further arrow.
    ASSERT_TRUE(turret->startStrafe(0.f, 9.f, 10, 0.1f));
    turret->endStrafe();
    // No frame passes between the first arrow and the end, so the last shot time is the present
    // battle time.
    EXPECT_EQ(turret->getLastShotTime(), field->getGameTime());
    app.stepSeconds(0.3f);
    EXPECT_EQ(turret->getStrafeShots(), 1);
    // The four from before and the single arrow fired at once by the last sweep.
    EXPECT_EQ(arrows().size(), 5u);
}

}  // namespace
}  // namespace weapon_test
