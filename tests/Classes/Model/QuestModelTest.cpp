#include "Model/QuestModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/Model/ProgressFixture.h"
#include "config/QuestConfig.h"
#include "controllers/UserDataManager.h"
#include "net/RequestController.h"
#include "utils/GameUtil.h"

using progress_test::json;

namespace {

json questRow(int id, const std::string& num, const std::string& reward) {
    return {{"attribute", 0}, {"num", num}, {"type", id / 100}, {"quest_id", id}, {"reward", reward}};
}

json rewardRow(int id, std::vector<int> items, std::vector<int> nums) {
    return {{"item_2", items[1]}, {"item_3", items[2]}, {"item_1", items[0]}, {"num_1", nums[0]},
            {"num_2", nums[1]},   {"num_3", nums[2]},   {"reward_id", id}};
}

class QuestModelTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        useTables(progress_test::realTables({"quest", "quest_reward"}));
        quests()->startQuest();
    }

    // Loads the tables and starts from a new document.
    void useTables(const json& extra) {
        config_test::loadFresh(progress_test::withTables(extra));
        doc()->init();
    }

    QuestModel* quests() { return QuestModel::getInstance(); }
    std::map<int, QuestDoc*>& held() { return doc()->getDailyQuests(); }

    // Replaces the player's quests: type -> (progress, target); reward 1010.
    void hold(const std::map<int, std::pair<int, int>>& byType) {
        for (auto& [type, quest] : held()) delete quest;
        held().clear();
        for (const auto& [type, values] : byType) {
            auto* quest = new QuestDoc();
            quest->id = type * 100 + 1;
            quest->progress = values.first;
            quest->target = values.second;
            quest->reward = 1010;
            held()[type] = quest;
        }
        doc()->setQuestFinish(false);
    }

    int nowSeconds() const { return RequestController::getInstance()->getServerTime(); }
};

// With the game's quest table: three quests, each stored under its id / 100,
// all of different types, fresh, with the tier-0 target and reward of their
// row; the same seed of the game stream draws the same quests.
TEST_F(QuestModelTest, RefreshDrawsThreeQuestsOfDifferentTypesFromTheGameStream) {
    std::set<std::vector<int>> distinctDraws;
    for (long long seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        RandomManager::getGameRandom().setSeed(seed);
        quests()->refresh();
        ASSERT_EQ(held().size(), 3u);
        std::vector<int> ids;
        for (const auto& [type, quest] : held()) {
            EXPECT_EQ(type, quest->id / 100);
            EXPECT_EQ(quest->progress, 0);
            EXPECT_FALSE(quest->finished);
            EXPECT_FALSE(quest->taked);
            const QuestConfigItem* row = QuestConfig::getConfig()->getItemByConfigId(quest->id);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(quest->target, arrayToInt(split(row->getNum(), '|'))[0]);
            EXPECT_EQ(quest->reward, arrayToInt(split(row->getReward(), '|'))[0]);
            ids.push_back(quest->id);
        }
        distinctDraws.insert(ids);

        RandomManager::getGameRandom().setSeed(seed);
        quests()->refresh();
        std::vector<int> again;
        for (const auto& [type, quest] : held()) again.push_back(quest->id);
        EXPECT_EQ(again, ids);
    }
    EXPECT_GT(distinctDraws.size(), 15u) << "the draw does not follow the stream";
}

