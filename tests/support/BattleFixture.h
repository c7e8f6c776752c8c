/*
 * Sets up game tables, a save document and cleared singletons for battle tests, and supplies a
 * settable scene and gzip helpers. The tables extend those of the equipment fixture, and SetUp
 * loads them before it creates the document. Equipment is a separate step: a test calls
 * equipForBattle when it needs a player with gear.
 */
#pragma once
// A player ready for battle: the armoury tables plus research skills, bow
// souls, stages, versus battles, reward lists and turret parameters, and a
// save document with bow 11, turret 21 and the three research items
// equipped and their skills unlocked. Stand-in scenes for the result rules.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "Classes/controllers/EquipFixture.h"
#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/PassiveSkillModel.h"
#include "Model/PlayerModel.h"
#include "controllers/BattleController.h"
#include "controllers/BattleSceneState.h"
#include "services/BattleService.h"

namespace battle_test {

using model_test::json;

// What the result rules read of a scene.
struct FakeScene : BattleSceneState {
    int hp = 100;
    int fullHp = 100;
    bool exitFlag = false;
    bool crashed = false;
    float time = 60.f;
    int getWallHp() const override { return hp; }
    int getWallFullHp() const override { return fullHp; }
    bool getExitFlag() const override { return exitFlag; }
    bool isWallCrash() const override { return crashed; }
    float getGameTime() const override { return time; }
};

// Merges the changes into the first row whose key equals id, keeping its other columns. If there
// is no such row it appends one that holds only the changes and the key, so columns left out are
// absent rather than zero.
inline void setRow(json& table, const char* key, int id, const json& changes) {
    for (json& row : table) {
        if (row[key] == id) {
            for (auto& [k, v] : changes.items()) row[k] = v;
            return;
        }
    }
    json row = changes;
    row[key] = id;
    table.push_back(row);
}

// Bow 11: skills 111 (active, cd 6), 112, 241 (passive speed, 150).
// Turret 21: skills 113 (paralysis, cd 8), 116 (paralysis passive, 500).
// Research 31 (hp 1000): 201 def 50, 202 hp_rec 5. 32 (damage 40): 211 mp
// 300, 212 mp_rec 15, 213 cool-down -250. 33 (atk 30): 221 repel 7, 222
// fatal 100, 223 multi-shot rate 500. Turrets 22 to 25 for the bullets.
inline json tables() {
    json t = equip_test::tables();
    for (int id : {22, 23, 24, 25}) {
        // Row ids are built from the piece: turret 22 gets arrow 22 * 10 + 1 = 221 and model 2201.
        // The tower_param rows further down use the same arrow ids, 211 to 251.
        t["project_show"].push_back({{"project_id", id}, {"position", 2}, {"element", 4}, {"unlock_stage", 0}});
        t["project"].push_back({{"arrow_id", id * 10 + 1}, {"element", 4}, {"model_id", id * 100 + 1}, {"atk", 10},
                                {"spd", 500}, {"max_lv", 10}});
    }
    // Must precede the setRow call for 33, which would otherwise append a row of its own and leave
    // two for the same project.
    t["project_show"].push_back({{"project_id", 33}, {"position", 3}, {"element", 1}, {"unlock_stage", 0}});
    setRow(t["project_show"], "project_id", 31, {{"skill_1", 201}, {"skill_2", 202}});
    setRow(t["project_show"], "project_id", 32, {{"skill_1", 211}, {"skill_2", 212}, {"skill_3", 213}});
    setRow(t["project_show"], "project_id", 33, {{"skill_1", 221}, {"skill_2", 222}, {"skill_3", 223}});
    setRow(t["project"], "arrow_id", 321, {{"atk", 40}});
    t["project"].push_back({{"arrow_id", 331}, {"element", 1}, {"atk", 30}, {"max_lv", 10}});
    setRow(t["project"], "arrow_id", 211, {{"model_id", 2101}, {"spd", 550}});
    setRow(t["project"], "arrow_id", 112, {{"spd", 1300}});
    setRow(t["skill"], "skill_id", 1131, {{"cd", 8}, {"max_level", 10}});
    setRow(t["skill"], "skill_id", 1161, {{"max_level", 10}});
    setRow(t["skill"], "skill_id", 2411, {{"cd", 8}});
    // A row id is the skill id times ten plus the level, so 2011 is skill 201 at level 1. Skill
    // 223 has rows for levels 1 and 2. The cool-down cut of 213 is stored as a positive 250.
    const struct {
        int row, param;
    } research[] = {{2011, 50},  {2021, 5},   {2111, 300}, {2121, 15}, {2131, 250},
                    {2211, 7},   {2221, 100}, {2231, 500}, {2232, 500}};
    for (const auto& r : research) {
        t["skill"].push_back({{"skill_id", r.row}, {"element", 0}, {"param1", r.param}, {"max_level", 10},
                              {"unlock_rank", 1}, {"unlock_level", 1}});
    }
    for (int id : {201, 202, 211, 212, 213, 221, 222, 223}) t["skill_show"].push_back({{"skill_id", id}});
    // Bow 11 at its second form, and the bow research's soul.
    t["super_skill"].push_back({{"skill_id", 5001}, {"atk", 0}, {"spd", 0}, {"special", 40}});
    // From here on whole tables are assigned, so rows the base fixture may have put under these
    // names are replaced, not extended.
    t["stage_info"] = json::array({
        {{"stage_id", 1}, {"scene_id", 3}, {"reward_id", 7}, {"normal_monster", "1|2"}},
        {{"stage_id", 21}, {"scene_id", 2}, {"reward_id", 7}, {"normal_monster", "3"}},
        {{"stage_id", 30}, {"scene_id", 0}, {"reward_id", 8}, {"normal_monster", "4|5"}},
        {{"stage_id", 500}, {"scene_id", 1}, {"reward_id", 8}, {"normal_monster", "6"}},
    });
    // Stages 505 and 510 have rows here but none in stage_info, while stages 1 and 30 have the
    // reverse.
    t["stage_custom"] = json::array({
        {{"stage_id", 21}, {"boss_param", 0}, {"mosterid", 8}},
        {{"stage_id", 21}, {"boss_param", 1}, {"mosterid", 9}},
        {{"stage_id", 500}, {"boss_param", 0}, {"mosterid", 50}},
        {{"stage_id", 505}, {"boss_param", 0}, {"mosterid", 55}},
        {{"stage_id", 510}, {"boss_param", 0}, {"mosterid", 60}},
    });
    // Battle 102 has no normal_monster column and no battle_custom row, which covers a battle with
    // sparse data.
    t["battle"] = json::array({
        {{"battle_id", 101}, {"lv_up_time", 150}, {"scene_id", 4}, {"reward_id", 9}, {"normal_monster", "11|12"}},
        {{"battle_id", 102}, {"lv_up_time", 300}, {"scene_id", 1}, {"reward_id", 9}},
    });
    t["battle_custom"] = json::array({{{"battle_id", 101}, {"mosterid", 13}}});
    t["monster"] = json::array({{{"monster_id", 1}, {"model_id", 104}}, {{"monster_id", 2}, {"model_id", 201}}});
    // Rates 100 and 0 draw for certain; 50 depends on the seed.
    t["reward_list"] = json::array({
        {{"reward_id", 7}, {"itemid", 1001}, {"count", 3}, {"rate", 100}, {"rate_lose", 0}},
        {{"reward_id", 7}, {"itemid", 1002}, {"count", 20}, {"rate", 50}, {"rate_lose", 50}},
        {{"reward_id", 9}, {"itemid", 1003}, {"count", 2}, {"rate", 100}, {"rate_lose", 100}},
        {{"reward_id", 5000}, {"itemid", 1001}, {"count", 1}, {"rate", 100}, {"rate_lose", 100}},
    });
    t["tower_param"] = json::array({
        {{"tower_id", 211}, {"rang", 700}, {"param1", 3}, {"param2", 800}},
        {{"tower_id", 221}, {"rang", 700}, {"param1", 9}, {"param2", 1500}},
        {{"tower_id", 231}, {"rang", 700}, {"param1", 4}, {"param2", 600}},
        {{"tower_id", 241}, {"rang", 700}, {"param1", 120}, {"param2", 900}},
        {{"tower_id", 251}, {"rang", 700}, {"param1", 5}, {"param2", 5}},
    });
    return t;
}

class BattleTest : public equip_test::EquipTest {
protected:
    void SetUp() override {
        EquipTest::SetUp();
        // Comes after the base SetUp so that the extended tables are the ones in force, and before
        // the new document is made.
        config_test::loadFresh(tables());
        doc()->initNewDoc();
        BattleModel::getInstance()->clear();
        BattleService::getInstance()->setNewRandom(false);
        // The controller keeps one scene for each value of the flag, so both are cleared. It is a
        // singleton and outlives the test, whereas a FakeScene may be a local of the test body.
        controller()->setSceneState(false, nullptr);
        controller()->setSceneState(true, nullptr);
        // Fixed to zero so that bonuses left by an earlier test cannot shift the expected
        // experience and coins.
        PlayerModel::getInstance()->setExpRate(0);
        PlayerModel::getInstance()->setExtraCoin(0);
    }
    void TearDown() override {
        controller()->setSceneState(false, nullptr);
        controller()->setSceneState(true, nullptr);
        BattleModel::getInstance()->clear();
        EquipTest::TearDown();
    }

