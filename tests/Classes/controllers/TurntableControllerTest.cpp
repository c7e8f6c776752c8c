#include "controllers/TurntableController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Model/ProgressFixture.h"
#include "controllers/UserDataManager.h"

using progress_test::json;

namespace {

struct Prize {
    int type;
    int num;
    int rate;
};

json spinnerRows(int stage, const std::vector<Prize>& prizes, int firstId = 1) {
    json rows = json::array();
    int id = firstId;
    for (const Prize& p : prizes) {
        rows.push_back({{"item_num", p.num}, {"item_type", p.type}, {"rate", p.rate}, {"id", id++}, {"stage", stage}});
    }
    return rows;
}

class TurntableControllerTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        doc()->init();
        // The wheel is a process-wide object: an empty table drops what an
        // earlier test showed.
        useSpinner(json::array());
    }

    void useSpinner(const json& rows) {
        config_test::loadFresh(progress_test::withTables({{"spinner", rows}}));
        wheel()->init();
    }
    // One prize set at threshold 0, shown.
    void useWheel(const std::vector<Prize>& prizes) {
        useSpinner(spinnerRows(0, prizes));
        wheel()->initData();
        ASSERT_EQ(wheel()->getMaterialItems().size(), prizes.size());
    }
    // The next draw of the game stream is `number` (0..99).
    int drawWith(int number) {
        progress_test::seedGameStreamToDraw(100, number);
        return wheel()->getResult();
    }

    TurntableController* wheel() { return TurntableController::getInstance(); }
};

