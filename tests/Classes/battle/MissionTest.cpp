// The mission and its formations on the monster tests' headless field: the
// three layouts and their spans, the stage tables (custom rows of stage 500,
// waves lowered by the band, guarded divisors), the boss-call rhythm, the
// end of the mission, the versus hit-point factor; and the controller's
// queue, ids and rewards.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Model/BattleModel.h"
#include "Model/PlayerModel.h"
#include "battle/Formation.h"
#include "battle/Mission.h"
#include "battle/MonsterCtrl.h"
#include "config/ConfigChecker.h"
#include "controllers/BattleController.h"
#include "support/MonsterFixture.h"

using namespace monster_test;

namespace {

class MissionTest : public MonsterFieldTest {
protected:
    void TearDown() override {
        ctrl.reset();
        BattleModel::getInstance()->clear();
        MonsterFieldTest::TearDown();
    }

    // Stage tables over the fixture's monsters (9011 walks 100: ranks 1080
    // ms apart). Bands 1 and 500: waves at 1 and 2 s of 3 and 0, lowered by
    // (stage - band) / 2; stage 500's custom rows also serve 510.
    void loadStages(const json& stageChanges = json::object(), const json& custom = json::array()) {
        json stage = {{"stage_id", 1},   {"boss_mon_cd", 500}, {"attack_growth", 0.0}, {"hp_growth", 0.0},
                      {"attack_rate", 1.0}, {"normal_monster", "9011"}, {"single_cd", 100}, {"scene_id", 1},
                      {"hp_rate", 1.0},  {"formation_id", 1},   {"formation_amount", 0}, {"reward_id", 0}};
        for (auto& [k, v] : stageChanges.items()) stage[k] = v;
        json s500 = stage;
        s500["stage_id"] = 500;
        config_test::loadFresh({{"monster", monsterTable()},
                                {"stage_info", json::array({stage, s500})},
                                {"monster_formation",
                                 json::array({{{"formation_id", 1}, {"formation_fix", "3|0"}, {"formation_time", "1|2"}}})},
                                {"stage_custom", custom}});
    }
    static json customRow(int stage, int startTime, int bossParam, int quantity = 1, int kind = 9011) {
        return {{"stage_id", stage},  {"boss_param", bossParam}, {"start_time", startTime},
                {"extra_reward", 0}, {"mosterid", kind},        {"quantity", quantity}};
    }
    void makeMission(int stage, int mode = 0) {
        BattleModel::getInstance()->initBattleInfo(stage, mode, 1);
        ctrl = std::unique_ptr<MonsterCtrl, Releaser>(new MonsterCtrl(field->layer(), false));
    }
    // Frames of the field, each followed by the controller's frame.
    void run(float seconds) {
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) {
            app.step();
            ctrl->updateMonsterMission(1.f / 60.f);
        }
    }
    // (delay, design lane) of every queued monster.
    std::multiset<std::pair<int, int>> queued() const {
        std::multiset<std::pair<int, int>> out;
        const int now = ctrl->getMissionTime();
        for (const auto& d : ctrl->getPendingMonsters()) out.emplace(d.releaseTime - now, int(d.position.y));
        return out;
    }

    struct Releaser {
        void operator()(MonsterCtrl* c) const { c->release(); }
    };
    std::unique_ptr<MonsterCtrl, Releaser> ctrl;
};

