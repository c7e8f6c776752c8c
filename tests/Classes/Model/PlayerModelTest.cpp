#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/Model/ModelFixture.h"
#include "Model/BattleModel.h"
#include "Model/PlayerModel.h"
#include "Model/UserModel.h"
#include "controllers/UserDataManager.h"
#include "engine/base/UserDefault.h"
#include "engine/jni/DesktopJniBackend.h"

using model_test::json;

namespace {

class PlayerModelTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        doc()->init();
    }

    // The server clock reads `seconds`: the local clock stays, the offset moves.
    static void setServerTime(long long seconds) {
        RequestController::getInstance()->setServerTimeOffset(model_test::START_MILLIS / 1000 - seconds);
    }

    PlayerModel* model() { return PlayerModel::getInstance(); }
    PlayerThewSaver* thews() { return doc()->getPlayerSaver()->getThewSaver(); }
    void setThew(int kind, int count, int max, long updateTime) {
        thews()->setCount(kind, count);
        thews()->setMaxCount(kind, max);
        thews()->setUpdateTime(kind, updateTime);
    }
    json savedThew(int kind) const { return savedFile()["data"]["info"]["thews"][std::to_string(kind)]; }
};

TEST_F(PlayerModelTest, ServerTimeIsTheLocalClockLessTheLearntOffset) {
    RequestController::getInstance()->setServerTimeOffset(0);
    EXPECT_EQ(RequestController::getInstance()->getServerTime(), 1700000000);
    setServerTime(2250);
    EXPECT_EQ(RequestController::getInstance()->getServerTime(), 2250);
    eng::Clock::advanceMillis(1500);
    EXPECT_EQ(RequestController::getInstance()->getServerTime(), 2251);
}

TEST_F(PlayerModelTest, StaminaRefillsWithElapsedServerTime) {
    const struct {
        int kind, count, max;
        long updateTime;
        long long serverTime;
        int countAfter;
        long updateAfter;
        int leftAfter;
    } cases[] = {
        {0, 5, 10, 1000, 2250, 7, 2200, 550},     // two periods, the remainder kept
        {0, 9, 10, 0, 3000, 10, 600, 0},          // capped: the clock advances by one period only
        {0, 10, 10, 1000, 99999, 10, 1000, 0},    // full: nothing
        {0, 5, 10, 1000, 1500, 5, 1000, 100},     // not a whole period yet
        {0, 5, 10, 5000, 1000, 5, 5000, 4600},    // server clock behind the last step
        {1, 1, 5, 0, 1800, 3, 1800, 900},         // versus stamina: 900 s per point
        {0, 0, 3, 0, 1700000000, 3, 1800, 0},     // a long absence fills the pool
        {0, INT_MIN, 5, 0, 6000, INT_MIN + 10, 6000, 600},  // a count far below (save file): no wrap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", " + std::to_string(c.count) + " of " +
                     std::to_string(c.max) + " at " + std::to_string(c.serverTime));
        setThew(c.kind, c.count, c.max, c.updateTime);
        doc()->save(false);
        setServerTime(c.serverTime);
        model_test::EventCounter events;
        model()->updateThew(c.kind);
        EXPECT_EQ(thews()->getCount(c.kind), c.countAfter);
        EXPECT_EQ(thews()->getUpdateTime(c.kind), c.updateAfter);
        EXPECT_EQ(model()->getThewRefreshLeftDuration(c.kind), c.leftAfter);
        const bool changed = c.countAfter != c.count;
        EXPECT_EQ(events.count(Constants::DATAUPDATE_THEWS), changed ? 1 : 0);
        EXPECT_EQ(events.total(), events.count(Constants::DATAUPDATE_THEWS));
        // Count and clock reach the file together.
        EXPECT_EQ(savedThew(c.kind)["count"], c.countAfter);
        EXPECT_EQ(savedThew(c.kind)["updatetime"], c.updateAfter);
    }
}

