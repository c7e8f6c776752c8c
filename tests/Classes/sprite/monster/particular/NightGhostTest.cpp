// The night ghost: visible for its skill parameter in seconds, then faded
// for five (arrows do nothing, turrets ignore it, skills still hurt); its
// plain and charged shots; a stun cancels a charge that starts again; a
// trail of afterimages that go; drifting on once the wall has fallen.
#include <gtest/gtest.h>

#include "sprite/monster/particular/NightGhost.h"
#include "support/BossFixture.h"

using namespace boss_test;

namespace {

class NightGhostTest : public BossFieldTest {
protected:
    // Entering puts a monster 100 to the right of the given point, so this ghost starts at x 700.
    // The default grade gives it eight visible seconds, while GRADE_NONE makes it fade within its
    // first frame.
    NightGhost* ghost(int grade = GRADE_8) { return enter<NightGhost>(GHOST, grade, PointF(600.f, 200.f)); }
};

TEST_F(NightGhostTest, FadesOutAfterItsVisibleTimeAndBackInFiveSecondsLater) {
    NightGhost* g = ghost();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->getVisibleTime(), 8.f);
    const float entered = field->getGameTime();
    ASSERT_TRUE(stepUntil([&] { return g->isFadedOut(); }, 10.f));
    const float fadedOut = field->getGameTime();
    EXPECT_NEAR(fadedOut - entered, 8.f, 0.05f);
    // Arrows and turrets lose it as the fade begins, while the picture is still opaque, not when
    // the opacity reaches 0.
    EXPECT_FALSE(g->getCanHit());
    // From full opacity: 255 / 510 s to nothing.
    ASSERT_TRUE(stepUntil([&] { return g->getOpacity() == 0; }, 1.f));
    EXPECT_NEAR(field->getGameTime() - fadedOut, 0.5f, 0.03f);

    // Faded: arrows do no damage, skills still do.
    EquipAttribute e = bow(40);
    g->beHitByEquip(&e, 1.f);
    // Two frames pass before the hit points are read, so damage arriving a frame late would still
    // show.
    app.step(2);
    EXPECT_EQ(g->getHp(), 100);
    SkillAttribute s = skill(10, false);
    g->beHitBySkill(&s, 0.f);
    app.step(2);
    EXPECT_EQ(g->getHp(), 90);

    ASSERT_TRUE(stepUntil([&] { return !g->isFadedOut(); }, 6.f));
    const float fadedIn = field->getGameTime();
    // The five seconds run from the start of the fade-out and include its half second, which
    // leaves about 4.5 s fully invisible.
    EXPECT_NEAR(fadedIn - fadedOut, 5.f, 0.05f);
    EXPECT_TRUE(g->getCanHit());
    // isFadedOut() turns false when the fade-in starts. The opacity is final only at FADE_NONE, so
    // that is awaited before reading it.
    ASSERT_TRUE(stepUntil([&] { return g->getFadeMode() == NightGhost::FADE_NONE; }, 1.f));
    EXPECT_EQ(g->getOpacity(), 200);  // at most 200 opaque when visible
    g->beHitByEquip(&e, 1.f);
    app.step(2);
    EXPECT_LT(g->getHp(), 90);

    // The next fade, from 200: 200 / 510 s.
    ASSERT_TRUE(stepUntil([&] { return g->isFadedOut(); }, 10.f));
    const float again = field->getGameTime();
    // The visible time counts from the start of the fade-in, not from the moment 200 is reached.
    EXPECT_NEAR(again - fadedIn, 8.f, 0.05f);
    ASSERT_TRUE(stepUntil([&] { return g->getOpacity() == 0; }, 1.f));
    // 200 / 510 is about 0.39 s. The tolerance of 0.03 keeps it apart from the 0.5 s of a fade
    // from 255.
    EXPECT_NEAR(field->getGameTime() - again, 200.f / 510.f, 0.03f);
}

TEST_F(NightGhostTest, WithoutAGradeItFadesOutAtOnce) {
    NightGhost* g = ghost(GRADE_NONE);
    app.step();
    EXPECT_TRUE(g->isFadedOut());
}

