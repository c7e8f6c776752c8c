// The ice group on a real battlefield: where and when the ice bomb's rings
// of blasts land and whom they hit and freeze, what the acid rain darkens,
// drops and corrodes over its five seconds, and where the huge ices are
// thrown from and land, per level.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "engine/base/RefContainers.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "sprite/bullet/IceCubeBullet.h"
#include "sprite/monster/MonsterDebuff.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "sprite/skill/AcidRain.h"
#include "sprite/skill/IceBombArrow.h"
#include "sprite/skill/ThrowHugeIces.h"
#include "sprite/wall/WallSprite.h"
#include "sprite/weapon/Bow.h"
#include "support/SkillFixture.h"
#include "utils/SystemRandom.h"

namespace skill_test {
namespace {

constexpr int ICE_BOMB = 131, ACID_RAIN = 132, HUGE_ICES = 133;

// The debuff of `type` the monster carries now, or nullptr.
MonsterDebuff* debuffOf(Monster* m, int type) {
    for (MonsterDebuff* d : m->getDebuffs()->getDebuffs())
        if (d->getMonsterDebuffType() == type) return d;
    return nullptr;
}

class IceSkillsTest : public SkillTest {
protected:
    // The battle's loading screen loads the animations of the skills the
    // player carries; these are made after it.
    void SetUp() override {
        SkillTest::SetUp();
        if (!scene) return;
        for (const FlashData* flash : flashes()) FlashManager::loadFlash(scene, *flash);
    }
    void TearDown() override {
        if (scene)
            for (const FlashData* flash : flashes()) FlashManager::releaseFlash(scene, *flash);
        SkillTest::TearDown();
    }
    static std::vector<const FlashData*> flashes() { return {&FlashsConst::ICEBOOM, &FlashsConst::ICE_CUBE}; }

    float laneTop() const { return windowHeight() / 2.f + 175.f; }
    float laneBottom() const { return windowHeight() / 2.f - 175.f; }

