/*
 * Tests how achievements turn progress into levels and levels into reward values. Progress is
 * either credited at once or collected during a battle and credited when it ends; a credit updates
 * the document's record, announces the change and, when a level is gained, saves it. The fixture
 * loads small tables with deliberately odd rows and builds the document's records from them, while
 * the last test uses the game's own table. Controller and document are shared, so setup starts a
 * new battle to drop progress collected earlier.
 */
#include "controllers/AchvController.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Model/ProgressFixture.h"
#include "controllers/UserDataManager.h"

using progress_test::json;

namespace {

// "amount" and "reward" are lists joined by "|", with one entry per level. They need not be as
// long as maxLv says, and several rows below rely on that.
json achvRow(int id, int maxLv, const std::string& amount, const std::string& reward) {
    return {{"achv_id", id}, {"amount", amount}, {"reward", reward}, {"max_lv", maxLv}};
}

// Records for every id listed (the document makes one per "achv_name" row).
json namesOf(const std::vector<int>& ids) {
    json rows = json::array();
    for (int id : ids) rows.push_back({{"achv_id", id}});
    return rows;
}

class AchvControllerTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Id 199 gets a record but has no row in this table, and 107 has a row but is not among
        // the listed records, so both one-sided cases can be tried.
        useTables({{"achv", json::array({
                                achvRow(101, 3, "10|30|60", "1|2|3"),
                                achvRow(102, 2, "10|30", "5|9"),
                                achvRow(103, 5, "10|30|60|100|200", "10|20|30|40|50"),
                                achvRow(104, 5, "10|30", "1"),            // lists shorter than the levels
                                achvRow(105, 0, "7", ""),                 // no levels
                                achvRow(106, 1000000000, "0", "1"),       // levels far beyond the list
                                achvRow(107, INT_MIN, "7", ""),           // a damaged highest level
                            })},
                   {"achv_name", namesOf({101, 102, 103, 104, 105, 106, 199})}});
        // Empties the collected battle progress, which the shared controller could still hold from
        // an earlier test.
        achv()->startBattle();
    }

    // The tables have to be loaded before the document is initialised, because init() makes the
    // achievement records from the rows it finds in them.
    void useTables(const json& extra) {
        config_test::loadFresh(progress_test::withTables(extra));
        doc()->init();
    }

    AchvController* achv() { return AchvController::getInstance(); }
    // at() throws for an id without a record, so tests of such ids ask count() instead.
    EquipDoc* record(int id) { return doc()->getAchvs().at(id); }
    // Achievements are kept in the same structure as equipment: evo_lv holds the level reached and
    // exp the progress. This changes memory alone; nothing is saved.
    void setRecord(int id, int level, int progress) {
        record(id)->evo_lv = level;
        record(id)->exp = progress;
    }
    // Reads the record back from the saved file, not from memory. An id that is not there gives a
    // null json, which then compares unequal to the expected number.
    json savedRecord(int id) const {
        const json saved = savedFile();
        for (const json& entry : saved["data"]["achv"]) {
            if (entry["id"] == id) return entry;
        }
        return json();
    }
};

TEST_F(AchvControllerTest, LookupsAreHeldToTheRow) {
    EXPECT_EQ(achv()->getMaxLv(101), 3);
    EXPECT_EQ(achv()->getMaxLv(999), 0);
    // The amount is the total needed for the level after the given one, held to the last entry;
    // the reward belongs to the given level itself and is -1 outside the list. For 101 at level 1
    // that is 30, the second amount, and 1, the first reward. At level 4, beyond the highest, the
    // amount stays 60 and the reward is -1.
    const struct {
        int id;
        int level;
        int amount;
        int reward;
    } cases[] = {
        {101, -1, 10, -1}, {101, 0, 10, -1}, {101, 1, 30, 1}, {101, 2, 60, 2},
        {101, 3, 60, 3},   {101, 4, 60, -1}, {101, 99, 60, -1},
        {104, 1, 30, 1},   {104, 2, 30, -1},  // the lists end before the levels do
        {104, 4, 30, -1},  {104, 5, 30, -1},
        {105, 0, 7, -1},   {105, 1, 7, -1},  // no levels
        {107, 0, 7, -1},   {107, 3, 7, -1},
        {999, 0, -1, -1},  {999, 1, -1, -1},  // no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level));
        EXPECT_EQ(achv()->getAmount(c.id, c.level), c.amount);
        EXPECT_EQ(achv()->getRewardValue(c.id, c.level), c.reward);
    }
}

