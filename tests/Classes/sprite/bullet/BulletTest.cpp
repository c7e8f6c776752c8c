// The projectile base and its registry, and the arrow: the sweep test's
// samples, leaving the window, the fixed-point landing, the first monster an
// arrow's tip enters, and the pool.
#include <gtest/gtest.h>

#include "Model/EquipAttribute.h"
#include "engine/scene/Director.h"
#include "sprite/bullet/Arrow.h"
#include "sprite/monster/MonsterSprite.h"
#include "support/WeaponFixture.h"

namespace weapon_test {
namespace {

// A projectile with a chosen law and test that records its hits.
class TestBullet : public Bullet {
public:
    // The bullet is autoreleased, so a test that reads it after it has left the layer must retain
    // it first.
    static TestBullet* create(int hitTest, int motionLaw) {
        auto* bullet = new TestBullet(hitTest, motionLaw);
        bullet->init();
        bullet->autorelease();
        return bullet;
    }
    // Records the call in place of the base class's hit handling. The node's position is copied
    // before removal, and leaving the tree ends the flight, so one shot gives one record.
    void boom(const PointF& point, Monster* monster) override {
        booms.push_back({point, monster, getPosition()});
        removeFromParent();
    }
    // The point passed to boom and the node's own position are kept apart so that a test can check
    // each of them.
    struct Boom {
        PointF point;
        Monster* monster;
        PointF at;
    };
    std::vector<Boom> booms;

private:
    TestBullet(int hitTest, int motionLaw) : Bullet(hitTest, motionLaw) {}
};

class BulletTest : public WeaponTest {
protected:
    // Position and velocity are set before the bullet joins the layer, so its first update already
    // runs with both.
    TestBullet* launch(int hitTest, int motionLaw, PointF from, eng::Vec2 velocity) {
        TestBullet* bullet = TestBullet::create(hitTest, motionLaw);
        bullet->setPosition(from);
        bullet->setVelocity(velocity);
        field->layer()->addChild(bullet);
        return bullet;
    }
    // A monster that stands still (it waits), with its weak part's left edge at x.
    Monster* standingMonster(int kind, float left, float centreY) {
        Monster* monster = spawn(kind, PointF(600.f, 300.f));
        monster->setWaitTimeInSec(1000.f);
        const eng::Rect weak = monster->getWeakPart();
        // The weak part's offset from the monster's position depends on the kind, so the monster
        // is moved by the difference between wanted and present place: a weak part starting at 580
        // and wanted at 339 shifts it by -241.
        monster->setPosition(monster->getPosition() +
                             eng::Vec2(left - weak.origin.x, centreY - (weak.origin.y + weak.size.height / 2)));
        EXPECT_NEAR(monster->getWeakPart().origin.x, left, 1e-3f);
        return monster;
    }
};

TEST_F(BulletTest, SweepSamplesEveryTwentyPoints) {
    // 50 points a frame: samples at 0, 20 and 40; a weak part from 45 on is
    // found only by the next frame's first sample, at 50.
    const struct {
        float left;
        int hitFrame;
        float hitAt;
    } cases[] = {{39.f, 1, 40.f}, {45.f, 2, 50.f}, {15.f, 1, 20.f}};
    for (const auto& c : cases) {
        Monster* monster = standingMonster(9011, 300.f + c.left, 300.f);
        // 50 x 60 points a second makes 50 points in each step of a sixtieth of a second. With the
        // weak part's edge at 39, the samples at 0 and 20 miss and the one at 40 hits, all within
        // frame 1.
        TestBullet* bullet = launch(Bullet::HIT_SWEEP, Bullet::MOTION_STRAIGHT, PointF(300.f, 300.f),
                                    eng::Vec2(50.f * 60.f, 0.f));
        // boom takes the bullet off the layer, and without this reference its records could be
        // gone before they are read.
        bullet->retain();
        int frame = 0;
        while (bullet->booms.empty() && frame < 5) {
            app.step();
            ++frame;
        }
        ASSERT_EQ(bullet->booms.size(), 1u) << c.left;
        EXPECT_EQ(frame, c.hitFrame) << c.left;
        EXPECT_NEAR(bullet->booms[0].at.x, 300.f + c.hitAt, 1e-3f) << c.left;
        EXPECT_EQ(bullet->booms[0].monster, monster);
        bullet->release();
        // The monster must leave both the layer and the field's list, or the next case's bullet
        // could meet it as well.
        monster->removeFromParent();
        field->removeMonster(monster);
    }
}

TEST_F(BulletTest, StraightShotLeavesAtTheTopAtOnceElsewhere200PointsOut) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const struct {
        PointF from;
        eng::Vec2 velocity;
        bool top;
    } cases[] = {
        {PointF(500.f, 600.f), eng::Vec2(0.f, 120.f), true},
        {PointF(1000.f, 300.f), eng::Vec2(600.f, 0.f), false},
        {PointF(10.f, 300.f), eng::Vec2(-600.f, 0.f), false},
    };
    for (const auto& c : cases) {
        TestBullet* bullet = launch(Bullet::HIT_SWEEP, Bullet::MOTION_STRAIGHT, c.from, c.velocity);
        bullet->retain();
        PointF last = bullet->getPosition();
        for (int i = 0; i < 200 && bullet->getParent(); ++i) {
            // Taken before each step, so after the loop it holds where the bullet stood when the
            // removing step began.
            last = bullet->getPosition();
            app.step();
        }
        EXPECT_EQ(bullet->getParent(), nullptr);
        if (c.top) {
            EXPECT_GT(last.y, win.height);
            // At 120 points a second the bullet climbs 2 points a frame, so the first position
            // above the top edge is less than 3 points beyond it.
            EXPECT_LT(last.y, win.height + 3.f);
        } else {
            const float beyond = c.velocity.x > 0 ? last.x - win.width : -last.x;
            EXPECT_GT(beyond, Bullet::OUT_MARGIN);
            // Sideways it covers 600 / 60 = 10 points a frame, so the first position past the
            // margin exceeds it by 10 at most; the extra point allows for rounding.
            EXPECT_LT(beyond, Bullet::OUT_MARGIN + 11.f);
        }
        EXPECT_TRUE(bullet->booms.empty());
        // Leaving the tree took it out of the registry.
        const auto& listed = BulletManager::getInstance()->getBullets();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), bullet), 0);
        bullet->release();
    }
}