TEST_F(PlayerModelTest, SpendingStaminaStartsTheClockFromAFullPool) {
    setServerTime(5000);
    setThew(0, 5, 5, 100);
    EXPECT_TRUE(model()->costThew(0, 1, true));
    EXPECT_EQ(thews()->getCount(0), 5) << "asking spends nothing";
    EXPECT_EQ(thews()->getUpdateTime(0), 5000) << "but the clock starts when a full pool is asked";

    setThew(0, 5, 5, 100);
    EXPECT_TRUE(model()->costThew(0, 2, false));
    EXPECT_EQ(thews()->getCount(0), 3);
    EXPECT_EQ(thews()->getUpdateTime(0), 5000);
    EXPECT_EQ(savedThew(0)["count"], 3);
    EXPECT_EQ(model()->getThewRefreshLeftDuration(0), 600);

    // A pool that is not full keeps its clock; refill comes first.
    setThew(0, 0, 5, 3800);
    EXPECT_TRUE(model()->costThew(0, 1, false));
    EXPECT_EQ(thews()->getCount(0), 1);  // two refilled, one spent
    EXPECT_EQ(thews()->getUpdateTime(0), 5000);

    setThew(1, 1, 5, 5000);
    model_test::EventCounter events;
    EXPECT_FALSE(model()->costThew(1, 2, false));
    EXPECT_EQ(thews()->getCount(1), 1);
    EXPECT_FALSE(model()->costThew(1, -1, false));
    EXPECT_EQ(thews()->getCount(1), 1);
    EXPECT_EQ(events.total(), 0);
}

TEST_F(PlayerModelTest, AddAndFillStamina) {
    setThew(0, 3, 5, 0);
    model_test::EventCounter events;
    EXPECT_EQ(model()->addThew(0, 10), 2);
    EXPECT_EQ(thews()->getCount(0), 5);
    EXPECT_EQ(model()->addThew(0, 1), 0);
    EXPECT_EQ(events.count(Constants::DATAUPDATE_THEWS), 2);
    setThew(1, 0, 4, 0);
    model()->fullThew(1);
    EXPECT_EQ(thews()->getCount(1), 4);
    EXPECT_EQ(savedThew(1)["count"], 4);
}

TEST_F(PlayerModelTest, ExperienceLevelsUpAcrossSeveralLevelsWithTheirRewards) {
    setThew(0, 2, 5, 0);
    model_test::EventCounter events;
    // Levels 1, 2 and 3 need 100, 200 and 300; 50 are left toward level 4's 400.
    EXPECT_TRUE(model()->addExp(100 + 200 + 300 + 50));
    EXPECT_EQ(doc()->getLevel(), 4);
    EXPECT_EQ(doc()->getExp(), 50);
    EXPECT_EQ(doc()->getCoin(), 500 + 50);                 // level 1's reward
    EXPECT_EQ(doc()->getCrystal(), 5 + 3);                 // level 2's
    EXPECT_EQ(thews()->getMaxCount(0), 6);                 // level 3's: one more normal stamina
    EXPECT_EQ(thews()->getCount(0), 6) << "each level-up fills normal stamina";
    EXPECT_EQ(events.count(Constants::DATAUPDATE_ASSET), 2);
    EXPECT_EQ(events.count(Constants::DATAUPDATE_THEWS), 3);
    EXPECT_EQ(savedFile()["data"]["info"]["level"], 4);

    // Experience already collected counts toward the next level.
    EXPECT_TRUE(model()->addExp(360));
    EXPECT_EQ(doc()->getLevel(), 5);
    EXPECT_EQ(doc()->getExp(), 10);
    EXPECT_EQ(UserDataManager::getInstance()->getMaterialCount(1002), 2);  // level 4's reward

    // At the highest level experience grows past the need.
    EXPECT_FALSE(model()->addExp(900));
    EXPECT_EQ(doc()->getLevel(), 5);
    EXPECT_EQ(doc()->getExp(), 910);
    EXPECT_FALSE(model()->addExp(-5));
    EXPECT_EQ(doc()->getExp(), 910);
}