    static BattleModel* battle() { return BattleModel::getInstance(); }
    static BattleController* controller() { return BattleController::getInstance(); }

    // Bow 11 at form 112 with its soul in slot 0, turret 21 in slot 0,
    // research at level 1, every skill of those pieces unlocked.
    void equipForBattle() {
        setEquip(11, 112, 1);
        data()->unlockSoul(11);
        setEquip(21, 211, 1);
        setEquip(31, 311, 1);
        setEquip(32, 321, 1);
        setEquip(33, 331, 1);
        // The second argument matches the position column of project_show: 1 for the bow, 2 for
        // the turret.
        doc()->setPositionEquip(0, 1, 11);
        doc()->setPositionEquip(0, 2, 21);
        setSkill(111, 1111, 1, 1);
        setSkill(113, 1131, 1, 1);
        setSkill(116, 1161, 1, 1);
        setSkill(241, 2411, 1, 1);
        for (int id : {201, 202, 211, 212, 213, 221, 222}) setSkill(id, id * 10 + 1, 1, 1);
        // Set apart from the loop because this skill is at level 2 and so needs row 2232 instead
        // of the one ending in 1.
        setSkill(223, 2232, 2, 1);
    }

    // Writes `text` gzip-compressed to `path`.
    static void writeGzip(const std::string& path, const std::string& text) {
        gzFile out = gzopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        if (!text.empty()) gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
        gzclose(out);
    }
    static std::string readGzip(const std::string& path) {
        gzFile in = gzopen(path.c_str(), "rb");
        std::string text;
        // A file that cannot be opened gives an empty string, the same as a file with no content;
        // a test that cares must check for the file itself.
        if (!in) return text;
        char buffer[4096];
        int n = 0;
        while ((n = gzread(in, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
        // Reached when gzread returns 0 at the end or a negative value on an error; in the latter
        // case the text read so far is returned.
        gzclose(in);
        return text;
    }
};

}  // namespace battle_test