    // Steps `frames` frames and notes every node of type T that appears in
    // the shake container (kept alive, so that none is mistaken for another),
    // with the frame it first showed in, counting the first step as
    // `firstFrame`.
    template <class T, class Pick>
    void watch(int frames, Pick pick, std::vector<std::pair<int, T*>>& seen, eng::RefVector<T*>& keep,
               int firstFrame = 1) {
        for (int f = firstFrame; f < firstFrame + frames; ++f) {
            app.step();
            for (eng::Node* child : scene->getShakeContainer()->getChildren()) {
                T* node = pick(child);
                if (!node || keep.contains(node)) continue;
                keep.pushBack(node);
                seen.push_back({f, node});
            }
        }
    }
};

// ---------------------------------------------------------------- ice bomb

eng::Armature* isIceBoom(eng::Node* n) {
    auto* a = dynamic_cast<eng::Armature*>(n);
    return a && a->getArmatureData().name == "iceboom" ? a : nullptr;
}

struct BombCase {
    int level;
    PointF target;
    std::vector<int> blastsPerWave;  // after those outside the lane are dropped
    std::vector<int> belowLanePerWave;
};

void PrintTo(const BombCase& c, std::ostream* os) { *os << "level " << c.level; }

class IceBombWaves : public IceSkillsTest, public ::testing::WithParamInterface<BombCase> {};

// The waves come a quarter second apart after the arrow's flight, ring k at
// 130 k around the target; blasts behind the wall line or above the lane
// are dropped, those below it stay.
TEST_P(IceBombWaves, RingsLandAtTheirRadiusAQuarterSecondApart) {
    const BombCase& c = GetParam();
    Skill* skill = makeSkill(ICE_BOMB, c.level);
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(dynamic_cast<IceBombArrow*>(skill), nullptr);
    EXPECT_EQ(skill->getCastType(), Skill::CAST_CIRCLE);
    EXPECT_FLOAT_EQ(skill->getRange(), 200.f + 200.f * float(c.level));
    ASSERT_NE(scene->getBow(), nullptr);
    const PointF bow = scene->getBow()->getPosition();

    skill->cast(c.target);
    // The bow turns to the target; the arrow leaves it pointing there,
    // flat, and grows in over 0.1 s.
    auto* bomb = static_cast<IceBombArrow*>(skill);
    ASSERT_EQ(bomb->getArrowsInFlight().size(), 1u);
    eng::Sprite* arrow = bomb->getArrowsInFlight().at(0);
    EXPECT_EQ(static_cast<Bow*>(scene->getBow())->getAimPosition(), c.target);
    const PointF d = (c.target - bow).getNormalized();
    EXPECT_NEAR(arrow->getRotation(), -std::atan(d.y / d.x) * 57.29578f, 1e-3f);
    EXPECT_EQ(arrow->getPosition(), bow);
    EXPECT_EQ(arrow->getLocalZOrder(), IceBombArrow::ARROW_Z);
    EXPECT_FLOAT_EQ(arrow->getScaleY(), 0.f);
    EXPECT_EQ(arrow->getOpacity(), 0);
    app.step(6);
    EXPECT_FLOAT_EQ(arrow->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(arrow->getScaleY(), 2.f);
    EXPECT_EQ(arrow->getOpacity(), 255);
    std::vector<std::pair<int, eng::Armature*>> seen;
    eng::RefVector<eng::Armature*> keep;
    watch<eng::Armature>(144, isIceBoom, seen, keep, 7);
    ASSERT_FALSE(seen.empty());

    // The first blast comes when the arrow arrives: 0.1 s to grow, then
    // the flight at 2000 a second.
    const int first = seen.front().first;
    const float arrival = 0.1f + bow.distance(c.target) / IceBombArrow::ARROW_SPEED;
    EXPECT_NEAR(float(first) / 60.f, arrival, 2.5f / 60.f);

    std::map<int, std::vector<PointF>> byWave;
    for (const auto& [frame, blast] : seen) {
        const int k = int(std::lround(float(frame - first) / 15.f));
        EXPECT_NEAR(frame - first, 15 * k, 1) << "blast off the quarter-second beat";
        EXPECT_NEAR(blast->getPosition().distance(c.target), 130.f * float(k), 0.5f) << "wave " << k;
        EXPECT_GE(blast->getPosition().x, 166.f);
        EXPECT_LE(blast->getPosition().y, laneTop());
        EXPECT_FLOAT_EQ(blast->getScaleX(), 1.5f);
        EXPECT_EQ(blast->getAnchorPoint(), eng::Vec2(0.5f, 0.4f));
        byWave[k].push_back(blast->getPosition());
    }
    ASSERT_EQ(byWave.size(), c.blastsPerWave.size());
    for (size_t k = 0; k < c.blastsPerWave.size(); ++k) {
        EXPECT_EQ(byWave[int(k)].size(), size_t(c.blastsPerWave[k])) << "wave " << k;
        const long below = std::count_if(byWave[int(k)].begin(), byWave[int(k)].end(),
                                         [&](const PointF& p) { return p.y < laneBottom(); });
        EXPECT_EQ(below, c.belowLanePerWave[k]) << "wave " << k;
    }
    // The arrow is gone and the blasts remove themselves once played.
    EXPECT_TRUE(static_cast<IceBombArrow*>(skill)->getArrowsInFlight().empty());
    run(2.f);
    EXPECT_TRUE(effects("iceboom").empty());
}

// The window is 1024 x 614: the lane runs from y 132 to 482.
INSTANTIATE_TEST_SUITE_P(PerLevel, IceBombWaves,
                         ::testing::Values(BombCase{1, PointF(600.f, 307.f), {1, 5}, {0, 0}},
                                           BombCase{2, PointF(600.f, 307.f), {1, 5, 8}, {0, 0, 2}},
                                           BombCase{3, PointF(600.f, 307.f), {1, 5, 8, 11}, {0, 0, 2, 6}},
                                           // Next to the wall and high up: the outer rings lose
                                           // what falls behind the wall line or above the lane.
                                           BombCase{3, PointF(250.f, 420.f), {1, 2, 4, 5}, {0, 0, 0, 2}},
                                           BombCase{2, PointF(200.f, 300.f), {1, 3, 4}, {0, 0, 1}},
                                           // Low: what falls below the lane still bursts.
                                           BombCase{3, PointF(600.f, 180.f), {1, 5, 10, 13}, {0, 2, 4, 8}}));

// A level-1 bomb hits a monster with the centre blast when it stands within
// 150 of the target and once more for each blast of the 130 ring within
// 150 of it; every hit freezes it for the attribute's time.
TEST_F(IceSkillsTest, LevelOneBombHitsByCentreAndRingBlastsWithin150) {
    const PointF target(600.f, 307.f);
    struct Case {
        PointF offset;
        int hits;
    };
    const Case cases[] = {
        {{0.f, 0.f}, 6},    // the centre and the whole ring
        {{130.f, 0.f}, 2},  // the centre and the ring blast on it
        {{0.f, 140.f}, 3},  // the centre and the two ring blasts above
        {{200.f, 0.f}, 1},  // out of the centre's reach, one ring blast
        {{300.f, 0.f}, 0},  // out of reach
    };
    std::vector<Monster*> monsters;
    for (const Case& c : cases) {
        monsters.push_back(spawn(target + c.offset));
        ASSERT_NE(monsters.back(), nullptr);
    }
    Skill* skill = makeSkill(ICE_BOMB, 1, 400);
    ASSERT_NE(skill, nullptr);
    SkillAttribute* attribute = skill->getAttribute();
    ASSERT_TRUE(attribute->hasDebuff);
    EXPECT_EQ(attribute->debuffType, 3);
    EXPECT_FLOAT_EQ(attribute->duration, 2.f);  // evolution stage 1 + 1 s

    std::vector<int> hp;
    for (Monster* m : monsters) hp.push_back(m->getHp());
    skill->cast(target);
    run(1.5f);
    for (size_t i = 0; i < monsters.size(); ++i) {
        Monster* m = monsters[i];
        const int perHit = m->getDamageBySkill(attribute);
        ASSERT_GT(perHit, 0);
        EXPECT_EQ(hp[i] - m->getHp(), cases[i].hits * perHit)
            << "monster at offset " << cases[i].offset.x << ", " << cases[i].offset.y;
        MonsterDebuff* freeze = debuffOf(m, 3);
        if (cases[i].hits > 0) {
            ASSERT_NE(freeze, nullptr) << "monster " << i;
            EXPECT_GT(freeze->getTimeLeft(), 0.f);
            EXPECT_LE(freeze->getTimeLeft(), attribute->duration);
            EXPECT_GT(m->getPauseCount(), 0);
        } else {
            EXPECT_EQ(freeze, nullptr) << "monster " << i;
        }
    }
    // Each hit pushes back by 5 (scaled by the resistance): never to the left.
    EXPECT_GE(monsters[0]->getPositionX(), target.x);
    run(3.f);
    EXPECT_EQ(debuffOf(monsters[0], 3), nullptr);  // thawed after the freeze time
    EXPECT_EQ(monsters[0]->getPauseCount(), 0);
}

// Two bombs in the air at once each burst at their own target.
TEST_F(IceSkillsTest, OverlappingBombsKeepTheirOwnTargets) {
    Skill* skill = makeSkill(ICE_BOMB, 2);
    ASSERT_NE(skill, nullptr);
    skill->cast(PointF(400.f, 250.f));
    app.step(5);
    skill->cast(PointF(950.f, 320.f));
    std::vector<std::pair<int, eng::Armature*>> seen;
    eng::RefVector<eng::Armature*> keep;
    watch<eng::Armature>(120, isIceBoom, seen, keep);
    int near[2] = {0, 0};
    // A blast belongs to the bomb it lies on a ring of.
    const PointF targets[2] = {PointF(400.f, 250.f), PointF(950.f, 320.f)};
    for (const auto& [frame, blast] : seen) {
        for (int i = 0; i < 2; ++i) {
            const float d = blast->getPosition().distance(targets[i]);
            if (std::fabs(d - 130.f * std::round(d / 130.f)) < 0.5f) ++near[i];
        }
    }
    // Ring 2 keeps 7 of 10 at (400, 250) (two above the lane, one behind
    // the wall line) and 8 of 10 at (950, 320).
    EXPECT_EQ(near[0], 1 + 5 + 7);
    EXPECT_EQ(near[1], 1 + 5 + 8);
}

// ---------------------------------------------------------------- acid rain

class AcidRainTest : public IceSkillsTest {
protected:
    AcidRain* makeRain(int level, int value = 1000) {
        Skill* skill = makeSkill(ACID_RAIN, level, value);
        return dynamic_cast<AcidRain*>(skill);
    }
    int bgGrey() const { return scene->getBgSprite()->getColor().r; }
    int wallGrey() const { return scene->getWall()->getSprite()->getColor().r; }

    // A drop just launched: visible, tilted, still at the top edge.
    static bool justLaunched(const eng::Node* n, float h) {
        return n->isVisible() && n->getRotation() == -15.f && n->getPositionY() == h;
    }
};

// The field darkens to 60 % within 0.4 s, stays so, brightens back in the
// last 0.4 s and is white once the five seconds are over.
TEST_F(AcidRainTest, DarknessFollowsItsCurveOverFiveSeconds) {
    AcidRain* rain = makeRain(1);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->getCastType(), Skill::CAST_RECT);
    EXPECT_FLOAT_EQ(rain->getRange(), 500.f);
    EXPECT_FLOAT_EQ(rain->getWidth(), windowWidth() - 166.f);
    ASSERT_NE(scene->getBgSprite(), nullptr);
    ASSERT_NE(scene->getWall(), nullptr);
    rain->cast(PointF(600.f, 307.f));
    struct Point {
        int frame;
        int grey;
    };
    // grey = 255 x max(1 - t, 0.6), or in the last 0.4 s 255 x max(t - 4, 0.6).
    const Point curve[] = {{6, 229}, {12, 204}, {24, 153}, {150, 153}, {270, 153}, {282, 178}, {288, 204}, {294, 229}};
    int at = 0;
    for (const Point& p : curve) {
        app.step(p.frame - at);
        at = p.frame;
        EXPECT_NEAR(bgGrey(), p.grey, 1) << "frame " << p.frame;
        EXPECT_EQ(wallGrey(), bgGrey());
        EXPECT_EQ(scene->getBgSprite()->getColor().g, scene->getBgSprite()->getColor().b);
    }
    EXPECT_TRUE(rain->isRaining());
    app.step(310 - at);
    EXPECT_FALSE(rain->isRaining());
    EXPECT_EQ(bgGrey(), 255);
    EXPECT_EQ(wallGrey(), 255);
}

// 6, 9 or 12 new drops each frame by level, each landing again; after the
// five seconds none is launched and the last ones land.
TEST_F(AcidRainTest, DropsPerFrameByLevelAndAllLand) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        AcidRain* rain = makeRain(level);
        ASSERT_NE(rain, nullptr);
        EXPECT_EQ(rain->getLevel(), level);
        rain->cast(PointF(600.f, 307.f));
        app.step();
        EXPECT_EQ(rain->getDropsInFlight(), 3 * level + 3);
        // Made in this frame's update: none has moved yet.
        int visible = 0;
        for (eng::Node* child : rain->getRainBatch()->getChildren()) visible += child->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 3 * level + 3);
        run(5.f);
        EXPECT_FALSE(rain->isRaining());
        const int flying = rain->getDropsInFlight();
        run(0.1f);
        EXPECT_LE(rain->getDropsInFlight(), flying);
        run(1.5f);
        EXPECT_EQ(rain->getDropsInFlight(), 0);
        for (eng::Node* child : rain->getRainBatch()->getChildren()) EXPECT_FALSE(child->isVisible());
        for (eng::Node* child : rain->getShadowBatch()->getChildren()) EXPECT_FALSE(child->isVisible());
        // Every sprite the batches hold is back in its pool.
        EXPECT_EQ(rain->getRainBatch()->getChildren().size(),
                  rain->getDropPool().size() + rain->getSplashPool().size());
        EXPECT_EQ(rain->getShadowBatch()->getChildren().size(), rain->getShadowPool().size());
        EXPECT_GT(rain->getSplashPool().size(), 0u);
        EXPECT_GT(rain->getShadowPool().size(), 0u);
    }
}