TEST_F(PlayerModelTest, LevelTableLookups) {
    int count = 0;
    EXPECT_EQ(model()->getFullExp(3), 300);
    EXPECT_EQ(model()->getFullExp(9), -1);
    EXPECT_EQ(model()->getLevelupReward(4, count), 1002);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(model()->getLevelupReward(9, count), -1);
}

TEST_F(PlayerModelTest, RewardsByType) {
    model()->takeReward(1, 4);
    model()->takeReward(12, 2);
    model()->takeReward(1003, 6);
    model()->takeReward(-1, 6);
    EXPECT_EQ(doc()->getCrystal(), 9);
    EXPECT_EQ(thews()->getMaxCount(1), 7);
    EXPECT_EQ(UserDataManager::getInstance()->getMaterialCount(1003), 6);
    EXPECT_EQ(doc()->getCoin(), 500);
}

TEST_F(PlayerModelTest, BattleBonusesAreKept) {
    model()->setExtraCoin(12);
    model()->setExpRate(50);
    EXPECT_EQ(model()->getExtraCoin(), 12);
    EXPECT_FLOAT_EQ(model()->getExpRate(), 0.5f);
}

TEST_F(PlayerModelTest, DifficultyMovesOnlyOnAWinAboveTheThreshold) {
    const struct {
        bool win, boss;
        int lift, crystals, r0, r1, after0, after1;
    } cases[] = {
        {true, false, 100, 0, 10, 20, 35, 35},    // x 80 x 0.5 = 40
        {true, true, 100, 1, 10, 20, 165, 165},   // x 60 x 5 = 300
        {true, false, 50, 1, 10, 20, 10, 20},     // x 0: unchanged
        {false, false, 100, 0, 10, 20, 10, 20},   // a loss changes nothing
        {true, false, 21, 0, 0, 1, 0, 0},         // x 1 x 0.5 truncates to 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lift) + "% boss " + std::to_string(c.boss));
        const int kind = c.boss ? 1 : 0;
        doc()->setDifficultRate(kind, 0, c.r0);
        doc()->setDifficultRate(kind, 1, c.r1);
        doc()->setDifficultRate(1 - kind, 0, 7);
        model()->adjustDifficult(c.win, c.boss, c.lift, c.crystals);
        EXPECT_EQ(doc()->getDifficultRate(kind, 0), c.after0);
        EXPECT_EQ(doc()->getDifficultRate(kind, 1), c.after1);
        EXPECT_EQ(doc()->getDifficultRate(1 - kind, 0), 7);
    }
}

TEST_F(PlayerModelTest, VersusCupsAndLevels) {
    const struct {
        int level, capacity;
        bool win;
        int time;
        bool forfeited;
        int stage;
        int cups, levelAfter, capacityAfter;
    } cases[] = {
        {1, 40, true, 200, false, 101, 16, 1, 56},
        {1, 40, true, 2000, false, 101, 30, 1, 70},      // at most win_max_cup
        {1, 30, true, 0, false, 101, 5, 1, 45},          // at least win_min_cup, from base_time
        {1, 45, false, 0, true, 101, -5, 1, 40},         // forfeited: -lose_min_cup, never under base_time
        {1, 100, false, 0, true, 101, -10, 1, 90},
        {1, 100, false, 0, false, 101, -10, 1, 90},
        {1, 100, false, -300, false, 101, -20, 1, 80},   // at most lose_max_cup lost
        {1, 140, true, 400, false, 101, 26, 2, 116},     // past lv_up_time: next level
        {2, 100, false, 0, false, 101, 0, 2, 100},       // a divisor of 0 in the table
        {3, 500, true, 800, false, 102, 30, 3, 530},     // no higher level
        {1, 140, true, 400, false, 999, 26, 1, 166},     // no battle row: no level-up
        // A capacity at the int limit (from the save file) is held there.
        {3, INT_MAX, true, 800, false, 102, 5, 3, INT_MAX},
        {1, INT_MAX, false, -300, false, 101, -20, 2, INT_MAX - 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " capacity " + std::to_string(c.capacity) + " time " +
                     std::to_string(c.time));
        BattleModel::getInstance()->initBattleInfo(c.stage, 1, 2);
        doc()->setBattleLv(2, c.level);
        doc()->setBattleCapacity(2, c.capacity);
        doc()->setBattleCapacity(3, 77);
        EXPECT_EQ(model()->adjustBattleLevel(c.win, c.time, c.forfeited), c.cups);
        EXPECT_EQ(doc()->getBattleLv(2), c.levelAfter);
        EXPECT_EQ(doc()->getBattleCapacity(2), c.capacityAfter);
        EXPECT_EQ(doc()->getBattleCapacity(3), 77);
    }
}

