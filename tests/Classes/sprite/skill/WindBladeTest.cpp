// The wind blades at their three levels in a battle of the shipped game:
// the spread of blades thrown from the bow (angles fixed at the cast, the
// centre first, the outer ones last) and their hits through the monster
// model: each blade hits a monster once, another blade hits it again.
#include <cmath>

#include "engine/audio/NullAudioEngine.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "sprite/skill/WindBlade.h"
#include "sprite/skill/WindBladeSkill.h"
#include "sprite/weapon/Bow.h"
#include "support/SkillFixture.h"

namespace skill_test {
namespace {

constexpr float FRAME = 1.f / 60.f;

struct BladeCase {
    int level;
    int castType;
    float fan;  // the aiming fan's angle
    // Each blade's angle from the bow and its delay, in throwing order.
    std::vector<WindBladeSkill::Blade> blades;
    // Blades that reach a monster just before the bow and one far down the
    // bow's line.
    int nearHits, farHits;
};

class WindBladeTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(bow(), nullptr);
    }
};

void PrintTo(const BladeCase& c, std::ostream* os) { *os << "level " << c.level; }

class WindBladeLevels : public WindBladeTest, public ::testing::WithParamInterface<BladeCase> {};

// The blades leave at their delays with the bow's direction at the cast
// plus their offsets, although the bow turns away right after the cast.
TEST_P(WindBladeLevels, BladesLeaveAtTheirDelaysWithAnglesFixedAtTheCast) {
    const BladeCase c = GetParam();
    Skill* skill = makeSkill(111, c.level);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getCastType(), c.castType);
    if (c.castType == Skill::CAST_FAN) {
        EXPECT_FLOAT_EQ(skill->getRange(), c.fan);
    }
    // The drag has turned the bow to the finger before it is lifted.
    const PointF target(700.f, 400.f);
    bow()->aimAt(target, false);
    run(0.1f);
    const float atCast = bow()->getRotation();
    ASSERT_LT(atCast, -5.f);

    skill->cast(target);
    bow()->aimAt(PointF(700.f, 200.f), false);
    const auto thrown = watch<WindBlade>(1.f);

    ASSERT_EQ(thrown.size(), c.blades.size());
    EXPECT_LE(thrown.front().time, FRAME + 1e-4f);  // the centre at once
    EXPECT_FLOAT_EQ(thrown.front().node->getRotation(), atCast);
    for (const WindBladeSkill::Blade& expected : c.blades) {
        SCOPED_TRACE(expected.offset);
        const auto it = std::find_if(thrown.begin(), thrown.end(), [&](const Arrival<WindBlade>& a) {
            return std::fabs(a.node->getRotation() - (atCast + expected.offset)) < 1e-3f;
        });
        ASSERT_NE(it, thrown.end());
        EXPECT_GE(it->time, expected.delay);
        EXPECT_LE(it->time, expected.delay + 2.f * FRAME);
        const float a = -it->node->getRotation() * 0.017453292f;
        EXPECT_NEAR(it->node->getVelocity().x, 2000.f * std::cos(a), 0.01f);
        EXPECT_NEAR(it->node->getVelocity().y, 2000.f * std::sin(a), 0.01f);
        EXPECT_EQ(it->node->getStart(), bow()->getPosition());
    }
    const auto last = std::max_element(c.blades.begin(), c.blades.end(),
                                       [](const auto& x, const auto& y) { return x.delay < y.delay; });
    EXPECT_FLOAT_EQ(std::fabs(last->offset), std::fabs(c.blades.front().offset));  // the outermost last
}

