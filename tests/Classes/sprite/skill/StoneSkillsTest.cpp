// The stone skills on the shipped stage-2 field: what lands where and when,
// per skill and level, and what it does to the monsters and the wall.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/Screen.h"
#include "sprite/bullet/BulletFactory.h"
#include "sprite/bullet/MonsterBullet.h"
#include "sprite/monster/MonsterDebuff.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "sprite/skill/StoneFall.h"
#include "sprite/skill/StonePicks.h"
#include "sprite/skill/StoneWall.h"
#include "sprite/skill/StoneWallSkill.h"
#include "sprite/wall/Vigilor.h"
#include "support/SkillFixture.h"

namespace skill_test {
namespace {

// Casts the skills with ids 121, 122 and 123 into a running battle and compares what appears on
// the field with positions and times worked out from small per-level tables. The shared fixture
// loads the pictures the skills show and finds them again by effect name, so a spike or boulder is
// observed through its picture. The parameterized suites run one table row per level, while the
// plain tests cover edges such as lane borders, overlapping casts and levels out of range. Battle
// time moves on when a test steps it, so the waits within one test add up and must be read as a
// running total.
constexpr float FRAME = 1.f / 60.f;

// The stone sets, loaded as the battle's cache loads them for equipped
// stone skills (the fixture equips its skills after the battle started).
class StoneSkillsTest : public SkillTest {
protected:
    // The base set-up comes first because the sets are loaded into its scene. A fatal assertion in
    // it leaves just that function, so the check is needed to keep the loading from running on a
    // scene that was never made.
    void SetUp() override {
        SkillTest::SetUp();
        if (HasFatalFailure()) return;
        for (const FlashData* f : FLASHES) FlashManager::loadFlash(scene, *f);
    }
    // GoogleTest calls this even after a failed set-up, hence the null check on scene. The sets
    // are released before the base tear-down because the release still needs the scene.
    void TearDown() override {
        if (scene)
            for (const FlashData* f : FLASHES) FlashManager::releaseFlash(scene, *f);
        SkillTest::TearDown();
    }

    // The lane is 350 high around the middle of the window, the same 350 from which the boulders'
    // heights are drawn.
    float laneTop() const { return windowHeight() / 2.f + 175.f; }
    float laneBottom() const { return windowHeight() / 2.f - 175.f; }

    // Effects of `name`, their positions.
    std::vector<PointF> positions(const std::string& name) const {
        // The order is whatever effects() gives, so a test that needs one sorts the result itself.
        std::vector<PointF> found;
        for (eng::Armature* a : effects(name)) found.push_back(a->getPosition());
        return found;
    }
    // Each distinct position an effect of `name` took while standing still,
    // with the battle time (from now) at which it was first seen, frame by
    // frame for `seconds`.
    std::vector<std::pair<PointF, float>> firstSeen(const std::string& name, float seconds) {
        // Entries are appended in order of appearance, which lets the boulder test compare them by
        // index. Positions closer than 0.01 count as one, so a second effect on the same spot adds
        // nothing, while a moving effect would add an entry in each frame.
        std::vector<std::pair<PointF, float>> seen;
        auto known = [&](PointF p) {
            return std::any_of(seen.begin(), seen.end(),
                               [&](const auto& s) { return s.first.distance(p) < 0.01f; });
        };
        // Looks before it steps, so an effect the cast itself makes gets time 0. Both ends are
        // included: 1.6 s takes 97 looks and leaves the battle 97 frames further on.
        for (int f = 0; f <= int(seconds * 60.f); ++f) {
            for (PointF p : positions(name))
                if (!known(p)) seen.emplace_back(p, float(f) * FRAME);
            app.step();
        }
        return seen;
    }
    // Returns the first debuff of that type, or null when the monster has none; the tests use type
    // 5, the stun.
    static const MonsterDebuff* debuffOf(Monster* m, int type) {
        for (MonsterDebuff* d : m->getDebuffs()->getDebuffs())
            if (d->getMonsterDebuffType() == type) return d;
        return nullptr;
    }
    // A monster placed so that its weak part starts at x = left.
    Monster* spawnWithWeakPartAt(float left, float y) {
        // Measures at x = 400 and then shifts by the difference, because the weak part's offset
        // differs from the monster's position. If it starts at 370 there and left is 200, the
        // monster goes to 400 + 200 - 370 = 230.
        Monster* m = spawn(PointF(400.f, y));
        if (m) m->setPositionX(400.f + left - m->getWeakPart().getMinX());
        return m;
    }
    // Lets a placed monster walk to the wall and fight it as in a wave.
    static void release(Monster* m) {
        // A placed monster stands still, so its frame update has to be scheduled again before the
        // walk can progress.
        m->scheduleUpdate();
        m->move();
    }
    Vigilor* wall() const { return scene->getVigilor(); }

