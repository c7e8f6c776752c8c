// The fire skills at their three levels in a battle of the shipped game:
// what the fire pike, the fire arrow rain and the sea of fire put where and
// when, and what they do to the monsters through the monster model.
#include <cmath>

#include "engine/audio/NullAudioEngine.h"
#include "sprite/monster/MonsterDebuff.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "sprite/skill/FireArrowRain.h"
#include "sprite/skill/FirePike.h"
#include "sprite/skill/FirePikeSkill.h"
#include "sprite/skill/SeaOfFire.h"
#include "sprite/skill/WindBladeSkill.h"
#include "sprite/weapon/Bow.h"
#include "support/SkillFixture.h"

namespace skill_test {
namespace {

constexpr float FRAME = 1.f / 60.f;

// The debuff of a type on a monster, or none.
MonsterDebuff* debuffOf(Monster* m, int type) {
    for (MonsterDebuff* d : m->getDebuffs()->getDebuffs())
        if (d->getMonsterDebuffType() == type) return d;
    return nullptr;
}

// Effect starts of one sound path through the silent audio backend.
size_t soundStarts(const std::string& path) {
    auto* audio = dynamic_cast<eng::NullAudioEngine*>(eng::AudioEngine::getInstance());
    if (!audio) return 0;
    size_t n = 0;
    for (const auto& c : audio->callsOf("playEffect"))
        if (c.path == path) ++n;
    return n;
}

class FireSkillsTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(bow(), nullptr);
    }
    // The bow's line: straight ahead of it.
    PointF ahead(float x) const { return PointF(x, bow()->getPositionY()); }
};

// ---- fire pike ----

struct PikeCase {
    int level;
    int pikes;
};

// Named by its level in test listings (the cases hold pointers).
void PrintTo(const PikeCase& c, std::ostream* os) { *os << "level " << c.level; }

class FirePikeLevels : public FireSkillsTest, public ::testing::WithParamInterface<PikeCase> {};

// Pikes leave half a second apart; each one hits a monster on its line once,
// although the hit pushes the monster further along the pike's path, and the
// next pike hits it again. A monster off the line is not touched.
TEST_P(FirePikeLevels, PikesLeaveHalfASecondApartAndEachHitsAMonsterOnItsLineOnce) {
    const PikeCase c = GetParam();
    Monster* onLine = spawn(ahead(400.f) - PointF(0.f, 5.f));
    Monster* offLine = spawn(PointF(600.f, bow()->getPositionY() + 180.f));
    ASSERT_TRUE(onLine && offLine);
    Skill* skill = makeSkill(141, c.level);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getCastType(), Skill::CAST_ARROW);
    const int hit = onLine->getDamageBySkill(skill->getAttribute());
    ASSERT_GT(hit, 0);
    const int hp = onLine->getHp(), offHp = offLine->getHp();

    skill->cast(ahead(800.f));
    const auto pikes = watch<FirePike>(0.5f * float(c.pikes) + 1.5f);

    ASSERT_EQ(int(pikes.size()), c.pikes);
    for (int i = 0; i < c.pikes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(pikes[i].time, 0.5f * float(i));
        EXPECT_LE(pikes[i].time, 0.5f * float(i) + 2.f * FRAME);
        EXPECT_EQ(pikes[i].node->getHitIds().count(onLine->getMonsterID()), 1u);
        EXPECT_EQ(pikes[i].node->getParent(), nullptr);  // it left the window
    }
    EXPECT_EQ(hp - onLine->getHp(), c.pikes * hit);
    EXPECT_EQ(offLine->getHp(), offHp);
    EXPECT_GT(onLine->getPositionX(), 400.f);  // pushed along the pikes' path
}