TEST_F(BulletTest, FixedPointShotLandsExactlyOnItsTarget) {
    TestBullet* bullet =
        launch(Bullet::HIT_FIXED_POINT, Bullet::MOTION_STRAIGHT, PointF(100.f, 100.f), eng::Vec2(700.f, 0.f));
    bullet->retain();
    // The target is 61 points away and a frame covers about 11.67, so five frames reach 158.3 and
    // a sixth would end at 170. Landing on 161 exactly requires the last move to be cut short at
    // the target.
    bullet->setTargetPoint(PointF(161.f, 100.f));
    stepUntil([&] { return !bullet->booms.empty(); }, 1.f);
    ASSERT_EQ(bullet->booms.size(), 1u);
    EXPECT_EQ(bullet->booms[0].point, PointF(161.f, 100.f));
    EXPECT_EQ(bullet->booms[0].at, PointF(161.f, 100.f));
    // A fixed-point landing reports a place and no monster.
    EXPECT_EQ(bullet->booms[0].monster, nullptr);
    bullet->release();
}

TEST_F(BulletTest, RegistryListsOnceAndDropsItsReference) {
    auto* registry = BulletManager::getInstance();
    TestBullet* bullet = launch(Bullet::HIT_SWEEP, Bullet::MOTION_STRAIGHT, PointF(100.f, 100.f), eng::Vec2());
    const size_t listed = registry->getBullets().size();
    // Counted while the bullet is already listed, so that a second addBullet can be shown to add
    // neither an entry nor a reference.
    const unsigned refs = bullet->getReferenceCount();
    registry->addBullet(bullet);
    EXPECT_EQ(registry->getBullets().size(), listed);
    EXPECT_EQ(bullet->getReferenceCount(), refs);
    bullet->retain();
    bullet->removeFromParent();
    app.step();
    EXPECT_EQ(registry->getBullets().size(), listed - 1);
    // Removing what is not listed changes nothing.
    registry->removeBullet(bullet);
    EXPECT_EQ(registry->getBullets().size(), listed - 1);
    // Only the test's own retain is left, so the layer, the registry and the autorelease in create
    // have each given up their reference.
    EXPECT_EQ(bullet->getReferenceCount(), 1u);
    bullet->release();
}

class ArrowTest : public WeaponTest {
protected:
    int kind() { return bowAttribute()->element; }
    // A flying arrow of the bow's kind carrying the bow's attribute.
    Arrow* shoot(PointF from, float rotation, float speed = 1300.f) {
        // The arrow is put on the layer, marked as flying and given its attribute before moveTo
        // starts it, so it never moves without the values its hit needs.
        Arrow* arrow = Arrow::createArrow(kind(), from, rotation);
        field->layer()->addChild(arrow);
        arrow->setArrowStatus(ARROW_FLYING);
        arrow->setEquipAttribute(bowAttribute());
        arrow->moveTo(speed, nullptr);
        arrow->setAttackType(true);
        return arrow;
    }
};