TEST_F(MissionTest, FormationsLayOutRowsColumnsAndWedgesWithTheirSpans) {
    loadStages();
    makeMission(0);
    Formation formation(ctrl->getMission(), false);
    const int s = 1080;
    using Q = std::multiset<std::pair<int, int>>;
    const struct {
        int shape, count, span;
        Q expected;
    } cases[] = {
        {Formation::SHAPE_ROWS, 3, 3 * s, Q{{0, 300}, {s, 300}, {2 * s, 300}}},
        {Formation::SHAPE_ROWS, 7, 3 * s, Q{{0, 350}, {0, 250}, {s, 350}, {s, 250}, {2 * s, 350}, {2 * s, 250}, {3 * s, 350}}},
        {Formation::SHAPE_ROWS, 11, 3 * s,
         Q{{0, 400}, {0, 300}, {0, 200}, {s, 400}, {s, 300}, {s, 200}, {2 * s, 400}, {2 * s, 300}, {2 * s, 200},
           {3 * s, 400}, {3 * s, 300}}},
        {Formation::SHAPE_ROWS, 16, 4 * s,
         Q{{0, 450}, {0, 350}, {0, 250}, {0, 150}, {s, 450}, {s, 350}, {s, 250}, {s, 150}, {2 * s, 450}, {2 * s, 350},
           {2 * s, 250}, {2 * s, 150}, {3 * s, 450}, {3 * s, 350}, {3 * s, 250}, {3 * s, 150}}},
        {Formation::SHAPE_COLUMN, 4, s, Q{{0, 270}, {0, 330}, {0, 210}, {0, 390}}},
        {Formation::SHAPE_COLUMN, 8, 2 * s,
         Q{{0, 270}, {0, 330}, {0, 210}, {0, 390}, {0, 150}, {0, 450}, {s, 270}, {s, 330}}},
        {Formation::SHAPE_WEDGE, 5, s * 5 / 2, Q{{0, 300}, {s / 2, 350}, {s / 2, 250}, {s, 400}, {s, 200}}},
        {Formation::SHAPE_WEDGE, 9, s * 5 / 2 + s,
         Q{{0, 300}, {s / 2, 350}, {s / 2, 250}, {s, 400}, {s, 200}, {3 * s / 2, 450}, {3 * s / 2, 150}, {s, 300},
           {s + s / 2, 350}}},
        {Formation::SHAPE_ROWS, 0, 0, Q{}},
        {Formation::SHAPE_WEDGE, -2, 0, Q{}},
        {7, 3, 0, Q{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.shape << " count " << c.count);
        ctrl = std::unique_ptr<MonsterCtrl, Releaser>(new MonsterCtrl(field->layer(), false));
        Formation f(ctrl->getMission(), false);
        EXPECT_EQ(f.addFormation(c.shape, c.count, 9011, 0, 50, 5, -1), c.span);
        EXPECT_EQ(queued(), c.expected);
        for (const auto& d : ctrl->getPendingMonsters()) {
            EXPECT_FLOAT_EQ(d.position.x, 1024.f);  // the right edge
            EXPECT_EQ(d.hp, 50);
            EXPECT_EQ(d.attack, 5);
            EXPECT_TRUE(d.debuffShow);
        }
    }
    // A kind that does not walk, and an unknown kind.
    config_test::loadFresh({{"monster", json::array({monsterRow(9011, 901, {{"move", 0}})})}});
    EXPECT_EQ(Formation::getSigFormTime(9011), 600);
    EXPECT_EQ(Formation::getSigFormTime(4242), 600);
}

TEST_F(MissionTest, StageTablesTakeTheBandsRowsAndStage500ServesItsMultiplesOfTen) {
    loadStages({}, json::array({customRow(500, 30, 0), customRow(500, 20, 1, 3), customRow(505, 9, 0)}));
    const struct {
        int stage;
        std::vector<int> waveCounts;
        std::vector<int> customStarts;
    } cases[] = {{1, {3, 0}, {}}, {5, {1, -2}, {}}, {500, {3, 0}, {20000, 30000}}, {510, {-2, -5}, {20000, 30000}},
                 {505, {1, -2}, {9000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        makeMission(c.stage);
        const Mission* m = ctrl->getMission();
        EXPECT_EQ(m->getWaveTimes(), (std::vector<int>{1, 2}));
        EXPECT_EQ(m->getWaveCounts(), c.waveCounts);
        std::vector<int> starts;
        for (const auto& row : m->getCustomAttrs()) starts.push_back(row.startTime);
        EXPECT_EQ(starts, c.customStarts);
        EXPECT_EQ(m->getTotalMissionTime(), c.customStarts.empty() ? 2000 : c.customStarts.back());
        EXPECT_EQ(m->getSingleInterval(), 10000);
        EXPECT_EQ(m->getBossCallInterval(), 2000);
        EXPECT_EQ(m->getBossTime(), c.customStarts.empty() || c.stage == 505 ? -1 : 20000);
    }
}

// A divisor of 0 in a downloaded table must not stop the game: the interval
// is a defined value and the reason is logged; the content checker refuses
// the table before it ships.
TEST_F(MissionTest, IntervalDivisorsOfZeroAreGuardedAndRefusedByTheChecker) {
    loadStages({{"single_cd", 0}, {"boss_mon_cd", -3}});
    {
        eng::LogCapture log;
        makeMission(1);
        EXPECT_TRUE(log.contains("\"single_cd\" 0 (not above 0)"));
        EXPECT_TRUE(log.contains("\"boss_mon_cd\" -3 (not above 0)"));
    }
    EXPECT_EQ(ctrl->getMission()->getSingleInterval(), Mission::FALLBACK_INTERVAL);
    EXPECT_EQ(ctrl->getMission()->getBossCallInterval(), Mission::FALLBACK_INTERVAL);
    int refused = 0;
    for (const std::string& p : ConfigChecker::check())
        refused += (p.find("\"single_cd\" is 0") != std::string::npos || p.find("\"boss_mon_cd\" is -3") != std::string::npos);
    EXPECT_EQ(refused, 4);  // both rows, both columns
}

// Waves at 1 s (3 monsters) and 2 s (count 0: nothing, but its time is
// used); a single at once and every 10 s; the big boss at 5 s; after the
// last wave the singles come at boss time + 2 s and then every 2 s, the
// boss-call number at a time. The mission ends only once the boss is dead.
TEST_F(MissionTest, BossCallSinglesFollowTheBigBossAndTheMissionEndsWhenItDies) {
    loadStages({}, json::array({customRow(1, 5, 2)}));
    makeMission(1);
    Mission* m = ctrl->getMission();
    EXPECT_TRUE(m->isBigBoss());
    ctrl->setBossCallMonNum(2);
    run(0.05f);
    EXPECT_EQ(ctrl->getMonsters().size(), 1u);  // the single of time 0
    EXPECT_EQ(m->getNextSingleTime(), 10000);
    run(1.f);
    EXPECT_EQ(m->getWaveIndex(), 1u);
    run(1.f);
    EXPECT_EQ(m->getWaveIndex(), 2u);
    EXPECT_EQ(m->getNextSingleTime(), 7000) << "boss time + boss-call interval";
    const size_t afterWaves = ctrl->getMonsters().size() + ctrl->getPendingCount();
    EXPECT_EQ(afterWaves, 4u) << "the empty wave added nothing";
    EXPECT_FALSE(m->isMissionFinished()) << "the boss row is still to come";
    run(3.05f);  // 5.1 s: the boss
    ASSERT_FALSE(ctrl->isBossClear());
    EXPECT_TRUE(m->isBossCall());
    Monster* boss = ctrl->getMonsterByBossId(1);
    ASSERT_NE(boss, nullptr);
    run(2.f);  // 7.1 s: two singles
    EXPECT_EQ(ctrl->getMonsters().size() + ctrl->getPendingCount() - afterWaves, 1u + 2u);
    EXPECT_EQ(m->getNextSingleTime(), 9000);
    run(2.f);  // 9.1 s: two more
    EXPECT_EQ(ctrl->getMonsters().size() + ctrl->getPendingCount() - afterWaves, 1u + 4u);
    EXPECT_FALSE(m->isMissionFinished()) << "a boss alive keeps singles coming";
    boss->die();
    EXPECT_TRUE(ctrl->isBossClear());
    run(0.05f);
    EXPECT_TRUE(m->isMissionFinished());
    EXPECT_FALSE(ctrl->hasMonstersAllDead());
}

TEST_F(MissionTest, VersusHitPointsGrowWithTimeAfterThreeMinutesFaster) {
    config_test::loadFresh({{"monster", monsterTable()},
                            {"battle", json::array({{{"battle_id", 101}, {"normal_monster", "9011"}, {"single_cd", 50},
                                                     {"form_cd", 20}, {"num_start", 2}, {"num_growth", 0.05},
                                                     {"hp_start", 1}, {"hp_growth", 0.01},
                                                     {"hp_growth_after_3min", 0.02}, {"atk_rate", 2.0}}})}});
    makeMission(101, 1);
    const Mission* m = ctrl->getMission();
    EXPECT_EQ(m->getBattleHpFactor(0), 1);
    EXPECT_EQ(m->getBattleHpFactor(100000), 2);
    EXPECT_EQ(m->getBattleHpFactor(180000), 2);
    EXPECT_EQ(m->getBattleHpFactor(240000), 3);
    ASSERT_EQ(m->getNormalAttrs().size(), 1u);
    EXPECT_EQ(m->getNormalAttrs()[0].attack, 20);
    EXPECT_EQ(m->getSingleInterval(), 20000);
    EXPECT_TRUE(m->getWaveTimes().empty());
}

TEST_F(MissionTest, ControllerReleasesDueMonstersTogetherAndPaysForSmallOnesOnly) {
    loadStages();
    makeMission(0);
    PlayerModel::getInstance()->setExtraCoin(4);
    ctrl->addMonster(9011, 500, PointF(0.f, 200.f), false, 80, 7, true, 1);
    ctrl->addMonster(9011, 500, PointF(0.f, 250.f), false, 80, 7, true, 0);
    ctrl->addMonster(9011, 900, PointF(0.f, 300.f), false, 80, 7, true, 2);
    run(0.5f);
    ASSERT_EQ(ctrl->getMonsters().size(), 2u) << "both due at 500 ms, in the same frame";
    EXPECT_EQ(ctrl->getPendingCount(), 1u);
    Monster* small = ctrl->getMonsterBySmallId(1);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getBossParam(), 1) << "grade 1 counts as small";
    EXPECT_EQ(small->getMonsterID(), 0);
    EXPECT_EQ(small->getBossID(), -1);
    EXPECT_TRUE(ctrl->isBossClear());
    run(0.45f);
    EXPECT_FALSE(ctrl->isBossClear());
    const int coins = BattleController::getInstance()->getCoins();
    small->die();
    const int paid = BattleController::getInstance()->getCoins() - coins;
    EXPECT_GE(paid, 3 + 4);
    EXPECT_LE(paid, 5 + 4);
    EXPECT_EQ(ctrl->getMonsterKilled(), 1);
    ctrl->removeMonster(small);  // not listed any more: nothing
    EXPECT_EQ(ctrl->getMonsterKilled(), 1);
    ctrl->getMonsterByBossId(1)->die();
    EXPECT_EQ(BattleController::getInstance()->getCoins() - coins, paid + 100);
    PlayerModel::getInstance()->setExtraCoin(0);

    // The opponent's controller counts its kills but pays nothing.
    ctrl = std::unique_ptr<MonsterCtrl, Releaser>(new MonsterCtrl(field->layer(), true));
    ctrl->addMonster(9011, 0, PointF(0.f, 200.f), false, 80, 7, true, 0);
    run(0.05f);
    const int before = BattleController::getInstance()->getCoins();
    ASSERT_EQ(ctrl->getMonsters().size(), 1u);
    EXPECT_TRUE(ctrl->getMonsters().at(0)->getVirtual());
    ctrl->getMonsters().at(0)->die();
    EXPECT_EQ(ctrl->getMonsterKilled(), 1);
    EXPECT_EQ(BattleController::getInstance()->getCoins(), before);
}

}  // namespace
