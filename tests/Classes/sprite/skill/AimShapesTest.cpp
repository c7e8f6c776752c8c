// The aiming shapes and the skill base's random point: a fan keeps its
// stencil for the same angle, a rectangle stays inside the battle area, an
// arrow never shrinks below its picture, a row stays on the lane, and the
// random point of a circle stays in its region even for a circle wholly
// outside it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Model/ModelFixture.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "engine/draw/DrawNode.h"
#include "sprite/skill/AimArrow.h"
#include "sprite/skill/AimFan.h"
#include "sprite/skill/AimRect.h"
#include "sprite/skill/AimRow.h"
#include "sprite/skill/Skill.h"
#include "sprite/skill/SkillPanel.h"
#include "support/BattleStage.h"

namespace {

class AimShapesTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        win = eng::Director::getInstance()->getWinSize();
    }
    eng::testkit::HeadlessApp app;
    eng::Size win;
};

TEST_F(AimShapesTest, TheSameFanAngleKeepsTheStencil) {
    AimFan* fan = AimFan::create();
    ASSERT_NE(fan, nullptr);
    fan->setAngleRange(60.f);
    const size_t drawn = fan->getStencil()->getPrimitives().size();
    ASSERT_GT(drawn, 0u);
    fan->getStencil()->drawDot(PointF(), 1.f, eng::Color4F(1.f, 1.f, 1.f, 1.f));  // a mark a rebuild would clear
    fan->setAngleRange(60.000001f);
    EXPECT_EQ(fan->getStencil()->getPrimitives().size(), drawn + 1);
    fan->setAngleRange(90.f);
    EXPECT_EQ(fan->getStencil()->getPrimitives().size(), drawn);
    EXPECT_FLOAT_EQ(fan->getAngleRange(), 90.f);
}

TEST_F(AimShapesTest, ARectangleStaysInsideTheBattleArea) {
    AimRect* rect = AimRect::create();
    ASSERT_NE(rect, nullptr);
    rect->setSize(600.f, 200.f);
    rect->setPosition(PointF(win.width, 300.f));
    EXPECT_FLOAT_EQ(rect->getPositionX() + 300.f, win.width);
    EXPECT_FLOAT_EQ(rect->getPositionY(), 300.f);
    rect->setPosition(PointF(0.f, 250.f));
    EXPECT_FLOAT_EQ(rect->getPositionX() - 300.f, float(Constants::MONSTER_HIT_WALL_X));
    rect->setPosition(PointF(600.f, 250.f));
    EXPECT_FLOAT_EQ(rect->getPositionX(), 600.f);
}

TEST_F(AimShapesTest, AnArrowNeverShrinksBelowItsPicture) {
    AimArrow* arrow = AimArrow::create();
    ASSERT_NE(arrow, nullptr);
    arrow->setPosition(200.f, 300.f);
    const float base = arrow->getBaseLength();
    ASSERT_GT(base, 0.f);
    arrow->aimAt(PointF(200.f + 120.f + base - 10.f, 300.f));
    EXPECT_FLOAT_EQ(arrow->getLength(), base);
    arrow->aimAt(PointF(200.f, 300.f + 120.f + base + 200.f));
    EXPECT_NEAR(arrow->getLength(), base + 200.f, 0.01f);
}

TEST_F(AimShapesTest, ARowStaysOnTheLaneAndFollowsOnlyTheHeight) {
    SkillPanel* panel = SkillPanel::create();
    ASSERT_NE(panel, nullptr);
    AimRow* row = panel->getAimRow();
    row->setWidth(200.f);
    row->setVisible(true);
    const float h = win.height;
    // The lane is 350 high around the middle; the row may reach 25 past it.
    const struct {
        float y, expected;
    } cases[] = {{h, h / 2.f + 175.f + 25.f - 100.f}, {0.f, h / 2.f - 175.f - 25.f + 100.f}, {h / 2.f, h / 2.f}};
    for (const auto& c : cases) {
        const PointF fixed = panel->fixPos(PointF(700.f, c.y));
        EXPECT_FLOAT_EQ(fixed.y, c.expected) << c.y;
        row->aimAt(fixed);
        EXPECT_FLOAT_EQ(row->getPositionX(), float(Constants::MONSTER_HIT_WALL_X));
        EXPECT_FLOAT_EQ(row->getPositionY(), c.expected);
    }
}

TEST_F(AimShapesTest, RandomPointsOfACircleStayInTheRegion) {
    srand48(11);
    auto inRegion = [](const PointF& p) {
        return p.x >= Skill::POS_MIN_X && p.x <= Skill::POS_MAX_X && p.y >= Skill::POS_MIN_Y && p.y <= Skill::POS_MAX_Y;
    };
    const struct {
        PointF centre;
        int radius;
    } cases[] = {
        {PointF(600.f, 300.f), 250},   // wholly inside
        {PointF(250.f, 480.f), 250},   // across two edges
        {PointF(600.f, 900.f), 125},   // wholly above: clamped, not an endless search
        {PointF(600.f, 300.f), 0},     // no radius: the centre
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const PointF p = Skill::getPosInCircle(c.centre, c.radius, false);
            ASSERT_TRUE(inRegion(p)) << c.centre.x << "," << c.centre.y << " r " << c.radius << " -> " << p.x << "," << p.y;
            ASSERT_LE(p.distance(c.centre), float(c.radius) + std::max(0.f, c.centre.y - Skill::POS_MAX_Y) + 0.01f);
        }
    }
    EXPECT_EQ(Skill::getPosInCircle(PointF(600.f, 300.f), 0, false), PointF(600.f, 300.f));
}

// The points come from the battle's skill stream: the opponent's replay,
// seeded from the recorded seed, lands on the recorded points.
TEST(SkillPosInCircleTest, ReplayFromTheSameSeedLandsOnTheSamePoints) {
    RandomManager::seedBattleStreams(1234, 1234);
    for (int i = 0; i < 50; ++i) {
        const PointF local = Skill::getPosInCircle(PointF(600.f, 300.f), 250, false);
        const PointF remote = Skill::getPosInCircle(PointF(600.f, 300.f), 250, true);
        ASSERT_EQ(local, remote) << i;
    }
}

}  // namespace