// Every monster, wherever it stands, corrodes by the level while it rains
// and half a second after: its attack weakens by 10 % per level and it takes
// value / 10 every half second.
TEST_F(AcidRainTest, CorrodesEveryMonsterAnywhereByLevel) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const std::vector<PointF> places = {{200.f, 140.f}, {1000.f, 470.f}, {600.f, 307.f}};
        std::vector<Monster*> monsters;
        for (const PointF& p : places) monsters.push_back(spawn(p));
        AcidRain* rain = makeRain(level, 1000);
        ASSERT_NE(rain, nullptr);
        std::vector<int> hp;
        for (Monster* m : monsters) hp.push_back(m->getHp());
        rain->cast(PointF(600.f, 307.f));
        run(2.f);
        for (Monster* m : monsters) {
            MonsterDebuff* corrosion = debuffOf(m, level + 6);
            ASSERT_NE(corrosion, nullptr);
            EXPECT_NEAR(m->getDamageMgr()->getBase(), 1.f - 0.1f * float(level), 1e-6f);
            for (int other = 7; other <= 9; ++other) {
                if (other != level + 6) {
                    EXPECT_EQ(debuffOf(m, other), nullptr);
                }
            }
        }
        // Ticks of 1000 x 0.5 / 5 = 100 every half second: three or four by now.
        for (size_t i = 0; i < monsters.size(); ++i) {
            const int lost = hp[i] - monsters[i]->getHp();
            EXPECT_EQ(lost % 100, 0) << lost;
            EXPECT_GE(lost, 300);
            EXPECT_LE(lost, 400);
        }
        run(3.3f);  // 5.3 s: the rain is over, the last corrosion still runs
        EXPECT_FALSE(rain->isRaining());
        EXPECT_NE(debuffOf(monsters[0], level + 6), nullptr);
        run(0.4f);
        for (Monster* m : monsters) {
            EXPECT_EQ(debuffOf(m, level + 6), nullptr);
            EXPECT_FLOAT_EQ(m->getDamageMgr()->getBase(), 1.f);
            scene->getMonsterCtrl()->removeMonster(m);
        }
        app.step(2);
    }
}