// With the game's spinner table: the set of the highest threshold reached,
// in table order; a stage that drops keeps the higher set.
TEST_F(TurntableControllerTest, PrizesComeFromTheHighestThresholdReached) {
    useSpinner(progress_test::realTables({"spinner"})["spinner"]);
    // The first two prizes of each set are coins; their counts tell the sets apart.
    const struct {
        int stage;
        int threshold;
        std::vector<int> firstTwoNums;
    } steps[] = {
        {1, 0, {200, 500}},       {49, 0, {200, 500}},    {50, 50, {600, 1500}}, {199, 100, {1200, 3000}},
        {250, 200, {2400, 6000}}, {120, 200, {2400, 6000}},  // dropped below: the higher set stays
        {1000, 300, {4000, 10000}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("stage " + std::to_string(s.stage) + ", set of threshold " + std::to_string(s.threshold));
        doc()->setStageId(s.stage);
        wheel()->initData();
        ASSERT_EQ(wheel()->getMaterialItems().size(), 8u);
        ASSERT_EQ(wheel()->getMaterialNums().size(), 8u);
        EXPECT_EQ(wheel()->getMaterialItems()[0], 1);
        EXPECT_EQ(wheel()->getMaterialItems()[2], 2);
        EXPECT_EQ(wheel()->getMaterialNums()[0], s.firstTwoNums[0]);
        EXPECT_EQ(wheel()->getMaterialNums()[1], s.firstTwoNums[1]);
    }
}

TEST_F(TurntableControllerTest, NoThresholdReachedLeavesTheWheelEmpty) {
    useSpinner(spinnerRows(10, {{1, 100, 100}}));
    doc()->setStageId(5);
    wheel()->initData();
    EXPECT_TRUE(wheel()->getMaterialItems().empty());
    const int coins = doc()->getCoin();
    EXPECT_EQ(wheel()->getResult(), 0);
    EXPECT_EQ(wheel()->getLastRewardId(), 0);
    EXPECT_FALSE(wheel()->takeReward());
    EXPECT_EQ(doc()->getCoin(), coins);

    doc()->setStageId(10);
    wheel()->initData();
    EXPECT_EQ(wheel()->getMaterialNums(), std::vector<int>{100});
}

// A number 0..99 against the running sums of the rates; the first sum above
// the number wins.
TEST_F(TurntableControllerTest, DrawsFollowTheRunningSumOfTheRates) {
    useWheel({{1, 10, 50}, {2, 20, 30}, {3101, 30, 20}});
    const struct {
        int number;
        int index;
    } cases[] = {{0, 0}, {49, 0}, {50, 1}, {79, 1}, {80, 2}, {99, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(drawWith(c.number), c.index);
        EXPECT_EQ(wheel()->getLastRewardId(), wheel()->getMaterialItems()[c.index]);
        EXPECT_EQ(wheel()->getLastRewardNum(), wheel()->getMaterialNums()[c.index]);
    }
}

// Over many draws of the game stream each prize comes up about as often as
// its rate says.
TEST_F(TurntableControllerTest, DrawsComeUpAsOftenAsTheirRates) {
    useWheel({{1, 1, 25}, {1, 2, 15}, {2, 3, 10}, {3101, 4, 50}});
    RandomManager::getGameRandom().setSeed(12345);
    std::vector<int> counts(4, 0);
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) counts[static_cast<size_t>(wheel()->getResult())] += 1;
    const std::vector<int> rates = {25, 15, 10, 50};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(counts[i] * 100.0 / draws, rates[i], 1.5) << i;
}

// Rates that do not reach the drawn number: the wheel stops on the first
// slot, and that slot is what is paid, not the prize of an earlier draw.
TEST_F(TurntableControllerTest, RatesShortOfTheNumberPayTheFirstSlot) {
    useWheel({{1, 300, 40}, {2, 7, 30}, {3201, 4, 20}});  // total 90
    doc()->setCoin(1000);
    doc()->setCrystal(10);

    EXPECT_EQ(drawWith(60), 1);
    EXPECT_TRUE(wheel()->takeReward());
    EXPECT_EQ(doc()->getCrystal(), 17);

    EXPECT_EQ(drawWith(95), 0);
    EXPECT_EQ(wheel()->getLastRewardId(), 1);
    EXPECT_EQ(wheel()->getLastRewardNum(), 300);
    EXPECT_TRUE(wheel()->takeReward());
    EXPECT_EQ(doc()->getCoin(), 1300);
    EXPECT_EQ(doc()->getCrystal(), 17);
}

// Each kind of prize goes through the player data facade and is on disk
// afterwards; a draw is paid once.
TEST_F(TurntableControllerTest, EveryPrizeIsPaidOnceAndSaved) {
    useWheel({{1, 300, 40}, {2, 7, 30}, {3201, 4, 30}});
    doc()->setCoin(1000);
    doc()->setCrystal(10);
    const struct {
        int number;
        const char* savedKey;
        int coins, crystals, material;
    } cases[] = {
        {10, "coin", 1300, 10, 0},
        {50, "gem", 1300, 17, 0},
        {90, "material", 1300, 17, 4},
        {91, "material", 1300, 17, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        drawWith(c.number);
        EXPECT_TRUE(wheel()->takeReward());
        EXPECT_FALSE(wheel()->takeReward()) << "paid twice";
        EXPECT_EQ(doc()->getCoin(), c.coins);
        EXPECT_EQ(doc()->getCrystal(), c.crystals);
        EXPECT_EQ(UserDataManager::getInstance()->getMaterialCount(3201), c.material);
        const json saved = savedFile()["data"];
        EXPECT_EQ(saved["info"]["coin"], c.coins);
        EXPECT_EQ(saved["info"]["gem"], c.crystals);
        if (c.material) {
            EXPECT_EQ(saved["material"]["3201"], c.material);
        }
    }
}

// The prize drawn is the one paid even when the wheel is rebuilt for a new
// threshold before it is taken.
TEST_F(TurntableControllerTest, ADrawnPrizeSurvivesANewPrizeSet) {
    json rows = spinnerRows(0, {{1, 300, 100}});
    for (const json& row : spinnerRows(20, {{2, 9, 100}}, 10)) rows.push_back(row);
    useSpinner(rows);
    doc()->setStageId(1);
    wheel()->initData();
    doc()->setCoin(0);
    drawWith(5);
    doc()->setStageId(20);
    wheel()->initData();
    EXPECT_EQ(wheel()->getMaterialItems(), std::vector<int>{2});
    EXPECT_EQ(wheel()->getLastRewardId(), 1);
    EXPECT_TRUE(wheel()->takeReward());
    EXPECT_EQ(doc()->getCoin(), 300);
}

}  // namespace
