// The lightning: where and when each level's strikes fall, whom a strike
// hits and when, and the paralysis it leaves, through the monster model of a
// real battle.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/GameCommon.h"
#include "sprite/monster/MonsterDebuff.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "sprite/skill/Lightening.h"
#include "support/SkillFixture.h"

namespace skill_test {
namespace {

constexpr int LIGHTNING = 113;
constexpr float FRAME = 1.f / 60.f;
// The top row on the 614-high window: integer part of (614 + 500) / 2, - 50.
constexpr float TOP_ROW = 507.f;

class LighteningTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        ASSERT_EQ(windowHeight(), 614.f);
        // The animations the battle loads for a skill it carries.
        FlashManager::loadFlash(scene, FlashsConst::LIGHTENING);
    }
    void TearDown() override {
        FlashManager::releaseFlash(scene, FlashsConst::LIGHTENING);
        SkillTest::TearDown();
    }
    Skill* makeLightning(int level) { return makeSkill(LIGHTNING, level, 1000); }
    static int hitsOn(Monster* m, int hpBefore, SkillAttribute* attribute) {
        const int damage = m->getDamageBySkill(attribute);
        return damage > 0 ? (hpBefore - m->getHp()) / damage : -1;
    }
    static const MonsterDebuff* paralysis(Monster* m) {
        for (MonsterDebuff* d : m->getDebuffs()->getDebuffs())
            if (d->getMonsterDebuffType() == 4) return d;
        return nullptr;
    }
};

TEST(LighteningRows, TheTopRowDependsOnTheWindowHeightOnly) {
    EXPECT_EQ(Lightening::topRow(640.f), 520.f);
    EXPECT_EQ(Lightening::topRow(614.f), 507.f);
    EXPECT_EQ(Lightening::topRow(615.f), 507.f);
}

struct Case {
    int level;
    PointF target;
};

// (x, y, seconds after the cast) of every strike a cast should make.
std::vector<std::tuple<float, float, float>> expectedStrikes(const Case& c) {
    std::vector<std::tuple<float, float, float>> s;
    if (c.level == 1) s.emplace_back(c.target.x, c.target.y, 0.f);
    if (c.level == 2)
        for (int k = 0; k < 7; ++k) s.emplace_back(c.target.x, TOP_ROW - 100.f * float(k), 0.2f * float(k));
    if (c.level == 3)
        for (int i = 0; i < 7; ++i)
            for (int r = 0; r < 7; ++r)
                s.emplace_back(216.f + 200.f * float(i), TOP_ROW - 100.f * float(r), 0.2f * float(std::abs(3 - r) + i));
    return s;
}

// The column and the grid keep their rows wherever the rectangle is
// dragged; rows below the screen are struck too.
TEST_F(LighteningTest, StrikesFallWhereAndWhenTheLevelSays) {
    const Case cases[] = {
        {1, PointF(500.f, 300.f)}, {2, PointF(400.f, 150.f)}, {2, PointF(400.f, 450.f)},
        {3, PointF(700.f, 300.f)}, {3, PointF(500.f, 200.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.target.x << ", " << c.target.y);
        Skill* skill = makeLightning(c.level);
        ASSERT_NE(skill, nullptr);
        std::vector<std::tuple<float, float, float>> struck;
        // A bolt is new when its object or its place was not there a frame
        // ago (a freed bolt's address may come back).
        std::set<std::tuple<eng::Armature*, float, float>> before;
        auto look = [&](float t) {
            std::set<std::tuple<eng::Armature*, float, float>> now;
            for (eng::Armature* bolt : effects("lightening")) {
                const PointF p = bolt->getPosition();
                now.emplace(bolt, p.x, p.y);
                if (before.count({bolt, p.x, p.y})) continue;
                struck.emplace_back(p.x, p.y, t);
                EXPECT_FLOAT_EQ(bolt->getScale(), 1.3f);
                EXPECT_EQ(bolt->getAnchorPoint(), PointF(0.5f, 0.22f));
                EXPECT_EQ(bolt->getLocalZOrder(), GameCommon::getBattleZOrder(p.y));
            }
            before = now;
        };
        skill->cast(c.target);
        look(0.f);
        for (int frame = 1; frame <= int(2.1f / FRAME); ++frame) {
            app.step();
            look(float(frame) * FRAME);
        }
        std::vector<std::tuple<float, float, float>> expected = expectedStrikes(c);
        ASSERT_EQ(struck.size(), expected.size());
        std::sort(struck.begin(), struck.end());
        std::sort(expected.begin(), expected.end());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(std::get<0>(struck[i]), std::get<0>(expected[i]));
            EXPECT_FLOAT_EQ(std::get<1>(struck[i]), std::get<1>(expected[i]));
            EXPECT_NEAR(std::get<2>(struck[i]), std::get<2>(expected[i]), 1.5f * FRAME);
        }
        // Each bolt goes when its movement completes.
        run(0.6f);
        EXPECT_TRUE(effects("lightening").empty());
    }
}

struct Placed {
    PointF offset;  // from the strike
    bool hit;
};