// Tables with fewer than three quest types: the draw ends, with one quest per
// type there is; the refresh is still stamped and saved.
TEST_F(QuestModelTest, RefreshEndsWithFewerQuestsWhenTheTableHasFewerTypes) {
    const struct {
        const char* what;
        std::vector<int> ids;
        std::set<int> types;
    } cases[] = {
        {"no rows", {}, {}},
        {"one type in three rows", {101, 102, 103}, {1}},
        {"two types", {101, 201}, {1, 2}},
        {"two types, one rare", {101, 102, 103, 104, 105, 106, 107, 201}, {1, 2}},
        {"exactly three types", {101, 201, 301}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json rows = json::array();
        for (int id : c.ids) rows.push_back(questRow(id, "5", "1010"));
        useTables({{"quest", rows}});
        doc()->setQuestRefresh(true);
        doc()->setQuestFinish(true);
        for (long long seed = 1; seed <= 20; ++seed) {
            RandomManager::getGameRandom().setSeed(seed);
            quests()->refresh();
            std::set<int> types;
            for (const auto& [type, quest] : held()) types.insert(type);
            EXPECT_EQ(types, c.types);
        }
        EXPECT_FALSE(doc()->getQuestRefresh());
        EXPECT_FALSE(doc()->getQuestFinish());
        const json saved = savedFile()["data"]["quest"];
        EXPECT_EQ(saved["daily"].size(), c.types.size());
        EXPECT_EQ(saved["updatetime"], nowSeconds() - quests()->getRefreshTimeDiff(nowSeconds()));
    }
}

// The tier is stage / 50, held to the reward list; each list that is shorter
// gives its last entry.
TEST_F(QuestModelTest, TargetAndRewardComeFromTheTierOfTheStage) {
    const struct {
        int stage;
        const char* num;
        const char* reward;
        int target;
        int rewardId;
    } cases[] = {
        {1, "10|20|30|40|50", "1|2|3|4|5", 10, 1},
        {49, "10|20|30|40|50", "1|2|3|4|5", 10, 1},
        {50, "10|20|30|40|50", "1|2|3|4|5", 20, 2},
        {120, "10|20|30|40|50", "1|2|3|4|5", 30, 3},
        {180, "10|20|30|40|50", "1|2|3|4|5", 40, 4},
        {1000, "10|20|30|40|50", "1|2|3|4|5", 50, 5},
        {120, "10|20", "1|2", 20, 2},
        {180, "10|20", "1|2|3|4", 20, 4},   // fewer targets than rewards
        {120, "10|20|30", "1|2", 20, 2},    // fewer rewards than targets
        {120, "", "7", 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stage ") + std::to_string(c.stage) + " num " + c.num + " reward " + c.reward);
        useTables({{"quest", json::array({questRow(401, c.num, c.reward)})}});
        doc()->setStageId(c.stage);
        quests()->refresh();
        ASSERT_EQ(held().count(4), 1u);
        EXPECT_EQ(held()[4]->target, c.target);
        EXPECT_EQ(held()[4]->reward, c.rewardId);
    }
}

TEST_F(QuestModelTest, SecondsSinceLocalMidnight) {
    // 2023-11-14 22:13:20 UTC.
    const long long t = model_test::START_MILLIS / 1000;
    const struct {
        const char* zone;
        long long time;
        int seconds;
    } cases[] = {
        {"UTC0", t, 22 * 3600 + 13 * 60 + 20},
        {"JST-9", t, 7 * 3600 + 13 * 60 + 20},
        {"EST5", t, 17 * 3600 + 13 * 60 + 20},
        {"IST-5:30", t, 3 * 3600 + 43 * 60 + 20},
        {"UTC0", t - 80000, 0},
        {"UTC0", t - 80001, 86399},
        // Summer time: 2023-07-01 00:30 in Berlin is 2023-06-30 22:30 UTC.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1688164200, 30 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.time));
        progress_test::TimeZoneScope zone(c.zone);
        EXPECT_EQ(quests()->getRefreshTimeDiff(c.time), c.seconds);
    }
}

// A refresh is stamped with the local midnight of its day and is due again
// at the next local midnight, not a day after the refresh.
TEST_F(QuestModelTest, QuestsAreDrawnAgainAtLocalMidnight) {
    const struct {
        const char* zone;
        int sinceMidnight;  // at START_MILLIS
    } cases[] = {
        {"UTC0", 80000},
        {"JST-9", 26000},
        {"EST5", 62000},
        {"IST-5:30", 13400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        progress_test::TimeZoneScope zone(c.zone);
        eng::Clock::setManual(model_test::START_MILLIS);
        hold({});
        doc()->setDailyQuestUpdateTime(0);
        const int start = nowSeconds();

        EXPECT_TRUE(quests()->isRefreshFree());
        quests()->checkQuestRefresh();
        ASSERT_EQ(held().size(), 3u);
        const int midnight = start - c.sinceMidnight;
        EXPECT_EQ(doc()->getDailyQuestUpdateTime(), midnight);
        EXPECT_EQ(savedFile()["data"]["quest"]["updatetime"], midnight);
        EXPECT_EQ(quests()->getQuestRefreshLeftDuration(), 86400 - c.sinceMidnight);

        // One second before the next midnight nothing is drawn.
        eng::Clock::advanceMillis((86400LL - c.sinceMidnight - 1) * 1000);
        EXPECT_EQ(quests()->getQuestRefreshLeftDuration(), 1);
        EXPECT_FALSE(quests()->isRefreshFree());
        held().begin()->second->progress = 1;
        quests()->checkQuestRefresh();
        EXPECT_EQ(held().begin()->second->progress, 1);
        EXPECT_EQ(doc()->getDailyQuestUpdateTime(), midnight);

        eng::Clock::advanceMillis(1000);
        EXPECT_EQ(quests()->getQuestRefreshLeftDuration(), 0);
        quests()->checkQuestRefresh();
        EXPECT_EQ(doc()->getDailyQuestUpdateTime(), midnight + 86400);
        for (const auto& [type, quest] : held()) EXPECT_EQ(quest->progress, 0);
    }
}

// The countdown reads the server time, not the device's.
TEST_F(QuestModelTest, TimeLeftIsCountedInServerTime) {
    const struct {
        long long offset;       // device time - server time
        int updatedSecondsAgo;  // by server time
        int left;
    } cases[] = {
        {0, 0, 86400}, {0, 1, 86399}, {0, 86399, 1}, {0, 86400, 0}, {0, 200000, 0},
        {0, -10, 86410},  // stamped after now (a changed clock): the whole wait stays
        {1000, 84900, 1500}, {-3600, 86400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.updatedSecondsAgo));
        RequestController::getInstance()->setServerTimeOffset(c.offset);
        doc()->setDailyQuestUpdateTime(nowSeconds() - c.updatedSecondsAgo);
        EXPECT_EQ(quests()->getQuestRefreshLeftDuration(), c.left);
        EXPECT_EQ(quests()->isRefreshFree(), c.left == 0);
    }
}

// The battle counters go to the kill, cast and mana quests at the end of a
// battle, only to quests the player holds, and start from zero each battle.
TEST_F(QuestModelTest, BattleCountersGoToTheQuestsHeldWhenTheBattleEnds) {
    hold({{1, {0, 10}}, {4, {2, 5}}, {6, {0, 2}}});
    for (int i = 0; i < 9; ++i) quests()->addKillMonster(i);  // an earlier battle's
    quests()->startQuest();
    for (int i = 0; i < 3; ++i) quests()->addKillMonster(100 + i);
    for (int i = 0; i < 7; ++i) quests()->addCastSpell(1);
    quests()->addSpendCrystalRecoverMana();
    EXPECT_EQ(held()[1]->progress, 0) << "counted before the battle ends";
    quests()->concludeQuest();
    EXPECT_EQ(held()[1]->progress, 3);
    EXPECT_FALSE(held()[1]->finished);
    EXPECT_EQ(held()[4]->progress, 5) << "held at the target";
    EXPECT_TRUE(held()[4]->finished);
    EXPECT_EQ(held()[6]->progress, 1);
    EXPECT_TRUE(doc()->getQuestFinish());

    quests()->startQuest();
    quests()->concludeQuest();
    EXPECT_EQ(held()[1]->progress, 3);
    EXPECT_EQ(held()[6]->progress, 1);

    // Without a kill quest the kills go nowhere.
    hold({{4, {0, 50}}});
    quests()->startQuest();
    quests()->addKillMonster(1);
    quests()->addCastSpell(1);
    quests()->concludeQuest();
    EXPECT_EQ(held().size(), 1u);
    EXPECT_EQ(held()[4]->progress, 1);
    EXPECT_FALSE(doc()->getQuestFinish());
}

// Stage wins and upgrades move only their own quest, and finish it at the
// target; progress beyond the target is stored as the target.
TEST_F(QuestModelTest, StageWinsAndUpgradesAdvanceTheirOwnQuest) {
    const struct {
        const char* what;
        std::function<void()> call;
        int type;
        int progress;
        bool finished;
    } cases[] = {
        {"normal stage", [this] { quests()->addCompleteNormalStage(); }, 5, 3, true},
        {"versus battle", [this] { quests()->addCompleteBattleStage(); }, 2, 3, true},
        {"upgrade by 4 levels", [this] { quests()->addUpgradeWeapon(2, 4); }, 3, 4, true},
        {"upgrade by 0 levels", [this] { quests()->addUpgradeWeapon(2, 0); }, 3, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hold({{1, {2, 3}}, {2, {2, 3}}, {3, {2, 4}}, {4, {2, 3}}, {5, {2, 3}}, {6, {2, 3}}});
        c.call();
        for (const auto& [type, quest] : held()) {
            SCOPED_TRACE(type);
            EXPECT_EQ(quest->progress, type == c.type ? c.progress : 2);
            EXPECT_EQ(quest->finished, type == c.type && c.finished);
        }
        EXPECT_EQ(doc()->getQuestFinish(), c.finished);
    }
    hold({{5, {2, 3}}});
    quests()->addCompleteNormalStage();
    quests()->addCompleteNormalStage();
    EXPECT_EQ(held()[5]->progress, 3);
    EXPECT_TRUE(held()[5]->finished);
}

TEST_F(QuestModelTest, RewardsAreSixIntsOfTheRewardRow) {
    int* rewards = quests()->getRewards(1012);
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(std::vector<int>(rewards, rewards + 6), (std::vector<int>{10, 20, 3102, 5000, 4, 3}));
    delete[] rewards;
    EXPECT_EQ(quests()->getRewards(1015), nullptr);
}

// Coins (10), crystals (20) and materials (999 and above) are paid through
// the player data facade; other items give nothing. The quest is marked taken
// and everything is in the saved file.
TEST_F(QuestModelTest, TakingARewardPaysEachItemKindAndSaves) {
    useTables({{"quest_reward", json::array({rewardRow(7, {10, 20, 3101}, {100, 5, 3}),
                                             rewardRow(8, {999, 998, 0}, {2, 7, 9})})}});
    UserDataManager* data = UserDataManager::getInstance();
    hold({{1, {10, 10}}, {2, {1, 1}}});
    held()[1]->reward = 7;
    held()[2]->reward = 8;
    const int coins = doc()->getCoin();
    const int crystals = doc()->getCrystal();

    EXPECT_TRUE(quests()->takeReward(1));
    EXPECT_EQ(doc()->getCoin(), coins + 100);
    EXPECT_EQ(doc()->getCrystal(), crystals + 5);
    EXPECT_EQ(data->getMaterialCount(3101), 3);
    EXPECT_TRUE(held()[1]->taked);
    EXPECT_FALSE(held()[2]->taked);

    EXPECT_TRUE(quests()->takeReward(2));
    EXPECT_EQ(data->getMaterialCount(999), 2);
    EXPECT_EQ(data->getMaterialCount(998), 0);
    EXPECT_EQ(data->getMaterialCount(0), 0);
    EXPECT_EQ(doc()->getCoin(), coins + 100);
    EXPECT_EQ(doc()->getCrystal(), crystals + 5);

    const json saved = savedFile()["data"];
    EXPECT_EQ(saved["info"]["coin"], coins + 100);
    EXPECT_EQ(saved["info"]["gem"], crystals + 5);
    EXPECT_EQ(saved["material"]["3101"], 3);
    EXPECT_EQ(saved["material"]["999"], 2);
    EXPECT_FALSE(saved["material"].contains("998"));
    EXPECT_EQ(saved["quest"]["daily"]["1"]["taked"], true);
    EXPECT_EQ(saved["quest"]["daily"]["2"]["taked"], true);
}

// A type the player does not hold, or a reward without a row, pays nothing,
// marks nothing and writes nothing.
TEST_F(QuestModelTest, TakingARewardThatCannotBePaidChangesNothing) {
    hold({{1, {10, 10}}});
    held()[1]->reward = 424242;
    doc()->save(false);
    const std::string before = model_test::slurp(docPath());
    const int coins = doc()->getCoin();
    for (int type : {2, 1}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(quests()->takeReward(type));
        EXPECT_EQ(doc()->getCoin(), coins);
        EXPECT_FALSE(held()[1]->taked);
        EXPECT_EQ(model_test::slurp(docPath()), before);
    }
    EXPECT_EQ(held().count(2), 0u);
}

}  // namespace