// A cast while it rains starts the five seconds again.
TEST_F(AcidRainTest, RecastWhileRainingLengthensTheRain) {
    Monster* m = spawn(PointF(700.f, 300.f));
    AcidRain* rain = makeRain(2);
    ASSERT_TRUE(m && rain);
    rain->cast(PointF(600.f, 307.f));
    run(3.f);
    rain->cast(PointF(600.f, 307.f));
    EXPECT_FLOAT_EQ(rain->getElapsed(), 0.f);
    run(4.5f);  // 7.5 s after the first cast
    EXPECT_TRUE(rain->isRaining());
    EXPECT_NEAR(bgGrey(), 153, 1);
    EXPECT_NE(debuffOf(m, 8), nullptr);
    run(0.6f);  // 8.1 s
    EXPECT_FALSE(rain->isRaining());
    EXPECT_EQ(bgGrey(), 255);
    run(1.5f);
    EXPECT_EQ(rain->getDropsInFlight(), 0);
    EXPECT_EQ(debuffOf(m, 8), nullptr);
}

// The drops land where the battle's skill stream puts them, six a frame at
// level 1: a replay from the same seed lands them on the same points,
// whatever the cosmetic generator says about shadows and splashes.
TEST_F(AcidRainTest, DropsFallOnPointsDrawnFromTheSkillStream) {
    AcidRain* rain = makeRain(1);
    ASSERT_NE(rain, nullptr);
    const float w = windowWidth(), h = windowHeight();
    struct Drop {
        float startX, scale;
        bool operator<(const Drop& o) const { return std::tie(startX, scale) < std::tie(o.startX, o.scale); }
        bool operator==(const Drop& o) const { return startX == o.startX && scale == o.scale; }
    };
    struct Rain {
        std::vector<std::vector<Drop>> launched;  // per frame, sorted
        std::set<std::pair<float, float>> landed;
    };
    auto fall = [&](long cosmeticSeed) {
        RandomManager::seedBattleStreams(42, 42);
        SystemRandom::forScene(false).seed(cosmeticSeed);
        Rain out;
        rain->cast(PointF(600.f, 307.f));
        for (int f = 0; f < 400; ++f) {
            app.step();
            std::vector<Drop> now;
            for (eng::Node* child : rain->getRainBatch()->getChildren())
                if (justLaunched(child, h)) now.push_back({child->getPositionX(), child->getScaleX()});
            std::sort(now.begin(), now.end());
            if (!now.empty()) out.launched.push_back(now);
            // A landed drop waits hidden in its pool at its landing point.
            for (eng::Sprite* drop : rain->getDropPool())
                out.landed.insert({drop->getPositionX(), drop->getPositionY()});
        }
        EXPECT_FALSE(rain->isRaining());
        EXPECT_EQ(rain->getDropsInFlight(), 0);
        return out;
    };
    const Rain first = fall(1);
    // Five seconds of frames, six drops each.
    ASSERT_GE(first.launched.size(), 299u);
    ASSERT_LE(first.launched.size(), 301u);
    // Each drop draws its size, then x and y of its landing point; it starts
    // at the top edge, up the 15-degree slant from that point.
    Random stream(0);
    stream.setSeed(42);
    std::set<std::pair<float, float>> points;
    for (size_t f = 0; f < first.launched.size(); ++f) {
        std::vector<Drop> expected;
        for (int i = 0; i < 6; ++i) {
            const int r = stream.nextInt(10);
            const float x = float(stream.nextInt(int(w)));
            const float y = float(stream.nextInt(int(h)));
            points.insert({x, y});
            const float s = float(double(r + 5) * 0.8 / 5.0);
            expected.push_back({x - float(int((h - y) * 0.2679492f)), s * 0.5f});
        }
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(first.launched[f].size(), 6u) << "frame " << f;
        EXPECT_TRUE(first.launched[f] == expected) << "frame " << f;
    }
    ASSERT_GT(first.landed.size(), 100u);
    for (const auto& p : first.landed) EXPECT_TRUE(points.count(p)) << p.first << ", " << p.second;
    // From the same seed with another cosmetic draw: the same drops.
    const Rain second = fall(2);
    ASSERT_EQ(second.launched.size(), first.launched.size());
    for (size_t f = 0; f < first.launched.size(); ++f) EXPECT_TRUE(second.launched[f] == first.launched[f]) << f;
}