TEST_F(LighteningTest, AStrikeHitsEveryMonsterWithin150AMomentAfterItFalls) {
    const Placed placed[] = {
        {PointF(0.f, 0.f), true},       {PointF(90.f, 120.f), true},  {PointF(-150.f, 0.f), true},
        {PointF(0.f, -150.f), true},    {PointF(91.f, 121.f), false}, {PointF(0.f, 151.f), false},
        {PointF(-200.f, -10.f), false},
    };
    Skill* skill = makeLightning(1);
    ASSERT_NE(skill, nullptr);
    const PointF target(500.f, 300.f);
    std::vector<std::pair<Monster*, int>> monsters;
    for (const Placed& p : placed) {
        Monster* m = spawn(target + p.offset);
        ASSERT_NE(m, nullptr);
        monsters.emplace_back(m, m->getHp());
    }
    auto struck = [](Monster* m, int hp) { return m->getHp() < hp || paralysis(m) != nullptr; };
    skill->cast(target);
    run(0.2f - 2.f * FRAME);
    for (const auto& [m, hp] : monsters) EXPECT_FALSE(struck(m, hp));
    run(3.f * FRAME);
    for (size_t i = 0; i < monsters.size(); ++i) EXPECT_EQ(paralysis(monsters[i].first) != nullptr, placed[i].hit) << i;
    run(0.5f);
    for (size_t i = 0; i < monsters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hitsOn(monsters[i].first, monsters[i].second, skill->getAttribute()), placed[i].hit ? 1 : 0);
        // A strike does not throw back.
        EXPECT_EQ(monsters[i].first->getPosition(), target + placed[i].offset);
    }
}

struct Overlap {
    int level;
    PointF target;
    PointF monster;
    int hits;
};

TEST_F(LighteningTest, AMonsterWithinReachOfSeveralStrikesIsHitByEach) {
    const Overlap cases[] = {
        {1, PointF(500.f, 300.f), PointF(500.f, 300.f), 1},
        // Rows 507, 407 (50 away) and 307 (150 away).
        {2, PointF(400.f, 300.f), PointF(400.f, TOP_ROW - 50.f), 3},
        {2, PointF(400.f, 300.f), PointF(460.f, TOP_ROW - 600.f), 2},
        // Between columns 216 and 416, on row 207: 100 from two strikes and
        // about 141 from four more.
        {3, PointF(600.f, 300.f), PointF(316.f, TOP_ROW - 300.f), 6},
        {3, PointF(600.f, 300.f), PointF(816.f, TOP_ROW - 250.f), 4},
    };
    for (const Overlap& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", monster at " << c.monster.x << ", "
                                        << c.monster.y);
        Skill* skill = makeLightning(c.level);
        ASSERT_NE(skill, nullptr);
        Monster* m = spawn(c.monster);
        ASSERT_NE(m, nullptr);
        const int hp = m->getHp();
        skill->cast(c.target);
        run(2.5f);
        EXPECT_EQ(hitsOn(m, hp, skill->getAttribute()), c.hits);
        scene->getMonsterCtrl()->removeMonster(m);
        app.step();
    }
}

// The paralysis of the attribute: type 4 for evolution stage + 3 s,
// shortened by the monster's resistance.
TEST_F(LighteningTest, AHitParalysesForTheStagePlusThreeSeconds) {
    const PointF firstStrike[] = {PointF(500.f, 300.f), PointF(500.f, TOP_ROW), PointF(216.f, TOP_ROW - 300.f)};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        Skill* skill = makeLightning(level);
        ASSERT_NE(skill, nullptr);
        ASSERT_TRUE(skill->getAttribute()->hasDebuff);
        Monster* m = spawn(firstStrike[level - 1]);
        ASSERT_NE(m, nullptr);
        skill->cast(PointF(500.f, 300.f));
        ASSERT_TRUE(stepUntil([&] { return paralysis(m) != nullptr; }, 0.4f));
        const float duration = float(level + 3) * float(1000 - m->getParalysisRes()) / 1000.f;
        EXPECT_NEAR(paralysis(m)->getTimeLeft(), duration, 2.f * FRAME);
        run(2.5f);
        scene->getMonsterCtrl()->removeMonster(m);
        app.step();
    }
}

// The battle's pause holds the strikes still to fall and the hits still to
// land.
TEST_F(LighteningTest, APauseHoldsTheStrikesToComeAndTheirHits) {
    Skill* skill = makeLightning(2);
    ASSERT_NE(skill, nullptr);
    // In reach of the fourth strike and of the ones above and below it.
    Monster* m = spawn(PointF(400.f, TOP_ROW - 300.f));
    ASSERT_NE(m, nullptr);
    const int hp = m->getHp();
    skill->cast(PointF(400.f, 300.f));
    run(0.3f);
    scene->pauseGame(false, true);
    const size_t fallen = effects("lightening").size();
    EXPECT_EQ(fallen, 2u);
    run(2.f);
    EXPECT_EQ(effects("lightening").size(), fallen);
    EXPECT_EQ(m->getHp(), hp);
    scene->resumeGame();
    run(2.f);
    EXPECT_EQ(hitsOn(m, hp, skill->getAttribute()), 3);
}

}  // namespace
}  // namespace skill_test
