// The tornadoes: how many start where and when at each level, when the
// centre tornado of a wave strikes, how far up and down a wave reaches, and
// the throw-back, through the monster model of a real battle.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/GameCommon.h"
#include "common/Screen.h"
#include "sprite/skill/TornadoSkill.h"
#include "support/SkillFixture.h"

namespace skill_test {
namespace {

constexpr int TORNADO = 112;
constexpr float FRAME = 1.f / 60.f;

class TornadoTest : public SkillTest {
protected:
    // The animations the battle loads for a skill it carries.
    void SetUp() override {
        SkillTest::SetUp();
        FlashManager::loadFlash(scene, FlashsConst::TORNADO);
    }
    void TearDown() override {
        FlashManager::releaseFlash(scene, FlashsConst::TORNADO);
        SkillTest::TearDown();
    }
    TornadoSkill* makeTornado(int level, int value = 1000) {
        return dynamic_cast<TornadoSkill*>(makeSkill(TORNADO, level, value));
    }
    // The hits a monster has taken, from the hit points it has lost.
    static int hitsOn(Monster* m, int hpBefore, SkillAttribute* attribute) {
        const int damage = m->getDamageBySkill(attribute);
        return damage > 0 ? (hpBefore - m->getHp()) / damage : -1;
    }
};

struct Shape {
    int recordedLevel;
    int waves;
    size_t tornadoes;
    int castType;
    float range;
};

// A recorded opponent can carry any level; the waves never exceed the three
// tracked slots.
TEST_F(TornadoTest, TheLevelChoosesTheShapeAndTheWavesAndIsBoundedToThree) {
    const Shape shapes[] = {
        {1, 1, 1, Skill::CAST_ROW, 200.f}, {2, 2, 4, Skill::CAST_ROW, 350.f},  {3, 3, 9, Skill::CAST_RECT, 500.f},
        {0, 1, 1, Skill::CAST_ROW, 200.f}, {7, 3, 9, Skill::CAST_RECT, 500.f},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.recordedLevel);
        TornadoSkill* skill = makeTornado(s.recordedLevel);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->getCastType(), s.castType);
        EXPECT_EQ(skill->getRange(), s.range);
        if (s.castType == Skill::CAST_RECT) {
            EXPECT_EQ(skill->getWidth(), windowWidth() - 166.f);
        }
        EXPECT_EQ(skill->getWaveCount(), s.waves);
        skill->cast(PointF(600.f, 300.f));
        EXPECT_EQ(effects("tornado").size(), s.tornadoes);
        for (int i = 0; i < TornadoSkill::MAX_WAVES; ++i)
            EXPECT_EQ(skill->getTrackedTornado(i) != nullptr, i < s.waves);
        // Every tornado, the centre ones and the pictures, leaves the field.
        run(3.5f);
        EXPECT_TRUE(effects("tornado").empty());
        for (int i = 0; i < TornadoSkill::MAX_WAVES; ++i) EXPECT_EQ(skill->getTrackedTornado(i), nullptr);
    }
}

struct Start {
    float offset;
    int wave;
    int ring;
};

TEST_F(TornadoTest, EachWaveFansOutAroundTheRowAndStartsHalfASecondAfterTheLast) {
    const std::vector<Start> byLevel[] = {
        {{0, 0, 0}},
        {{0, 0, 0}, {0, 1, 0}, {100, 1, 1}, {-100, 1, 1}},
        {{0, 0, 0},
         {0, 1, 0},
         {100, 1, 1},
         {-100, 1, 1},
         {0, 2, 0},
         {100, 2, 1},
         {-100, 2, 1},
         {190, 2, 2},
         {-190, 2, 2}},
    };
    eng::Armature* probe = eng::Armature::create("tornado");
    ASSERT_NE(probe, nullptr);
    probe->setAnchorPoint(PointF(0.5f, 0.35f));
    const float startX = 166.f + probe->getBoundingBox().size.width / 2.f - 50.f;
    const PointF target(600.f, 300.f);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        TornadoSkill* skill = makeTornado(level);
        ASSERT_NE(skill, nullptr);
        skill->cast(target);
        const std::vector<eng::Armature*> tornadoes = effects("tornado");
        ASSERT_EQ(tornadoes.size(), byLevel[level - 1].size());
        // (height, first frame grown, largest scale) of each.
        std::map<eng::Armature*, std::tuple<float, float, float>> seen;
        for (eng::Armature* t : tornadoes) {
            EXPECT_FLOAT_EQ(t->getPositionX(), startX);
            EXPECT_EQ(t->getScale(), 0.f);
            EXPECT_EQ(t->getOpacity(), 0);
            EXPECT_EQ(t->getLocalZOrder(), GameCommon::getBattleZOrder(t->getPositionY() - 50.f));
            EXPECT_TRUE(t->getAnimation()->isLooping());
            EXPECT_FLOAT_EQ(t->getAnimation()->getSpeedScale(), 0.6f);
            seen[t] = {t->getPositionY(), -1.f, 0.f};
        }
        for (int frame = 1; frame <= int(1.4f / FRAME); ++frame) {
            app.step();
            for (auto& [t, s] : seen) {
                if (!t->getParent()) continue;
                if (t->getScale() > 0.f && std::get<1>(s) < 0.f) std::get<1>(s) = float(frame) * FRAME;
                std::get<2>(s) = std::max(std::get<2>(s), t->getScale());
            }
        }
        std::vector<std::tuple<float, float, float>> actual, expected;
        for (const auto& [t, s] : seen) actual.push_back(s);
        for (const Start& e : byLevel[level - 1])
            expected.emplace_back(target.y + e.offset, 0.5f * float(e.wave) + 0.05f * float(e.ring),
                                  1.f - 0.1f * float(e.ring));
        std::sort(actual.begin(), actual.end());
        std::sort(expected.begin(), expected.end());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(std::get<0>(actual[i]), std::get<0>(expected[i]));
            // Grows from the frame after its wait has run out.
            EXPECT_NEAR(std::get<1>(actual[i]), std::get<1>(expected[i]), 1.5f * FRAME);
            EXPECT_NEAR(std::get<2>(actual[i]), std::get<2>(expected[i]), 1e-4f);
        }
        run(2.5f);
    }
}