// The batches and their pools are made once: a second rain like the first
// reuses the sprites of the first instead of making more.
TEST_F(AcidRainTest, SecondRainReusesThePools) {
    AcidRain* rain = makeRain(3);
    ASSERT_NE(rain, nullptr);
    auto oneRain = [&] {
        RandomManager::seedBattleStreams(5, 5);
        SystemRandom::forScene(false).seed(5);
        rain->cast(PointF(600.f, 307.f));
        run(7.f);
        EXPECT_FALSE(rain->isRaining());
        EXPECT_EQ(rain->getDropsInFlight(), 0);
        return std::make_tuple(rain->getRainBatch()->getChildren().size(), rain->getShadowBatch()->getChildren().size(),
                               rain->getDropPool().size());
    };
    const auto first = oneRain();
    eng::SpriteBatchNode* batch = rain->getRainBatch();
    EXPECT_GT(std::get<0>(first), 0u);
    const auto second = oneRain();
    EXPECT_EQ(rain->getRainBatch(), batch);
    EXPECT_EQ(second, first);
    int batches = 0;
    for (eng::Node* child : scene->getShakeContainer()->getChildren())
        batches += dynamic_cast<eng::SpriteBatchNode*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(batches, 2);
}

// ---------------------------------------------------------------- huge ices