TEST_F(ArrowTest, HitsTheFirstMonsterItsTipEntersAndPassesTheOthers) {
    // This one stands in a higher lane, while the other two share the arrow's lane 60 points
    // apart.
    Monster* above = spawn(9011, PointF(500.f, 420.f));
    Monster* front = spawn(9011, PointF(640.f, 200.f));
    Monster* behind = spawn(9011, PointF(700.f, 200.f));
    const float laneY = front->getMonsterCenterPos().y;
    Arrow* arrow = shoot(PointF(60.f, laneY), 0.f);
    // The attack point lies 90% of the arrow's width ahead of its position, so hits are judged
    // near the tip and not at the node's origin.
    EXPECT_NEAR(arrow->getAttackPosition().x, 60.f + ARROW_WIDTH * 0.9f, 1e-3f);
    arrow->retain();
    ASSERT_TRUE(stepUntil([&] { return front->getHp() < 100; }, 2.f));
    EXPECT_EQ(above->getHp(), 100);
    EXPECT_EQ(behind->getHp(), 100);
    // Stopped and hidden at the hit; 0.1 s later back in the pool.
    EXPECT_EQ(arrow->getArrowStatus(), ARROW_IDLE);
    EXPECT_FALSE(arrow->isVisible());
    app.stepSeconds(0.15f);
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_EQ(RecycleManager::getInstance()->getArrowCount(kind()), 1u);
    // The extra second would reveal an arrow that went on flying after its hit and reached the
    // monster behind.
    app.stepSeconds(1.f);
    EXPECT_EQ(behind->getHp(), 100);
    arrow->release();
}

TEST_F(ArrowTest, PhysicalArrowPassesThroughImmuneMonsters) {
    Monster* target = spawn(9011, PointF(600.f, 200.f));
    target->setPhysicalImmune(true);
    Arrow* arrow = shoot(PointF(60.f, target->getMonsterCenterPos().y), 0.f);
    arrow->retain();
    // At 1300 points a second, three seconds are enough to pass the target and leave the window,
    // so removal here comes without any damage dealt.
    stepUntil([&] { return !arrow->getParent(); }, 3.f);
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_EQ(target->getHp(), 100);
    arrow->release();
}

TEST_F(ArrowTest, BowArrowLeavingTheWindowGoesBackToThePoolAndOffTheBowsList) {
    Bow* bow = placeBow();
    ASSERT_NE(bow, nullptr);
    app.stepSeconds(2.f);
    // The negative angle tilts the bow upwards, so the volley leaves over the top edge, as the
    // height check below expects.
    bow->setRotation(-30.f);
    bow->shootTask();
    // A multiple of 0 still shoots one arrow.
    ASSERT_EQ(bow->getArrowCount(), size_t(std::max(1, bowAttribute()->multiple)));
    // The test never retains these arrows yet releases each of them, so it relies on getArrows
    // handing over one reference per arrow.
    std::vector<Arrow*> arrows = bow->getArrows();
    // The bow is taken out of the battle; its arrows keep flying.
    bow->retain();
    // Arrows are children of the field's layer and not of the bow, so they outlive its removal,
    // while the bow goes on counting them until they leave.
    bow->removeFromParent();
    for (Arrow* arrow : arrows) EXPECT_EQ(arrow->getParent(), field->layer());
    ASSERT_TRUE(stepUntil([&] { return bow->getArrowCount() == 0; }, 3.f));
    for (Arrow* arrow : arrows) {
        EXPECT_EQ(arrow->getParent(), nullptr);
        EXPECT_GT(arrow->getPositionY(), 614.f);
        arrow->release();
    }
    EXPECT_EQ(RecycleManager::getInstance()->getArrowCount(kind()), arrows.size());
    // The next volley takes its arrows from the pool.
    field->setBow(bow);
    bow->release();
    app.stepSeconds(2.f);
    bow->shootTask();
    std::vector<Arrow*> again = bow->getArrows();
    // The second volley is as large as the first, so it empties the pool exactly.
    EXPECT_EQ(RecycleManager::getInstance()->getArrowCount(kind()), 0u);
    for (Arrow* arrow : again) {
        EXPECT_NE(std::find(arrows.begin(), arrows.end(), arrow), arrows.end());
        EXPECT_TRUE(arrow->isVisible());
        EXPECT_EQ(arrow->getArrowStatus(), ARROW_FLYING);
        arrow->release();
    }
}

}  // namespace
}  // namespace weapon_test