TEST_F(PlayerModelTest, CupsFromLevelAndCapacity) {
    EXPECT_EQ(model()->getBattleCup(2, 150), 150);
    EXPECT_EQ(model()->getBattleCup(2, 50), 100);
    EXPECT_EQ(model()->getBattleCup(7, 50), -1);
    EXPECT_EQ(model()->getBattleCup(), 0);
    doc()->setBattleLv(1, 2);
    doc()->setBattleCapacity(1, 150);
    doc()->setBattleLv(4, 3);
    doc()->setBattleCapacity(4, 210);
    EXPECT_EQ(model()->getBattleCup(), 150 + 310);
    // Capacities at the int limit (from the save file) give a total held to the int range.
    EXPECT_EQ(model()->getBattleCup(2, INT_MAX), INT_MAX);
    doc()->setBattleCapacity(1, INT_MAX);
    doc()->setBattleCapacity(4, INT_MAX);
    EXPECT_EQ(model()->getBattleCup(), INT_MAX);
    doc()->setBattleCapacity(1, 150);
    doc()->setBattleCapacity(4, 210);
    EXPECT_EQ(model()->getBattleBaseTime(3), 200);
    EXPECT_EQ(model()->getBattleBaseTime(4), -1);
    const std::vector<std::pair<int, int>> byCup = {{-1, 0}, {0, 1}, {99, 1}, {100, 2}, {299, 2}, {1000, 3}};
    for (const auto& [cups, level] : byCup) EXPECT_EQ(model()->getBattleLvByCup(cups), level) << cups;
}

TEST_F(PlayerModelTest, DeviceIdIsAskedOnceAndStored) {
    auto* backend = eng::DesktopJniBackend::getDefault();
    const std::string previous = backend->getDeviceId();
    backend->setDeviceId("device-1");
    EXPECT_EQ(UserModel::getInstance()->getDeviceId(), "device-1");
    backend->setDeviceId("device-2");
    EXPECT_EQ(UserModel::getInstance()->getDeviceId(), "device-1");
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey(UserModel::SETTINGS_DEVICE_ID), "device-1");
    backend->setDeviceId(previous);
}

TEST_F(PlayerModelTest, UserModelStartUpRunsTheModelsInOrder) {
    doc()->setStageId(11);
    UserModel::getInstance()->init();
    // The shop was built and its material goods drawn: the document lists
    // the draw (the fixture's shop table has no material tab: none).
    EXPECT_TRUE(doc()->getShopItems().empty());
    // The quest refresh ran: the document carries the stamp of its draw.
    EXPECT_NE(doc()->getDailyQuestUpdateTime(), 0);
    // Stage 10 is behind the player: equipment unlocked by stage 10 or lower opens.
    UserDataManager* data = UserDataManager::getInstance();
    EXPECT_EQ(data->getEquipDoc(12)->level, 1);
    EXPECT_EQ(data->getEquipDoc(21)->level, 1);
    EXPECT_EQ(data->getEquipDoc(13)->level, 0);
    EXPECT_EQ(UserModel::getInstance()->getDoc(), doc());
    EXPECT_EQ(UserModel::getInstance()->getNewbieDoc(), doc()->getNewbieSaver());

    UserModel::getInstance()->setEquipIdx(3, 9);
    UserModel::getInstance()->setEquipIdx(4, 9);
    EXPECT_EQ(UserModel::getInstance()->getEquipIdx(3), 9);
    EXPECT_EQ(UserModel::getInstance()->getEquipIdx(4), 0);
}

}  // namespace