struct CubeCase {
    int level;
    PointF target;
    int castType;
    float range;
    // (seconds after the cast, landing point), sorted by time then x then y.
    std::vector<std::pair<float, PointF>> cubes;
};

std::vector<std::pair<float, PointF>> fieldCubes(float h) {
    std::vector<std::pair<float, PointF>> cubes;
    for (int i = 0; i < 6; ++i)
        for (float y : {h / 2.f - 200.f, h / 2.f, h / 2.f + 200.f})
            cubes.push_back({0.2f * float(i), PointF(300.f + 150.f * float(i), y)});
    return cubes;
}

void PrintTo(const CubeCase& c, std::ostream* os) { *os << "level " << c.level; }

class HugeIcesThrow : public IceSkillsTest, public ::testing::WithParamInterface<CubeCase> {};

TEST_P(HugeIcesThrow, CubesStartAtTheLeftEdgeAndLandOnTheirPoints) {
    const CubeCase& c = GetParam();
    Skill* skill = makeSkill(HUGE_ICES, c.level);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getCastType(), c.castType);
    EXPECT_FLOAT_EQ(skill->getRange(), c.range);
    const std::vector<std::pair<float, PointF>> expected = c.cubes.empty() ? fieldCubes(windowHeight()) : c.cubes;

    skill->cast(c.target);
    std::vector<std::pair<int, IceCubeBullet*>> seen;
    eng::RefVector<IceCubeBullet*> keep;
    // Those thrown at the cast are there before any frame.
    for (eng::Node* child : scene->getShakeContainer()->getChildren())
        if (auto* cube = dynamic_cast<IceCubeBullet*>(child)) {
            keep.pushBack(cube);
            seen.push_back({0, cube});
        }
    for (const auto& [frame, cube] : seen) EXPECT_EQ(cube->getPosition(), PointF(100.f, windowHeight() / 2.f));
    std::map<IceCubeBullet*, PointF> startSeen;
    // Each new one is noted in the frame it is thrown, before it has moved.
    for (int f = 1; f <= 240; ++f) {
        app.step();
        for (eng::Node* child : scene->getShakeContainer()->getChildren()) {
            auto* cube = dynamic_cast<IceCubeBullet*>(child);
            if (!cube || keep.contains(cube)) continue;
            keep.pushBack(cube);
            seen.push_back({f, cube});
            EXPECT_EQ(cube->getPosition(), PointF(100.f, windowHeight() / 2.f)) << "frame " << f;
            EXPECT_EQ(cube->getLocalZOrder(), 1024);
        }
    }
    ASSERT_EQ(seen.size(), expected.size());
    std::vector<std::pair<float, PointF>> got;
    for (const auto& [frame, cube] : seen) {
        EXPECT_TRUE(cube->hasLanded());
        got.push_back({float(frame) / 60.f, cube->getPosition()});
    }
    auto order = [](const std::pair<float, PointF>& a, const std::pair<float, PointF>& b) {
        return std::make_tuple(std::lround(a.first * 60.f), a.second.x, a.second.y) <
               std::make_tuple(std::lround(b.first * 60.f), b.second.x, b.second.y);
    };
    std::vector<std::pair<float, PointF>> want = expected;
    std::sort(got.begin(), got.end(), order);
    std::sort(want.begin(), want.end(), order);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1.5f / 60.f) << "cube " << i;
        EXPECT_NEAR(got[i].second.x, want[i].second.x, 0.01f) << "cube " << i;
        EXPECT_NEAR(got[i].second.y, want[i].second.y, 0.01f) << "cube " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PerLevel, HugeIcesThrow,
    ::testing::Values(CubeCase{1, PointF(640.f, 250.f), Skill::CAST_CIRCLE, 300.f, {{0.f, PointF(640.f, 250.f)}}},
                      CubeCase{2,
                               PointF(640.f, 250.f),
                               Skill::CAST_ROW,
                               250.f,
                               {{0.0f, PointF(300.f, 250.f)},
                                {0.1f, PointF(450.f, 250.f)},
                                {0.2f, PointF(600.f, 250.f)},
                                {0.3f, PointF(750.f, 250.f)},
                                {0.4f, PointF(900.f, 250.f)},
                                {0.5f, PointF(1050.f, 250.f)}}},
                      // The target does not matter: the whole field, three rows.
                      CubeCase{3, PointF(640.f, 250.f), Skill::CAST_RECT, 500.f, {}},
                      CubeCase{3, PointF(200.f, 140.f), Skill::CAST_RECT, 500.f, {}}));