INSTANTIATE_TEST_SUITE_P(ByLevel, FirePikeLevels, ::testing::Values(PikeCase{1, 1}, PikeCase{2, 4}, PikeCase{3, 7}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// Seven pikes over three seconds; the bow turned after the third launch
// turns the four later ones.
TEST_F(FireSkillsTest, LaterPikesFollowTheBowTurnedBetweenLaunches) {
    Skill* skill = makeSkill(141, 3);
    ASSERT_NE(skill, nullptr);
    skill->cast(ahead(800.f));

    const auto first = watch<FirePike>(1.2f);
    ASSERT_EQ(first.size(), 3u);
    bow()->aimAt(PointF(700.f, bow()->getPositionY() + 150.f), false);
    run(0.1f);
    const float turned = bow()->getRotation();
    ASSERT_LT(turned, -5.f);  // turned upward (clockwise degrees)
    const auto later = watch<FirePike>(2.4f);
    ASSERT_EQ(later.size(), 4u);
    EXPECT_TRUE(watch<FirePike>(1.f).empty());  // no eighth

    for (const auto& p : first) EXPECT_FLOAT_EQ(p.node->getRotation(), 0.f);
    const float a = -turned * 0.017453292f;
    for (const auto& p : later) {
        EXPECT_FLOAT_EQ(p.node->getRotation(), turned);
        EXPECT_NEAR(p.node->getVelocity().x, 2000.f * std::cos(a), 0.01f);
        EXPECT_NEAR(p.node->getVelocity().y, 2000.f * std::sin(a), 0.01f);
    }
}

// A pike grows on the bow for 0.4 s and only then flies; its hit shape is
// the 100 x 60 rectangle around its start, moved by the distance flown.
TEST_F(FireSkillsTest, APikeGrowsOnTheBowThenFliesWithItsHitRectangle) {
    Skill* skill = makeSkill(141, 1);
    ASSERT_NE(skill, nullptr);
    const PointF start = bow()->getPosition();
    skill->cast(ahead(800.f));
    const auto pikes = watch<FirePike>(0.3f);
    ASSERT_EQ(pikes.size(), 1u);
    FirePike* pike = pikes[0].node;
    EXPECT_FALSE(pike->isFlying());
    EXPECT_EQ(pike->getPosition(), start);
    ASSERT_TRUE(stepUntil([&] { return pike->getPosition().x > start.x; }, 0.2f));
    EXPECT_TRUE(pike->isFlying());
    app.step();
    const auto& shape = pike->getShape();
    ASSERT_EQ(shape.size(), 4u);
    const float flown = pike->getPosition().x - start.x - 2000.f * FRAME;  // the shape is set before the move
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const PointF& p : shape) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, start.x - 50.f + flown, 0.1f);
    EXPECT_NEAR(maxX, start.x + 50.f + flown, 0.1f);
    EXPECT_NEAR(minY, start.y - 30.f, 0.01f);
    EXPECT_NEAR(maxY, start.y + 30.f, 0.01f);
}

// ---- fire arrow rain ----

struct RainCase {
    int level;
    float range;
    int arrows;
    float interval;
};

void PrintTo(const RainCase& c, std::ostream* os) { *os << "level " << c.level; }

class FireArrowRainLevels : public FireSkillsTest, public ::testing::WithParamInterface<RainCase> {};

// The arrows fall one interval apart on points of the circle (radius range
// / 2.4); each deals value / count to every monster within half the range of
// the aimed centre, so one that stays there takes the value once in all.
TEST_P(FireArrowRainLevels, ArrowsLandInTheCircleAndSplitTheValue) {
    const RainCase c = GetParam();
    const PointF target(500.f, 300.f);
    Monster* inside = spawn(target - PointF(100.f, 5.f));
    Monster* outside = spawn(target + PointF(c.range / 2.f + 60.f, 0.f));
    ASSERT_TRUE(inside && outside);
    Skill* skill = makeSkill(142, c.level, 1000);
    ASSERT_NE(skill, nullptr);
    auto* rain = dynamic_cast<FireArrowRain*>(skill);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->getCastType(), Skill::CAST_CIRCLE);
    EXPECT_FLOAT_EQ(rain->getRange(), c.range);
    EXPECT_EQ(rain->getArrowCount(), c.arrows);
    skill->getAttribute()->hasDebuff = false;  // the hits alone; the burn has its own test
    SkillAttribute share = *skill->getAttribute();
    share.value = 1000 / c.arrows;
    const int hit = inside->getDamageBySkill(&share);
    const int hp = inside->getHp(), outHp = outside->getHp();

    skill->cast(target);
    const auto effects = watch<eng::Armature>(float(c.arrows) * c.interval + 1.f);

    std::vector<Arrival<eng::Armature>> arrows;
    int burns = 0;
    for (const auto& e : effects) {
        if (e.node->getArmatureData().name == "arrow_falling") arrows.push_back(e);
        if (e.node->getArmatureData().name == "arrow_burn") ++burns;
    }
    ASSERT_EQ(int(arrows.size()), c.arrows);
    EXPECT_EQ(burns, c.arrows);
    const float radius = float(int(c.range / 2.4f));
    for (int i = 0; i < c.arrows; ++i) {
        SCOPED_TRACE(i);
        const PointF p = arrows[i].node->getPosition();
        EXPECT_LT(p.distance(target), radius + 0.01f);
        EXPECT_GE(p.x, Skill::POS_MIN_X);
        EXPECT_LE(p.x, Skill::POS_MAX_X);
        EXPECT_GE(p.y, Skill::POS_MIN_Y);
        EXPECT_LE(p.y, Skill::POS_MAX_Y);
        EXPECT_NEAR(arrows[i].time, float(i) * c.interval, 2.f * FRAME);
        EXPECT_EQ(arrows[i].node->getParent(), nullptr);  // removed when it landed
    }
    EXPECT_EQ(hp - inside->getHp(), c.arrows * hit);
    EXPECT_EQ(outside->getHp(), outHp);
}