    // Set-up and tear-down both walk this list, so a set added here is loaded and released in
    // step.
    static constexpr const FlashData* FLASHES[] = {&FlashsConst::STONEWALL, &FlashsConst::STONEPICKS,
                                                   &FlashsConst::STONEFALL, &FlashsConst::STUN};
};

// ---------------------------------------------------------------- stone wall

struct WallCase {
    // One row per level; lifetime is in seconds from the cast.
    int level;
    float range;
    int pieces;
    float lifetime;
};
// The range is 30 * pieces + 30, for example 30 * 5 + 30 = 180, so the pieces' positions do not
// reach the column's ends.
constexpr WallCase WALL_CASES[] = {{1, 180.f, 5, 3.f}, {2, 330.f, 10, 4.f}, {3, 480.f, 15, 5.f}};

// GoogleTest finds this by argument type and prints the level in place of the raw bytes of the
// struct.
void PrintTo(const WallCase& c, std::ostream* os) { *os << "level " << c.level; }

// WithParamInterface is used because the fixture already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class StoneWallLevels : public StoneSkillsTest, public ::testing::WithParamInterface<WallCase> {};

// Follows one column through its whole life: healing and size at the cast, then the pieces one by
// one, then the removal.
TEST_P(StoneWallLevels, PiecesRiseTopFirstTheColumnBlocksForItsLifetimeAndTheWallIsHealed) {
    const WallCase c = GetParam();
    // The 500 is the skill's value, which this skill gives to the wall as hit points.
    auto* skill = dynamic_cast<StoneWallSkill*>(makeSkill(121, c.level, 500));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getCastType(), Skill::CAST_WALL);
    EXPECT_FLOAT_EQ(skill->getRange(), c.range);
    EXPECT_FLOAT_EQ(skill->getLifetime(), c.lifetime);
    // Halved so that there is room for the healing to show; the expectation below still allows for
    // the cap at full hit points.
    wall()->setHp(wall()->getFullHp() / 2);
    const int hp = wall()->getHp();

    const PointF target(500.f, windowHeight() / 2.f);
    skill->cast(target);
    EXPECT_EQ(wall()->getHp(), std::min(hp + 500, wall()->getFullHp()));
    StoneWall* column = skill->getCurrentWall();
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(wall()->getVigilorObjects().size(), 1u);
    EXPECT_EQ(wall()->getVigilorObjects().at(0), column);
    // The cast aims at x = 500, yet the column stands at 206: just the height of the target
    // counts.
    EXPECT_EQ(column->getPosition(), eng::Vec2(206.f, target.y));
    EXPECT_EQ(column->getContentSize(), eng::Size(40.f, c.range));