// A cube's blast hits the monster under it and freezes it for the evolution
// stage + 2 s.
TEST_F(IceSkillsTest, HugeIceHitsAndFreezesWhereItLands) {
    Monster* under = spawn(PointF(640.f, 280.f));
    Monster* away = spawn(PointF(1000.f, 450.f));
    ASSERT_TRUE(under && away);
    Skill* skill = makeSkill(HUGE_ICES, 1, 300);
    ASSERT_NE(skill, nullptr);
    SkillAttribute* attribute = skill->getAttribute();
    EXPECT_EQ(attribute->debuffType, 3);
    EXPECT_FLOAT_EQ(attribute->duration, 3.f);
    const int hp[2] = {under->getHp(), away->getHp()};
    skill->cast(PointF(640.f, 280.f));
    run(1.5f);
    EXPECT_EQ(hp[0] - under->getHp(), under->getDamageBySkill(attribute));
    EXPECT_EQ(away->getHp(), hp[1]);
    ASSERT_NE(debuffOf(under, 3), nullptr);
    EXPECT_EQ(debuffOf(away, 3), nullptr);
}

// ---------------------------------------------------------------- pause

// A paused battle holds every timed part where it is: the bomb's waves, the
// rain's clock and drops, the cubes still to be thrown.
TEST_F(IceSkillsTest, PausedBattleHoldsEveryTimedPart) {
    Skill* bomb = makeSkill(ICE_BOMB, 3);
    auto* rain = dynamic_cast<AcidRain*>(makeSkill(ACID_RAIN, 1));
    Skill* ices = makeSkill(HUGE_ICES, 2);
    ASSERT_TRUE(bomb && rain && ices);
    std::vector<std::pair<int, eng::Armature*>> blasts;
    eng::RefVector<eng::Armature*> keepBlasts;
    std::vector<std::pair<int, IceCubeBullet*>> cubes;
    eng::RefVector<IceCubeBullet*> keepCubes;
    auto isCube = [](eng::Node* n) { return dynamic_cast<IceCubeBullet*>(n); };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            watch<eng::Armature>(1, isIceBoom, blasts, keepBlasts);
            for (eng::Node* child : scene->getShakeContainer()->getChildren())
                if (IceCubeBullet* cube = isCube(child); cube && !keepCubes.contains(cube)) {
                    keepCubes.pushBack(cube);
                    cubes.push_back({0, cube});
                }
        }
    };
    bomb->cast(PointF(600.f, 307.f));
    rain->cast(PointF(600.f, 307.f));
    frames(20);
    ices->cast(PointF(640.f, 250.f));
    frames(10);  // the first waves, two cubes thrown
    scene->pauseGame(false, true);
    const size_t blastsAtPause = blasts.size(), cubesAtPause = cubes.size();
    const float elapsed = rain->getElapsed();
    const int flying = rain->getDropsInFlight();
    EXPECT_GT(blastsAtPause, 0u);
    EXPECT_LT(blastsAtPause, 25u);
    EXPECT_EQ(cubesAtPause, 2u);
    frames(90);
    EXPECT_EQ(blasts.size(), blastsAtPause);
    EXPECT_EQ(cubes.size(), cubesAtPause);
    EXPECT_FLOAT_EQ(rain->getElapsed(), elapsed);
    EXPECT_EQ(rain->getDropsInFlight(), flying);
    scene->resumeGame();
    frames(90);
    EXPECT_EQ(blasts.size(), 1u + 5u + 8u + 11u);
    EXPECT_EQ(cubes.size(), 6u);
    EXPECT_GT(rain->getElapsed(), elapsed + 1.f);
}

