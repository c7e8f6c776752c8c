// The ice cube: it lands on its target point in a gravity arc and hits every
// monster whose weak part touches the circle there, not only those whose
// centre lies inside it.
#include <gtest/gtest.h>

#include "controllers/SkillAttribute.h"
#include "sprite/bullet/IceCubeBullet.h"
#include "support/WeaponFixture.h"

namespace weapon_test {
namespace {

class IceCubeBulletTest : public WeaponTest {};

TEST_F(IceCubeBulletTest, HitsEveryMonsterWhoseWeakPartTouchesTheCircle) {
    const PointF target(600.f, 300.f);
    constexpr int RADIUS = 100;
    auto still = [this](PointF at) {
        Monster* m = spawn(9011, at, 100000);
        app.step();
        m->unscheduleUpdate();
        m->stopAllActions();
        return m;
    };
    Monster* inside = still(PointF(620.f, 300.f));
    Monster* far = still(PointF(900.f, 300.f));
    ASSERT_TRUE(inside && far);
    // One whose weak part reaches 4 points into the circle while its centre
    // stays outside.
    Monster* edge = still(PointF(300.f, 300.f));
    ASSERT_NE(edge, nullptr);
    const float shift = (target.x - float(RADIUS) + 4.f) - edge->getWeakPart().getMaxX();
    edge->setPositionX(edge->getPositionX() + shift);
    const eng::Rect part = edge->getWeakPart();
    ASSERT_LE(part.getMinY(), target.y);
    ASSERT_GE(part.getMaxY(), target.y);
    ASSERT_GT(PointF(part.getMidX(), part.getMidY()).distance(target), float(RADIUS));
    ASSERT_GT(edge->getMonsterCenterPos().distance(target), float(RADIUS));

    SkillAttribute attribute;
    attribute.value = 500;
    IceCubeBullet* cube = IceCubeBullet::create(&attribute, RADIUS, PointF(200.f, 400.f), target, true);
    ASSERT_NE(cube, nullptr);
    cube->retain();
    field->layer()->addChild(cube);
    const int hp[3] = {inside->getHp(), edge->getHp(), far->getHp()};
    EXPECT_TRUE(stepUntil([&] { return cube->hasLanded(); }, 3.f));
    app.step(5);
    EXPECT_LT(inside->getHp(), hp[0]);
    EXPECT_LT(edge->getHp(), hp[1]);
    EXPECT_EQ(far->getHp(), hp[2]);
    EXPECT_EQ(cube->getParent(), nullptr);  // gone once its blast is over
    cube->release();
}

}  // namespace
}  // namespace weapon_test