// Amounts are totals: progress passes every level whose amount it reaches,
// and stops at the last amount at the last level. A gain is announced with
// the id and saved; every credit announces the honor change.
TEST_F(AchvControllerTest, ProgressIsCumulativeAcrossLevels) {
    // Traced for 101 with amounts 10, 30, 60: adding 35 passes 10 and 30, so the level is 2 and
    // the progress stays 35. For 102 the same 35 reaches its last level, and the progress is cut
    // to 30. For 103 the number replaces the old progress, so 40 followed by 12 gives 12 while
    // level 2 is kept.
    const struct {
        const char* what;
        int id;
        int level, progress;  // before
        int add;
        int newLevel, newProgress;
    } cases[] = {
        {"below the first amount", 101, 0, 0, 9, 0, 9},
        {"exactly the first amount", 101, 0, 0, 10, 1, 10},
        {"two amounts at once", 101, 0, 0, 35, 2, 35},
        {"the last level caps", 101, 2, 35, 25, 3, 60},
        {"past every amount", 101, 0, 0, 1000, 3, 60},
        {"nothing more at the last level", 101, 3, 60, 100, 3, 60},
        {"two levels only", 102, 0, 0, 35, 2, 30},
        {"stage is set: reached", 103, 0, 0, 30, 2, 30},
        {"stage is set: replayed lower", 103, 2, 40, 12, 2, 12},
        {"levels end with the amounts", 104, 0, 0, 500, 2, 30},
        {"no levels", 105, 0, 0, 50, 0, 0},
        {"huge level count", 106, 0, 0, 5, 1, 0},
        {"a negative level from the file", 101, -5, 0, 10, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRecord(c.id, c.level, c.progress);
        // Puts the state before the credit on disk, so the values read back below can come from
        // addExp() alone. The event counters are created afterwards and do not see this save.
        doc()->save(false);
        model_test::EventCounter events;
        progress_test::HonorAchieveEvents achieved;
        achv()->addExp(c.id, c.add);
        EXPECT_EQ(record(c.id)->evo_lv, c.newLevel);
        EXPECT_EQ(record(c.id)->exp, c.newProgress);
        EXPECT_EQ(events.count("dataupdate_honor"), 1);
        const bool gained = c.newLevel > std::max(c.level, 0);
        EXPECT_EQ(achieved.ids(), gained ? std::vector<int>{c.id} : std::vector<int>{});
        // The file is checked just for gains; this test makes no claim about saving progress that
        // falls short of a level.
        if (gained) {
            EXPECT_EQ(savedRecord(c.id)["evo_lv"], c.newLevel);
            EXPECT_EQ(savedRecord(c.id)["exp"], c.newProgress);
        }
    }
}

TEST_F(AchvControllerTest, AchievementsWithoutRecordOrRowAreLeftAlone) {
    setRecord(199, 1, 5);
    // 199 has a record but no row, and 555 has neither. Both ways of crediting must stay silent
    // and change nothing.
    for (int id : {199, 555}) {
        SCOPED_TRACE(id);
        model_test::EventCounter events;
        progress_test::HonorAchieveEvents achieved;
        achv()->addExp(id, 100);
        achv()->record(id, 100);
        EXPECT_EQ(events.total(), 0);
        EXPECT_TRUE(achieved.ids().empty());
    }
    EXPECT_EQ(record(199)->evo_lv, 1);
    EXPECT_EQ(record(199)->exp, 5);
    // A lookup with operator[] would have inserted an empty record for 555; the count shows that
    // none was left behind.
    EXPECT_EQ(doc()->getAchvs().count(555), 0u);
}

TEST_F(AchvControllerTest, RecordCreditsAtOnce) {
    progress_test::HonorAchieveEvents achieved;
    // Reaches the first amount of 10 exactly, and the level is there without any endBattle().
    achv()->record(101, 10);
    EXPECT_EQ(record(101)->evo_lv, 1);
    EXPECT_EQ(achieved.ids(), std::vector<int>{101});
}

// Battle progress waits for the end of the battle, is credited in id order
// and saved even when no level was gained; a new battle drops what an
// unfinished one collected.
TEST_F(AchvControllerTest, BattleProgressIsCreditedWhenTheBattleEnds) {
    // Collected before startBattle(), which throws it away; otherwise 103 would end the battle
    // with progress 50.
    achv()->recordBattleData(103, 50);
    achv()->startBattle();

    // 102 is recorded first and adds up to 4 + 6 = 10, as 101 does with 5 + 5. Both reach level 1,
    // yet 101 is announced first because credits go by id and not by time. 104 gets 3, below its
    // first amount of 10.
    achv()->recordBattleData(102, 4);
    achv()->recordBattleData(101, 5);
    achv()->recordBattleData(102, 6);
    achv()->recordBattleData(101, 5);
    achv()->recordBattleData(104, 3);
    EXPECT_EQ(record(101)->exp, 0);
    EXPECT_EQ(record(102)->exp, 0);

    progress_test::HonorAchieveEvents achieved;
    achv()->endBattle();
    EXPECT_EQ(achieved.ids(), (std::vector<int>{101, 102}));
    EXPECT_EQ(record(101)->evo_lv, 1);
    EXPECT_EQ(record(101)->exp, 10);
    EXPECT_EQ(record(102)->evo_lv, 1);
    EXPECT_EQ(record(104)->exp, 3);
    EXPECT_EQ(record(103)->exp, 0) << "collected before the battle started";
    EXPECT_EQ(savedRecord(104)["exp"], 3) << "progress without a level is kept on disk";

    achieved.clear();
    model_test::EventCounter events;
    // The first endBattle() emptied the collection, so ending again credits nothing a second time
    // and raises no event.
    achv()->endBattle();
    EXPECT_EQ(record(101)->exp, 10);
    EXPECT_TRUE(achieved.ids().empty());
    EXPECT_EQ(events.total(), 0);
}

// With the game's achievement table: progress counted by the facade and the
// battle reaches levels whose reward values are what the battle set-up adds.
TEST_F(AchvControllerTest, BattleBonusesFollowTheLevelsReached) {
    json tables = progress_test::realTables({"achv"});
    // One record is needed per achievement, so the name rows are derived from the ids in the
    // game's table instead of being listed by hand.
    json ids = json::array();
    for (const json& row : tables["achv"]) ids.push_back({{"achv_id", row["achv_id"]}});
    tables["achv_name"] = ids;
    useTables(tables);
    UserDataManager* data = UserDataManager::getInstance();
    // Enough coins to cover the purchases below.
    doc()->setCoin(1000000);

    // The cases run in order on the same records and build on each other: the fifth turret counts
    // on the four before it, and the replay of stage 12 on stage 30 being won.
    const struct {
        const char* what;
        std::function<void()> happen;
        int id;
        int level;
        int bonus;  // the reward value of that level
    } cases[] = {
        {"coins spent: 30000 in two purchases",
         [&] {
             // Spending is a negative change, and the two purchases add up: 4000 + 26000 = 30000.
             // The positive change in the next case leaves the level as it is.
             data->updateCoin(-4000, 0);
             data->updateCoin(-26000, 0);
         },
         101, 2, 2},
        {"coins earned count nothing", [&] { data->updateCoin(90000, 3); }, 101, 2, 2},
        {"stage 30 won", [&] { data->updateStage(30); }, 103, 2, 20},
        {"stage 12 replayed keeps the level", [&] { data->updateStage(12); }, 103, 2, 20},
        {"3000 kills in one battle",
         [&] {
             achv()->startBattle();
             // 2999 + 1 shows that kills are summed over the battle before they are credited.
             achv()->recordBattleData(102, 2999);
             achv()->recordBattleData(102, 1);
             achv()->endBattle();
         },
         102, 2, 4},
        {"a bow fully evolved", [&] { achv()->record(113, 1); }, 113, 1, 3},
        {"four turrets to level 99", [&] { for (int i = 0; i < 4; ++i) achv()->record(116, 1); }, 116, 4, 12},
        {"a fifth turret: still the last level", [&] { achv()->record(116, 1); }, 116, 4, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.happen();
        EXPECT_EQ(record(c.id)->evo_lv, c.level);
        EXPECT_EQ(achv()->getRewardValue(c.id, record(c.id)->evo_lv), c.bonus);
    }
    // Progress stops at the last amount, so five turrets still read 4.
    EXPECT_EQ(record(116)->exp, 4);
    // The stage number replaces the progress, so the replay leaves 12 here although the level
    // reached with stage 30 stays.
    EXPECT_EQ(record(103)->exp, 12);
}

}  // namespace