TEST_F(NightGhostTest, ShootsAPlainShotOrAChargedMagicBall) {
    NightGhost* g = ghost();
    g->setAttackTimer(0.f);
    g->selectNormalAttack();
    ASSERT_TRUE(stepUntil([&] { return !field->shots.empty(); }, 10.f));
    EXPECT_EQ(field->shots[0].modelId, 0);
    EXPECT_EQ(field->shots[0].power, 10);
    // The first shot's action has to end before the next is selected. The shots are not cleared,
    // so the charged one is at index 1.
    ASSERT_TRUE(stepUntil([&] { return g->getActionMode() != NightGhost::ACTION_SHOT; }, 2.f));

    g->setAttackTimer(0.f);
    g->selectPactrometerAttak();
    ASSERT_TRUE(stepUntil([&] { return g->isCharging(); }, 10.f));
    EXPECT_TRUE(g->getChargeBall()->isVisible());
    const float t0 = field->getGameTime();
    ASSERT_TRUE(stepUntil([&] { return field->shots.size() == 2; }, 3.f));
    EXPECT_NEAR(field->getGameTime() - t0, 2.5f, 0.05f);
    EXPECT_EQ(field->shots[1].modelId, 105);
    EXPECT_EQ(field->shots[1].power, 40);
    EXPECT_FALSE(g->getChargeBall()->isVisible());
}

TEST_F(NightGhostTest, AStunCancelsTheChargeWhichStartsAgainAtTheNextPoint) {
    NightGhost* g = ghost();
    g->setAttackTimer(0.f);
    g->selectPactrometerAttak();
    ASSERT_TRUE(stepUntil([&] { return g->isCharging(); }, 10.f));
    g->addDebuff(5, 1.f, 1.f, 0.f);
    EXPECT_FALSE(g->isCharging());
    EXPECT_FALSE(g->getChargeBall()->isVisible());
    // 2.6 s outlasts the 2.5 s charge, so a charge that survived the stun would have fired by now.
    // A new one cannot have: the stun takes the first second, leaving only 1.6 s.
    app.stepSeconds(2.6f);
    EXPECT_TRUE(field->shots.empty());  // the cancelled charge fires nothing
    ASSERT_TRUE(stepUntil([&] { return g->isCharging(); }, 10.f));
    EXPECT_EQ(g->getActionMode(), NightGhost::ACTION_CHARGED_SHOT);
    ASSERT_TRUE(stepUntil([&] { return !field->shots.empty(); }, 3.f));
    EXPECT_EQ(field->shots[0].modelId, 105);
}

TEST_F(NightGhostTest, ABreakingSkillCancelsTheFadeAndKnocksItBack) {
    NightGhost* g = ghost(GRADE_NONE);
    app.step();
    ASSERT_TRUE(g->isFadedOut());
    SkillAttribute s = skill(10, true);
    // The checks follow without a step, so the hit itself must end the fade and start the knock.
    g->beHitBySkill(&s, 0.f);
    EXPECT_FALSE(g->isFadedOut());
    EXPECT_TRUE(g->isKnocked());
    EXPECT_TRUE(g->getCanHit());
}

TEST_F(NightGhostTest, LeavesAfterimagesThatGoAndDriftsOnWhenTheWallFalls) {
    NightGhost* g = ghost();
    app.stepSeconds(2.f);
    // One every other frame, each gone within 0.3 s.
    EXPECT_GT(g->getGhostShadows().size(), 0u);
    // At 60 frames a second that makes 30 images a second, about 9 alive at once; 12 leaves some
    // slack.
    EXPECT_LE(g->getGhostShadows().size(), 12u);
    wall.crashed = true;
    for (int i = 0; i < 5; ++i) {
        const PointF at = g->getPosition();
        app.stepSeconds(2.f);
        // Distance is measured, not x, so it may drift in any direction as long as it keeps
        // moving.
        EXPECT_GT(g->getPosition().distance(at), 1.f);
        EXPECT_FALSE(g->isDead());
    }
    g->die();
    EXPECT_TRUE(g->getGhostShadows().empty());
    // Death restores full opacity at once, since a pooled ghost is used again and its first fade
    // starts from 255.
    EXPECT_EQ(g->getOpacity(), 255);
}

}  // namespace