// Monsters that are not pushed (so the geometry stays put): one just before
// the bow is in every blade's way, one far down the bow's line only in the
// centre blade's. Every blade hits each monster in its way once, so the near
// one takes one hit per blade.
TEST_P(WindBladeLevels, EachBladeHitsAMonsterOnceAndAnotherBladeHitsItAgain) {
    const BladeCase c = GetParam();
    const float y = bow()->getPositionY();
    Monster* nearBow = spawn(PointF(200.f, y - 5.f));
    Monster* far = spawn(PointF(950.f, y - 5.f));
    ASSERT_TRUE(nearBow && far);
    nearBow->setRepelImmune(true);
    far->setRepelImmune(true);
    Skill* skill = makeSkill(111, c.level);
    ASSERT_NE(skill, nullptr);
    const int hit = nearBow->getDamageBySkill(skill->getAttribute());
    ASSERT_GT(hit, 0);
    const int nearHp = nearBow->getHp(), farHp = far->getHp();

    skill->cast(PointF(700.f, y));
    const auto thrown = watch<WindBlade>(2.f);

    ASSERT_EQ(int(thrown.size()), int(c.blades.size()));
    for (const auto& blade : thrown) EXPECT_EQ(blade.node->getHitIds().count(nearBow->getMonsterID()), 1u);
    EXPECT_EQ(nearHp - nearBow->getHp(), c.nearHits * hit);
    EXPECT_EQ(farHp - far->getHp(), c.farHits * hit);
    EXPECT_TRUE(nearBow->getDebuffs()->getDebuffs().empty());  // the wind leaves no debuff
}

INSTANTIATE_TEST_SUITE_P(
    ByLevel, WindBladeLevels,
    ::testing::Values(
        BladeCase{1, Skill::CAST_ARROW, 0.f, {{0.f, 0.f}}, 1, 1},
        BladeCase{2, Skill::CAST_FAN, 40.f, {{12.f, 0.2f}, {0.f, 0.f}, {-12.f, 0.4f}}, 3, 1},
        BladeCase{
            3, Skill::CAST_FAN, 50.f, {{20.f, 0.6f}, {10.f, 0.2f}, {0.f, 0.f}, {-10.f, 0.4f}, {-20.f, 0.8f}}, 5, 1}),
    [](const auto& info) { return "level" + std::to_string(info.param.level); });

// A blade grows on the bow for 0.2 s, then shakes the scene, sounds and
// flies, with the 150 x 150 square around its start as its hit shape; on
// the opponent's replayed scene it flies without the sound and the shake.
TEST_F(WindBladeTest, ABladeSoundsAndShakesOnlyOnThePlayersScene) {
    auto* audio = dynamic_cast<eng::NullAudioEngine*>(eng::AudioEngine::getInstance());
    ASSERT_NE(audio, nullptr);
    Skill* skill = makeSkill(111, 1);
    ASSERT_NE(skill, nullptr);
    ShakeContainer* container = scene->getShakeContainer();
    const PointF start = bow()->getPosition();
    for (const bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replay" : "player");
        audio->clearCalls();
        scene->setVirtual(replay);
        skill->cast(PointF(700.f, start.y));
        const auto thrown = watch<WindBlade>(0.15f);
        ASSERT_EQ(thrown.size(), 1u);
        WindBlade* blade = thrown[0].node;
        EXPECT_FALSE(blade->isFlying());
        EXPECT_EQ(blade->getPosition(), start);
        ASSERT_TRUE(stepUntil([&] { return blade->isFlying(); }, 0.1f));
        EXPECT_EQ(container->getAmplitude() > 0.f, !replay);
        EXPECT_EQ(audio->callsOf("playEffect").size(), replay ? 0u : 1u);
        app.step();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const PointF& p : blade->getShape()) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        EXPECT_NEAR(maxX - minX, 150.f, 0.1f);
        EXPECT_NEAR(maxY - minY, 150.f, 0.1f);
        EXPECT_NEAR(minY, start.y - 75.f, 0.01f);
        scene->setVirtual(false);
        run(2.f);  // the blade leaves, the shake settles
        EXPECT_EQ(blade->getParent(), nullptr);
    }
}

}  // namespace
}  // namespace skill_test