// ---------------------------------------------------------------- levels

// A recorded opponent may carry any evolution stage: each kind reads it as
// 1..3, with that level's aiming shape.
TEST_F(IceSkillsTest, LevelsOutsideOneToThreeAreClamped) {
    struct Case {
        int id, level, expectedLevel, castType;
    };
    const Case cases[] = {
        {ICE_BOMB, 0, 1, Skill::CAST_CIRCLE},  {ICE_BOMB, 9, 3, Skill::CAST_CIRCLE},
        {ACID_RAIN, -2, 1, Skill::CAST_RECT},  {ACID_RAIN, 4, 3, Skill::CAST_RECT},
        {HUGE_ICES, 0, 1, Skill::CAST_CIRCLE}, {HUGE_ICES, 2, 2, Skill::CAST_ROW},
        {HUGE_ICES, 7, 3, Skill::CAST_RECT},
    };
    for (const Case& c : cases) {
        Skill* skill = makeSkill(c.id, c.level);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->getLevel(), c.expectedLevel) << c.id << " at " << c.level;
        EXPECT_EQ(skill->getCastType(), c.castType) << c.id << " at " << c.level;
    }
    Skill* rain = makeSkill(ACID_RAIN, 40);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(static_cast<AcidRain*>(rain)->dropsPerFrame(), 12);
    EXPECT_EQ(static_cast<AcidRain*>(rain)->corrosionType(), 9);
}

}  // namespace
}  // namespace skill_test