    // One piece every 0.1 s from the top down, 30 apart, at x = 206, from
    // 15 above the column's bottom.
    const float top = target.y - c.range / 2.f + 15.f + 30.f * float(c.pieces - 1);
    // Shifts the looks to the middle between two rises, at 0.15 s, 0.25 s and so on, so that frame
    // rounding cannot change the count.
    run(0.05f);
    EXPECT_TRUE(effects("stonewall").empty());
    for (int k = 1; k <= c.pieces; ++k) {
        run(0.1f);
        std::vector<PointF> at = positions("stonewall");
        ASSERT_EQ(at.size(), size_t(k)) << "after " << k << " rises";
        // Sorted from the top down, so that index i is the i-th piece to rise; the earlier pieces
        // are checked again on each pass.
        std::sort(at.begin(), at.end(), [](PointF a, PointF b) { return a.y > b.y; });
        for (int i = 0; i < k; ++i) EXPECT_EQ(at[i], PointF(206.f, top - 30.f * float(i))) << i;
    }
    EXPECT_EQ(column->getSpriteItems().size(), size_t(c.pieces));
    // Half a second more shows that no further piece follows the last one.
    run(0.5f);
    EXPECT_EQ(effects("stonewall").size(), size_t(c.pieces));

    // Gone with its pictures when the lifetime ends, counted from the cast.
    const float elapsed = 0.05f + 0.1f * float(c.pieces) + 0.5f;
    // Stops 0.05 s before the end, and the next run goes 0.05 s past it. At level 1, 1.05 s have
    // gone by, so this runs 1.9 s to 2.95 s and the next ends at 3.05 s.
    run(c.lifetime - elapsed - 0.05f);
    EXPECT_EQ(wall()->getVigilorObjects().size(), 1u);
    run(0.1f);
    EXPECT_TRUE(wall()->getVigilorObjects().empty());
    EXPECT_TRUE(effects("stonewall").empty());
    EXPECT_EQ(column->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoneWallLevels, ::testing::ValuesIn(WALL_CASES),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Two columns of one skill overlap in time; each must keep its own pieces and its own end.
TEST_F(StoneSkillsTest, ANewCastReplacesTheCurrentPieceAndTheOlderOneStillGoesOnItsOwn) {
    auto* skill = dynamic_cast<StoneWallSkill*>(makeSkill(121, 1));  // 3 s, 5 pieces
    ASSERT_NE(skill, nullptr);
    const float y = windowHeight() / 2.f;
    skill->cast(PointF(206.f, y - 100.f));
    StoneWall* first = skill->getCurrentWall();
    run(0.25f);  // two of its pieces have risen
    skill->cast(PointF(206.f, y + 100.f));
    StoneWall* second = skill->getCurrentWall();
    ASSERT_NE(first, second);
    EXPECT_EQ(wall()->getVigilorObjects().size(), 2u);
    run(1.f);
    // Each column keeps the pieces of its own cast.
    EXPECT_EQ(first->getSpriteItems().size(), 5u);
    EXPECT_EQ(second->getSpriteItems().size(), 5u);
    // The bound y - 10 lies between the columns: the first one's top piece is at y - 100 + 45 = y
    // - 55, the second one's lowest at y + 100 - 75 = y + 25.
    for (eng::Node* piece : first->getSpriteItems()) EXPECT_LT(piece->getPositionY(), y - 100.f + 90.f);
    // The second column is 2.85 s old by now and so still stands; the 0.3 s run below takes it to
    // 3.15 s, past its 3 s.
    run(1.85f);  // 3.1 s after the first cast
    ASSERT_EQ(wall()->getVigilorObjects().size(), 1u);
    EXPECT_EQ(wall()->getVigilorObjects().at(0), second);
    EXPECT_EQ(effects("stonewall").size(), 5u);
    run(0.3f);
    EXPECT_TRUE(wall()->getVigilorObjects().empty());
    EXPECT_TRUE(effects("stonewall").empty());
}

TEST_F(StoneSkillsTest, ALevelOutsideOneToThreeIsReadAsTheNearestStage) {
    // A recorded opponent can carry any number.
    struct Case {
        int id, level;
        float range, width;
    };
    // Levels below 1 take the numbers of stage 1 and those above 3 the numbers of stage 3. Of
    // these rows just the last has a width, the strip from x = 166 to the window's right edge.
    const Case cases[] = {{121, 0, 180.f, 0.f}, {121, 9, 480.f, 0.f}, {122, -2, 300.f, 0.f},
                          {122, 4, 600.f, 0.f}, {123, 0, 300.f, 0.f},  {123, 5, 500.f, windowWidth() - 166.f}};
    for (const Case& c : cases) {
        Skill* skill = makeSkill(c.id, 1);
        ASSERT_NE(skill, nullptr);
        // Set after the skill is made at stage 1, so range and width have to follow setLevel and
        // not just the creation.
        skill->setLevel(c.level);
        EXPECT_EQ(skill->getLevel(), std::clamp(c.level, 1, 3)) << c.id << " " << c.level;
        EXPECT_FLOAT_EQ(skill->getRange(), c.range) << c.id << " " << c.level;
        EXPECT_FLOAT_EQ(skill->getWidth(), c.width) << c.id << " " << c.level;
    }
}

TEST_F(StoneSkillsTest, AStoneWallCastAtTheTopOfTheLaneStillBuildsEveryPiece) {
    Skill* skill = makeSkill(121, 3);
    ASSERT_NE(skill, nullptr);
    skill->cast(PointF(206.f, laneTop()));
    run(1.6f);
    const std::vector<PointF> at = positions("stonewall");
    EXPECT_EQ(at.size(), 15u);
    EXPECT_EQ(std::count_if(at.begin(), at.end(), [&](PointF p) { return p.y > laneTop(); }), 7);
}

TEST_F(StoneSkillsTest, APieceRisingPushesBackTheMonstersStandingInIt) {
    Skill* skill = makeSkill(121, 1);
    ASSERT_NE(skill, nullptr);
    const float y = windowHeight() / 2.f;  // pieces at y - 75, -45, -15, +15, +45
    struct Case {
        // dy is the monster's height from the column's centre, left the x where its weak part
        // starts, and pushed the expected shift before screen scaling.
        float dy, left, pushed;
    };
    // The push line is x = 226, the column's 206 plus half its width of 40. A monster is moved
    // just up to it: 226 - 200 = 26 and 226 - 150 = 76.
    const Case cases[] = {
        {25.f, 200.f, 26.f},   // 10 above the piece at +15, reaching x = 200
        {-40.f, 150.f, 76.f},  // between two pieces: the nearer one pushes
        {25.f, 226.f, 0.f},    // not reaching the push line
        {70.f, 200.f, 0.f},    // above the column's top piece (+45)
    };
    std::vector<std::pair<Monster*, float>> placed;
    for (const Case& c : cases) {
        Monster* m = spawnWithWeakPartAt(c.left, y + c.dy);
        ASSERT_NE(m, nullptr);
        // The starting x is kept because it depends on the weak part of the monster and is not
        // known beforehand.
        placed.emplace_back(m, m->getPositionX());
    }
    skill->cast(PointF(206.f, y));
    run(2.f);
    const float scale = Screen::getCurrentScreen()->getFitScreenScaleX();
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_NEAR(placed[i].first->getPositionX() - placed[i].second, cases[i].pushed * scale, 0.01f) << i;
}

TEST_F(StoneSkillsTest, WalkingMonstersStopAtThePieceAndWalkOnAfterItsLifetime) {
    Skill* skill = makeSkill(121, 1);  // 3 s
    ASSERT_NE(skill, nullptr);
    const float y = windowHeight() / 2.f;
    Monster* m = spawn(PointF(330.f, y));
    ASSERT_NE(m, nullptr);
    const float range = float(m->getRange());
    release(m);
    run(0.2f);
    skill->cast(PointF(206.f, y));
    // Read after the cast, since the cast itself heals the wall.
    const int hp = wall()->getHp();
    // The monster should halt its own attack range short of the column's front at 226. The wait
    // ends within 20 of that point, and the run after it lets the monster settle.
    ASSERT_TRUE(stepUntil([&] { return m->getPositionX() < 226.f + range + 20.f; }, 2.f));
    run(0.6f);
    const float held = m->getPositionX();
    EXPECT_GE(held, 226.f + range - 1.f);
    run(0.6f);  // the blows of this time land on the stone, which takes none
    EXPECT_FLOAT_EQ(m->getPositionX(), held);
    EXPECT_EQ(wall()->getHp(), hp);
    ASSERT_FALSE(wall()->getVigilorObjects().empty());
    ASSERT_TRUE(stepUntil([&] { return wall()->getVigilorObjects().empty(); }, 2.f));
    // Free again: on to the wall, whose hit points its blows now take.
    EXPECT_TRUE(stepUntil([&] { return m->getPositionX() < 166.f + range + 20.f; }, 3.f));
    // Waiting for lost hit points shows that the monster is fighting the wall again and has not
    // merely walked up to it.
    EXPECT_TRUE(stepUntil([&] { return wall()->getHp() < hp; }, 5.f));
}

TEST_F(StoneSkillsTest, MonsterProjectilesBurstOnThePieceAndPassBesideIt) {
    Skill* skill = makeSkill(121, 1);
    ASSERT_NE(skill, nullptr);
    const float y = windowHeight() / 2.f;
    Monster* shooter = spawn(PointF(900.f, y));
    ASSERT_NE(shooter, nullptr);
    eng::Node* layer = shooter->getParent();
    skill->cast(PointF(206.f, y));  // spans y - 90 .. y + 90 for 3 s
    run(0.1f);
    // The extra reference keeps the bullet readable after the layer has dropped it, so each caller
    // must release it. A null bullet is returned without one.
    auto shoot = [&](float laneY) {
        MonsterBullet* bullet =
            BulletFactory::getInstance()->createMonsterBullet(204, PointF(400.f, laneY), 50, laneY, false);
        if (bullet) {
            bullet->retain();
            layer->addChild(bullet);
        }
        return bullet;
    };
    int hp = wall()->getHp();
    // 80 is inside the column's half height of 90 although the top piece stands at y + 45, so the
    // column's size does the blocking, not the pictures.
    MonsterBullet* blocked = shoot(y + 80.f);
    ASSERT_NE(blocked, nullptr);
    // EXPECT and not ASSERT, so that the release below is reached even when the bullet flies on
    // too long.
    EXPECT_TRUE(stepUntil([&] { return !blocked->isFlying(); }, 2.5f));
    EXPECT_EQ(wall()->getHp(), hp);
    blocked->release();

    MonsterBullet* beside = shoot(y + 100.f);
    ASSERT_NE(beside, nullptr);
    EXPECT_TRUE(stepUntil([&] { return !beside->isFlying(); }, 2.5f));
    EXPECT_LT(wall()->getHp(), hp);
    beside->release();

    // Once the piece has gone, its lane is open again.
    ASSERT_TRUE(stepUntil([&] { return wall()->getVigilorObjects().empty(); }, 3.f));
    // Read again because the bullet that passed beside the column has already hurt the wall.
    hp = wall()->getHp();
    MonsterBullet* after = shoot(y + 80.f);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(stepUntil([&] { return !after->isFlying(); }, 2.5f));
    EXPECT_LT(wall()->getHp(), hp);
    after->release();
}

// -------------------------------------------------------------- stone spikes

struct PicksCase {
    int level;
    float range;
    // The number of rings: 1, 2 or 3 rings make 1, 6 or 16 spikes.
    int waves;
};
constexpr PicksCase PICKS_CASES[] = {{1, 300.f, 1}, {2, 450.f, 2}, {3, 600.f, 3}};

void PrintTo(const PicksCase& c, std::ostream* os) { *os << "level " << c.level; }

class StonePicksLevels : public StoneSkillsTest, public ::testing::WithParamInterface<PicksCase> {};

TEST_P(StonePicksLevels, RingsOfSpikesBurstOneAfterAnotherAndStunWhatTheyHit) {
    const PicksCase c = GetParam();
    auto* skill = dynamic_cast<StonePicks*>(makeSkill(122, c.level));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getCastType(), Skill::CAST_CIRCLE);
    EXPECT_FLOAT_EQ(skill->getRange(), c.range);
    // Low enough in the lane and far enough from the wall for every spike.
    const PointF target(600.f, windowHeight() / 2.f - 100.f);
    // At 140 from the centre it is within the 150 reach of the first spike, so it is hit at level
    // 1 too.
    Monster* near = spawn(target + PointF(140.f, 0.f));
    ASSERT_NE(near, nullptr);
    const int hp = near->getHp();
    const float x = near->getPositionX();

    skill->cast(target);
    // Long enough for the last spike of level 3, due at 0.25 * 2 + 0.1 * 9 = 1.4 s.
    const auto seen = firstSeen("stonepicks", 1.6f);
    // Ring k: 1 at the centre, then 5 k spikes 130 k out, one every 0.1 s
    // from the angle 2 pi / n on, a ring every 0.25 s.
    std::vector<std::pair<PointF, float>> expected;
    for (int k = 0; k < c.waves; ++k) {
        const int n = k == 0 ? 1 : 5 * k;
        for (int j = 0; j < n; ++j) {
            // Ring 1 has n = 5, so its spikes stand at 72, 144, 216, 288 and 360 degrees. For the
            // centre spike the angle does not matter, since its radius is 0.
            const double a = 2.0 * M_PI * (j + 1) / n;
            expected.emplace_back(target + PointF(float(std::cos(a)), float(std::sin(a))) * (130.f * k),
                                  0.25f * k + 0.1f * j);
        }
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (const auto& [p, t] : expected) {
        // Searched by place and not by index, because the rings overlap in time: ring 1 runs until
        // 0.65 s while ring 2 starts at 0.5 s. The copy in the capture is needed because C++17
        // lambdas cannot capture a structured binding.
        const auto it = std::find_if(seen.begin(), seen.end(),
                                     [at = p](const auto& s) { return s.first.distance(at) < 0.1f; });
        ASSERT_NE(it, seen.end()) << p.x << "," << p.y;
        EXPECT_NEAR(it->second, t, 1.5f * FRAME) << p.x << "," << p.y;
    }
    for (eng::Armature* a : effects("stonepicks")) EXPECT_FLOAT_EQ(a->getScale(), 1.2f);

    EXPECT_LT(near->getHp(), hp);
    EXPECT_GT(near->getPositionX(), x);  // knocked back on every hit
    const MonsterDebuff* stun = debuffOf(near, 5);
    ASSERT_NE(stun, nullptr);
    // The full stun is level + 1 seconds, cut by the resistance in thousandths: level 2 against
    // 200 gives 3 * 0.8 = 2.4 s. It is an upper bound because part of it has already run off.
    EXPECT_LE(stun->getTimeLeft(), float(c.level + 1) * (1000.f - near->getStunRes()) / 1000.f);
    EXPECT_GT(stun->getTimeLeft(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Levels, StonePicksLevels, ::testing::ValuesIn(PICKS_CASES),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 1 has a single spike, so the shift is that of exactly one hit. The monster in reach stands
// straight above the spike and is still pushed along x, away from the wall.
TEST_F(StoneSkillsTest, ASpikeHitsWithin150AndKnocksBackBy20) {
    Skill* skill = makeSkill(122, 1);
    ASSERT_NE(skill, nullptr);
    const PointF target(600.f, windowHeight() / 2.f);
    Monster* in = spawn(target + PointF(0.f, 149.f));
    Monster* out = spawn(target + PointF(151.f, 0.f));
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    const int inHp = in->getHp(), outHp = out->getHp();
    skill->cast(target);
    run(1.f);
    EXPECT_LT(in->getHp(), inHp);
    EXPECT_NEAR(in->getPositionX() - target.x,
                20.f * (1000.f - in->getRepelRes()) / 1000.f * Screen::getCurrentScreen()->getFitScreenScaleX(), 0.01f);
    EXPECT_NE(debuffOf(in, 5), nullptr);
    EXPECT_EQ(out->getHp(), outHp);
    EXPECT_EQ(out->getPosition(), target + PointF(151.f, 0.f));
    EXPECT_EQ(debuffOf(out, 5), nullptr);
}

TEST_F(StoneSkillsTest, SpikesOnTheWallSideOfTheLineOrAboveTheLaneAreSkipped) {
    Skill* skill = makeSkill(122, 3);
    ASSERT_NE(skill, nullptr);
    // Ring 2 reaches x = 40 and 247 above the lane's middle: of its ten
    // spikes three are behind the wall line and two above the lane; those
    // below the lane still burst.
    const PointF target(300.f, windowHeight() / 2.f);
    skill->cast(target);
    const auto seen = firstSeen("stonepicks", 1.6f);
    // The centre, all 5 of ring 1 and 10 - 3 - 2 = 5 of ring 2. Ring 1 loses none: its leftmost
    // spikes are at about x = 195 and its highest about 124 above the middle.
    EXPECT_EQ(seen.size(), 11u);
    for (const auto& s : seen) {
        EXPECT_GE(s.first.x, 166.f);
        EXPECT_LE(s.first.y, laneTop());
    }
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first.y < laneBottom(); }), 2);
}

// ---------------------------------------------------------------- stone fall

struct FallCase {
    int level;
    int castType;
    float range;
    float width;  // < 0: the window width - 166
    int boulders;
    // Seconds between two boulders; 0 for the single one of level 1.
    float interval;
};
constexpr FallCase FALL_CASES[] = {{1, Skill::CAST_CIRCLE, 300.f, 0.f, 1, 0.f},
                                   {2, Skill::CAST_RECT, 500.f, 300.f, 8, 0.13f},
                                   {3, Skill::CAST_RECT, 500.f, -1.f, 32, 0.06f}};

void PrintTo(const FallCase& c, std::ostream* os) { *os << "level " << c.level; }

class StoneFallLevels : public StoneSkillsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(StoneFallLevels, BouldersLandOnPointsOfTheSkillStreamOneAfterAnother) {
    const FallCase c = GetParam();
    auto* skill = dynamic_cast<StoneFall*>(makeSkill(123, c.level));
    ASSERT_NE(skill, nullptr);
    const float width = c.width < 0.f ? windowWidth() - 166.f : c.width;
    EXPECT_EQ(skill->getCastType(), c.castType);
    EXPECT_FLOAT_EQ(skill->getRange(), c.range);
    EXPECT_FLOAT_EQ(skill->getWidth(), width);

    // At level 3 the target is the middle of the strip, which then runs from 166 to the window's
    // right edge.
    const PointF target(c.level == 3 ? 166.f + width / 2.f : 600.f, windowHeight() / 2.f);
    // The landing points as the skill stream of the seed gives them.
    RandomManager::seedBattleStreams(11, 11);
    std::vector<PointF> expected;
    if (c.level == 1) {
        expected.push_back(target);
    } else {
        // The draws must match the skill's own order, x before y for each boulder; another order
        // would shift all later points.
        for (int i = 0; i < c.boulders; ++i) {
            const float x = target.x - width / 2.f + float(RandomManager::getSkillNextInt(int(width), false));
            const float y = laneBottom() + float(RandomManager::getSkillNextInt(350, false));
            expected.emplace_back(std::max(x, 216.f), y);
        }
    }
    // Seeding again rewinds the stream, so the cast draws the same numbers that were just used for
    // the expectation.
    RandomManager::seedBattleStreams(11, 11);
    skill->cast(target);
    // Each boulder starts 800 above its point, turned -90 degrees.
    ASSERT_FALSE(effects("stonefall_stone").empty());
    EXPECT_FLOAT_EQ(effects("stonefall_stone").front()->getRotation(), -90.f);

    // The last boulder lands at 0.5 + interval * (boulders - 1), at level 3 at 0.5 + 0.06 * 31 =
    // 2.36 s, within the 2.52 s watched.
    const auto booms = firstSeen("stonefall_boom", 0.6f + c.interval * float(c.boulders));
    // Needs the seeded points to differ from one another, since firstSeen merges equal ones.
    ASSERT_EQ(booms.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LT(booms[i].first.distance(expected[i]), 0.01f) << i;
        EXPECT_NEAR(booms[i].second, 0.5f + c.interval * float(i), 1.5f * FRAME) << i;
        EXPECT_GE(booms[i].first.x, std::max(target.x - width / 2.f, 216.f)) << i;
        EXPECT_LE(booms[i].first.x, target.x + width / 2.f) << i;
        EXPECT_GE(booms[i].first.y, laneBottom()) << i;
        EXPECT_LE(booms[i].first.y, laneTop()) << i;
    }
}

TEST_P(StoneFallLevels, ABoulderHitsWithin150WithoutKnockBackAndStuns) {
    const FallCase c = GetParam();
    Skill* skill = makeSkill(123, c.level);
    ASSERT_NE(skill, nullptr);
    // A strip 1 wide: every boulder of the higher levels lands on x = 599.5,
    // somewhere in the lane.
    skill->setWidth(1.f);
    const PointF target(600.f, windowHeight() / 2.f);
    Monster* in = spawn(target);
    Monster* out = spawn(target + PointF(151.f, 0.f));
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    const int inHp = in->getHp(), outHp = out->getHp();
    // Level 1 lands where it is aimed, so it is put 149 away to test the reach. The higher levels
    // draw their own heights and are aimed straight at the monster.
    skill->cast(c.level == 1 ? target + PointF(0.f, 149.f) : target);
    run(0.45f);
    EXPECT_EQ(in->getHp(), inHp);  // still falling
    run(0.6f + c.interval * float(c.boulders));
    EXPECT_LT(in->getHp(), inHp);
    // An exact match, since even a small knock-back would move the monster off its spot.
    EXPECT_EQ(in->getPosition(), target);
    const MonsterDebuff* stun = debuffOf(in, 5);
    ASSERT_NE(stun, nullptr);
    EXPECT_GT(stun->getTimeLeft(), 0.f);
    EXPECT_LE(stun->getTimeLeft(), float(c.level + 2) * (1000.f - in->getStunRes()) / 1000.f);
    // Its x is at least 151 from any landing point, so no drawn height can bring a boulder within
    // reach.
    EXPECT_EQ(out->getHp(), outHp);
    EXPECT_EQ(debuffOf(out, 5), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoneFallLevels, ::testing::ValuesIn(FALL_CASES),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The landing point is held to the nearest allowed one: 180 becomes 216, and 60 above the lane
// becomes the lane's top edge.
TEST_F(StoneSkillsTest, ABoulderLandsNoCloserToTheWallThan216NorAboveTheLane) {
    Skill* skill = makeSkill(123, 1);
    ASSERT_NE(skill, nullptr);
    skill->cast(PointF(180.f, windowHeight() / 2.f));
    run(0.6f);
    EXPECT_EQ(positions("stonefall_boom"), std::vector<PointF>{PointF(216.f, windowHeight() / 2.f)});
    // Gives the first burst time to vanish, because the next check expects a single position.
    run(3.f);
    skill->cast(PointF(600.f, laneTop() + 60.f));
    run(0.6f);
    EXPECT_EQ(positions("stonefall_boom"), std::vector<PointF>{PointF(600.f, laneTop())});
}

}  // namespace
}  // namespace skill_test