INSTANTIATE_TEST_SUITE_P(ByLevel, FireArrowRainLevels,
                         ::testing::Values(RainCase{1, 300.f, 5, 0.15f}, RainCase{2, 450.f, 15, 0.1f},
                                           RainCase{3, 600.f, 50, 0.07f}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// Every hit brings the burn of the attribute (15 per 0.3 s for a value of
// 1000) and renews it.
TEST_F(FireSkillsTest, EachRainHitRenewsTheBurn) {
    const PointF target(500.f, 300.f);
    Monster* m = spawn(target);
    Skill* skill = makeSkill(142, 1, 1000);
    ASSERT_TRUE(m && skill);
    ASSERT_TRUE(skill->getAttribute()->hasDebuff);
    EXPECT_EQ(skill->getAttribute()->damage, 15);
    skill->cast(target);
    // The first arrow lands at 0.4 s, the fifth 0.6 s later.
    ASSERT_TRUE(stepUntil([&] { return debuffOf(m, 2) != nullptr; }, 0.6f));
    MonsterDebuff* burn = debuffOf(m, 2);
    EXPECT_EQ(burn->getDamage(), 15);
    const float full = 3.f * (1000.f - float(m->getBurningRes())) / 1000.f;
    run(0.65f);
    ASSERT_EQ(debuffOf(m, 2), burn);  // one burn, renewed, not stacked
    EXPECT_GT(burn->getTimeLeft(), full - 0.2f);
}

// The landing points come from the skill stream: the same seed lands a
// rain on the same spots, another seed elsewhere.
TEST_F(FireSkillsTest, RainLandingPointsRepeatFromTheSameSkillSeed) {
    Skill* skill = makeSkill(142, 2);
    ASSERT_NE(skill, nullptr);
    auto landings = [&](long seed) {
        RandomManager::seedBattleStreams(seed, seed);
        skill->cast(PointF(500.f, 300.f));
        std::vector<PointF> points;
        for (const auto& e : watch<eng::Armature>(2.5f))
            if (e.node->getArmatureData().name == "arrow_falling") points.push_back(e.node->getPosition());
        return points;
    };
    const std::vector<PointF> first = landings(11);
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(landings(11), first);
    EXPECT_NE(landings(12), first);
}

// The arrows still to come wait while the battle is paused.
TEST_F(FireSkillsTest, APausedBattleHoldsTheRainsPendingArrows) {
    Skill* skill = makeSkill(142, 3);
    ASSERT_NE(skill, nullptr);
    auto falling = [&](float seconds) {
        int n = 0;
        for (const auto& e : watch<eng::Armature>(seconds))
            if (e.node->getArmatureData().name == "arrow_falling") ++n;
        return n;
    };
    skill->cast(PointF(500.f, 300.f));
    const int before = falling(1.f);
    EXPECT_GT(before, 10);
    scene->pauseGame(false, true);
    EXPECT_EQ(falling(2.f), 0);
    scene->resumeGame();
    EXPECT_EQ(before + falling(4.f), 50);
}

// ---- sea of fire ----

struct SeaCase {
    int level;
    int flames;
    float left, right;  // cast at x = 600
    std::vector<float> flameX;
};

void PrintTo(const SeaCase& c, std::ostream* os) { *os << "level " << c.level; }

class SeaOfFireLevels : public FireSkillsTest, public ::testing::WithParamInterface<SeaCase> {};

// The band spans the rectangle's width around the cast point and burns every
// monster between its edges, whatever its height; the ground's short burn
// and the attribute's burn both land.
TEST_P(SeaOfFireLevels, TheBandBurnsEveryMonsterBetweenItsEdgesAtAnyHeight) {
    const SeaCase c = GetParam();
    const float h = windowHeight();
    Monster* nearRight = spawn(PointF(c.right - 10.f, h - 50.f));
    Monster* nearLeft = spawn(PointF(c.left + 10.f, 60.f));
    Monster* pastRight = spawn(PointF(c.right + 10.f, 300.f));
    Monster* pastLeft = spawn(PointF(c.left - 10.f, 300.f));
    ASSERT_TRUE(nearRight && nearLeft && pastRight && pastLeft);
    Skill* skill = makeSkill(143, c.level, 1000);
    ASSERT_NE(skill, nullptr);
    auto* sea = dynamic_cast<SeaOfFire*>(skill);
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->getCastType(), Skill::CAST_RECT);
    EXPECT_FLOAT_EQ(sea->getRange(), 500.f);
    EXPECT_FLOAT_EQ(sea->getWidth(), 200.f * float(c.flames));
    EXPECT_EQ(skill->getAttribute()->damage, 80);

    skill->cast(PointF(600.f, 300.f));
    run(0.1f);

    EXPECT_FLOAT_EQ(sea->getLeft(), c.left);
    EXPECT_FLOAT_EQ(sea->getBandWidth(), c.right - c.left);
    std::vector<float> xs;
    for (eng::Armature* flame : effects("firewall")) {
        xs.push_back(flame->getPositionX());
        EXPECT_FLOAT_EQ(flame->getPositionY(), 300.f);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, c.flameX);
    for (Monster* m : {nearRight, nearLeft}) {
        ASSERT_NE(debuffOf(m, 0), nullptr);
        EXPECT_EQ(debuffOf(m, 0)->getDamage(), 200);  // value x 0.2
        ASSERT_NE(debuffOf(m, 2), nullptr);
        EXPECT_EQ(debuffOf(m, 2)->getDamage(), 80);
    }
    for (Monster* m : {pastRight, pastLeft}) EXPECT_TRUE(m->getDebuffs()->getDebuffs().empty());
}

INSTANTIATE_TEST_SUITE_P(ByLevel, SeaOfFireLevels,
                         ::testing::Values(SeaCase{1, 1, 500.f, 700.f, {600.f}},
                                           SeaCase{2, 2, 400.f, 800.f, {500.f, 700.f}},
                                           SeaCase{3, 3, 300.f, 900.f, {400.f, 600.f, 800.f}}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// The ground keeps burning a monster in the band for its 4.3 s (the short
// burn renewed every frame), then the flames fade, the band is gone and the
// skill leaves the container until its next cast.
TEST_F(FireSkillsTest, TheSeaOfFireEndsAfterItsLifetime) {
    Monster* inBand = spawn(PointF(600.f, 300.f));
    Skill* skill = makeSkill(143, 2, 1000);
    ASSERT_TRUE(inBand && skill);
    auto* sea = dynamic_cast<SeaOfFire*>(skill);
    skill->cast(PointF(600.f, 300.f));
    run(4.f);
    ASSERT_NE(debuffOf(inBand, 0), nullptr);
    EXPECT_GT(debuffOf(inBand, 0)->getTimeLeft(), 0.3f);  // renewed this frame
    EXPECT_EQ(effects("firewall").size(), 2u);
    EXPECT_EQ(skill->getParent(), scene->getShakeContainer());

    run(0.7f);  // 0.3 s fade-in + 4.3 s
    EXPECT_FLOAT_EQ(sea->getBandWidth(), 0.f);
    EXPECT_FLOAT_EQ(sea->getLeft(), 800.f);
    EXPECT_EQ(skill->getParent(), nullptr);
    run(0.5f);
    EXPECT_TRUE(effects("firewall").empty());
    EXPECT_EQ(debuffOf(inBand, 0), nullptr);  // the short burn ran out
    Monster* late = spawn(PointF(600.f, 300.f));
    run(0.2f);
    EXPECT_TRUE(late->getDebuffs()->getDebuffs().empty());

    // The next cast, put back into the container as its button does, burns
    // again.
    scene->getShakeContainer()->addChild(skill);
    skill->cast(PointF(600.f, 300.f));
    run(0.1f);
    EXPECT_FLOAT_EQ(sea->getLeft(), 400.f);
    EXPECT_FLOAT_EQ(sea->getBandWidth(), 400.f);
    EXPECT_NE(debuffOf(late, 0), nullptr);
}

// A recorded opponent can carry any stage: each kind reads it as the
// nearest of its three.
TEST_F(FireSkillsTest, AStageOutsideOneToThreeIsReadAsTheNearest) {
    struct Case {
        int level, asLevel;
    };
    for (const Case c : {Case{0, 1}, Case{-2, 1}, Case{4, 3}, Case{99, 3}}) {
        SCOPED_TRACE(c.level);
        auto* pike = dynamic_cast<FirePikeSkill*>(makeSkill(141, c.level));
        auto* rain = dynamic_cast<FireArrowRain*>(makeSkill(142, c.level));
        auto* sea = dynamic_cast<SeaOfFire*>(makeSkill(143, c.level));
        auto* blades = dynamic_cast<WindBladeSkill*>(makeSkill(111, c.level));
        ASSERT_TRUE(pike && rain && sea && blades);
        EXPECT_EQ(pike->getPikeCount(), 3 * c.asLevel - 2);
        EXPECT_EQ(rain->getArrowCount(), c.asLevel == 1 ? 5 : 50);
        EXPECT_FLOAT_EQ(rain->getRange(), c.asLevel == 1 ? 300.f : 600.f);
        EXPECT_EQ(sea->getFlameCount(), c.asLevel);
        EXPECT_FLOAT_EQ(sea->getWidth(), 200.f * float(c.asLevel));
        EXPECT_EQ(int(blades->getBlades().size()), 2 * c.asLevel - 1);
        EXPECT_EQ(blades->getCastType(), c.asLevel == 1 ? Skill::CAST_ARROW : Skill::CAST_FAN);
    }
}

// ---- sounds and shakes ----

// On the opponent's replayed scene the rain still shakes that scene when an
// arrow lands but plays no sound; the pike neither sounds nor shakes there.
TEST_F(FireSkillsTest, OnTheReplaySceneTheRainShakesButNothingSounds) {
    auto* audio = dynamic_cast<eng::NullAudioEngine*>(eng::AudioEngine::getInstance());
    ASSERT_NE(audio, nullptr);
    Skill* rainSkill = makeSkill(142, 1);
    Skill* pikeSkill = makeSkill(141, 1);
    ASSERT_TRUE(rainSkill && pikeSkill);
    auto* rain = dynamic_cast<FireArrowRain*>(rainSkill);
    ShakeContainer* container = scene->getShakeContainer();
    audio->clearCalls();

    scene->setVirtual(true);
    rain->fire(PointF(500.f, 300.f));
    ASSERT_EQ(effects("arrow_falling").size(), 1u);
    rain->boom(effects("arrow_falling")[0]);
    EXPECT_GT(container->getAmplitude(), 0.f);
    pikeSkill->cast(ahead(800.f));
    run(1.f);
    scene->setVirtual(false);
    EXPECT_TRUE(audio->callsOf("playEffect").empty());

    run(2.f);  // the shake settles
    ASSERT_FLOAT_EQ(container->getAmplitude(), 0.f);
    pikeSkill->cast(ahead(800.f));
    const auto pikes = watch<FirePike>(0.1f);
    ASSERT_EQ(pikes.size(), 1u);
    EXPECT_EQ(soundStarts("sound/skill_launch.mp3"), 1u);
    ASSERT_TRUE(stepUntil([&] { return pikes[0].node->isFlying(); }, 0.5f));
    EXPECT_EQ(soundStarts("sound/skill/firepike.mp3"), 1u);
    EXPECT_GT(container->getAmplitude(), 0.f);
    rain->fire(PointF(500.f, 300.f));
    EXPECT_EQ(soundStarts("sound/skill/firearrow_rain.mp3"), 1u);
}

}  // namespace
}  // namespace skill_test