TEST_F(TornadoTest, TheCentreTornadoStrikesOnceItHasPassedAMonsterBy100AndThrowsItBack) {
    TornadoSkill* skill = makeTornado(1);
    ASSERT_NE(skill, nullptr);
    Monster* m = spawn(PointF(500.f, 300.f));
    ASSERT_NE(m, nullptr);
    const int hp = m->getHp();
    skill->cast(PointF(600.f, m->getMonsterCenterPos().y));
    float struckAt = -1.f;
    for (int frame = 0; frame < 120 && struckAt < 0.f; ++frame) {
        eng::Armature* tornado = skill->getTrackedTornado(0);
        ASSERT_NE(tornado, nullptr);
        const float x = tornado->getPositionX();
        if (m->isRepelling() || m->getHp() < hp) {
            struckAt = x;
        } else {
            // Not yet passed by more than 100: no hit.
            EXPECT_LE(x, 600.f + 1000.f * FRAME);
        }
        app.step();
    }
    EXPECT_GT(struckAt, 600.f);
    EXPECT_LT(struckAt, 600.f + 2000.f * FRAME);
    run(1.5f);
    // Once for the wave, though the thrown monster is passed again.
    EXPECT_EQ(hitsOn(m, hp, skill->getAttribute()), 1);
    const float thrown = m->isRepelImmune() ? 0.f
                                            : 200.f * float(1000 - m->getRepelRes()) / 1000.f *
                                                  Screen::getCurrentScreen()->getFitScreenScaleX();
    EXPECT_NEAR(m->getPositionX(), 500.f + thrown, 0.5f);
}

struct Reach {
    int level;
    float rowToCentre;  // the monster's centre above (+) or below (-) the row
    int hits;
};

// Wave i reaches (150 i + 200) / 2 up and down: 100, 175, 250.
TEST_F(TornadoTest, EachWaveHitsAMonsterOnceWithinItsReachOfTheRow) {
    const Reach cases[] = {
        {1, 0.f, 1},   {1, 95.f, 1}, {1, -95.f, 1}, {1, 105.f, 0},  {2, 0.f, 2},   {2, 105.f, 1}, {2, -170.f, 1},
        {2, 180.f, 0}, {3, 0.f, 3},  {3, 170.f, 2}, {3, -180.f, 1}, {3, 245.f, 1}, {3, 255.f, 0},
    };
    for (const Reach& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.rowToCentre << " from the row");
        TornadoSkill* skill = makeTornado(c.level);
        ASSERT_NE(skill, nullptr);
        Monster* m = spawn(PointF(300.f, 300.f));
        ASSERT_NE(m, nullptr);
        const int hp = m->getHp();
        skill->cast(PointF(700.f, m->getMonsterCenterPos().y - c.rowToCentre));
        run(3.5f);
        EXPECT_EQ(hitsOn(m, hp, skill->getAttribute()), c.hits);
        scene->getMonsterCtrl()->removeMonster(m);
        app.step();
    }
}

// A second cast before the first has run out tracks its own tornadoes; the
// first cast's ones finish their run as pictures and leave.
TEST_F(TornadoTest, ACastOverARunningOneLeavesNothingBehind) {
    TornadoSkill* skill = makeTornado(3);
    ASSERT_NE(skill, nullptr);
    skill->cast(PointF(600.f, 300.f));
    run(0.6f);
    skill->cast(PointF(600.f, 250.f));
    EXPECT_FLOAT_EQ(skill->getTrackedTornado(0)->getPositionY(), 250.f);
    run(4.f);
    EXPECT_TRUE(effects("tornado").empty());
    for (int i = 0; i < TornadoSkill::MAX_WAVES; ++i) EXPECT_EQ(skill->getTrackedTornado(i), nullptr);
}

// The battle's pause holds the tornadoes where they are and their hits.
TEST_F(TornadoTest, APauseHoldsTheTornadoesAndTheirHits) {
    TornadoSkill* skill = makeTornado(1);
    ASSERT_NE(skill, nullptr);
    Monster* m = spawn(PointF(700.f, 300.f));
    ASSERT_NE(m, nullptr);
    const int hp = m->getHp();
    skill->cast(PointF(600.f, m->getMonsterCenterPos().y));
    run(0.4f);
    eng::Armature* tornado = skill->getTrackedTornado(0);
    ASSERT_NE(tornado, nullptr);
    scene->pauseGame(false, true);
    const float x = tornado->getPositionX();
    EXPECT_LT(x, 700.f);
    run(1.5f);
    EXPECT_EQ(tornado->getPositionX(), x);
    EXPECT_FALSE(m->isRepelling());
    EXPECT_EQ(m->getHp(), hp);
    scene->resumeGame();
    run(2.f);
    EXPECT_EQ(hitsOn(m, hp, skill->getAttribute()), 1);
    EXPECT_TRUE(effects("tornado").empty());
}

}  // namespace
}  // namespace skill_test
