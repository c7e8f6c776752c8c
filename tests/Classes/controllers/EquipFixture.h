#pragma once
// A small armoury for the equipment, material and skill rule tests: a fresh
// save document over tables that hold just the rows these rules read, with
// helpers that put an equipment piece or a skill into a given state.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Model/ModelFixture.h"
#include "controllers/UserDataManager.h"

namespace equip_test {

using model_test::json;

// Equipment: bows 11 (wind) and 12 (earth), turret 21 (wind), research 31
// (coins) and 32 (crystals).
// Forms: 111 (5 levels, evolves into 112), 112 (3 levels, the last form),
// 121..125 (bow 12's forms, only for their kind bonus), 211 (100 levels,
// 10 experience each), 311 and 312 (research, costs with and without a cap),
// 313 (a highest level of 0), 321 (research paid in crystals).
// Materials: 3101 wind 15 exp, 3102 wind 4 exp, 3201 earth 10 exp,
// 3501 neutral 100 exp.
// Skills: 111 (bow 11, rank 1 level 1), 112 (bow 11, rank 1 level 3), 241
// (bow 11's passive, rank 2), 113 and 116 (turret 21), 121 (bow 12).
inline json tables() {
    json t = model_test::configTables();
    t["project_show"] = json::array({
        {{"project_id", 11}, {"position", 1}, {"element", 1}, {"unlock_stage", 0},
         {"skill_1", 111}, {"skill_2", 112}, {"skill_3", 241}, {"skill_4", 0}},
        {{"project_id", 12}, {"position", 1}, {"element", 2}, {"unlock_stage", 20}, {"skill_1", 121}},
        {{"project_id", 21}, {"position", 2}, {"element", 1}, {"unlock_stage", 5},
         {"skill_1", 113}, {"skill_2", 116}},
        {{"project_id", 31}, {"position", 3}, {"element", 2}, {"unlock_stage", 0}},
        {{"project_id", 32}, {"position", 3}, {"element", 3}, {"unlock_stage", 0}},
    });
    t["project"] = json::array({
        {{"arrow_id", 111}, {"element", 1}, {"model_id", 1101}, {"atk", 50}, {"atk_growth", 5}, {"atk_max", 70},
         {"spd", 1200}, {"spd_growth", 5}, {"spd_max", 1220}, {"upg_exp", 10}, {"upg_exp_growth", 5},
         {"max_lv", 5}, {"upg_item", 0}, {"upg_cost", 2}, {"upg_cost_growth", 1}, {"upg_cost_max", 0},
         {"upg_cost_type", 0}, {"evo_item", 9001}, {"evo_cost", 500}, {"evo_cost_type", 1}, {"evo_target", 112}},
        {{"arrow_id", 112}, {"element", 1}, {"model_id", 1102}, {"atk", 80}, {"upg_exp", 20}, {"max_lv", 3},
         {"upg_cost", 3}, {"upg_cost_type", 0}, {"evo_item", 0}, {"evo_target", 0}},
        {{"arrow_id", 121}, {"element", 2}}, {{"arrow_id", 123}, {"element", 2}},
        {{"arrow_id", 125}, {"element", 2}},
        {{"arrow_id", 211}, {"element", 1}, {"atk", 30}, {"upg_exp", 10}, {"max_lv", 100}, {"upg_cost", 1},
         {"upg_cost_type", 0}},
        {{"arrow_id", 311}, {"element", 2}, {"atk", 1000}, {"atk_growth", 100}, {"max_lv", 3}, {"upg_item", 8001},
         {"upg_cost", 100}, {"upg_cost_growth", 20}, {"upg_cost_max", 0}, {"upg_cost_type", 0}},
        {{"arrow_id", 312}, {"element", 2}, {"max_lv", 50}, {"upg_item", 8001}, {"upg_cost", 100},
         {"upg_cost_growth", 20}, {"upg_cost_max", 250}, {"upg_cost_type", 0}},
        {{"arrow_id", 313}, {"element", 2}, {"max_lv", 0}, {"upg_exp", 10}, {"upg_exp_growth", 5}},
        {{"arrow_id", 321}, {"element", 3}, {"max_lv", 3}, {"upg_item", 8001}, {"upg_cost", 5},
         {"upg_cost_type", 1}, {"evo_item", 9002}, {"evo_cost", 7}, {"evo_target", 322}},
        {{"arrow_id", 322}, {"element", 3}, {"max_lv", 3}},
    });
    t["item"] = json::array({
        {{"item_id", 3101}, {"type", 1}, {"exp", 15}, {"price", 1}},
        {{"item_id", 3102}, {"type", 1}, {"exp", 4}, {"price", 3}},
        {{"item_id", 3201}, {"type", 2}, {"exp", 10}, {"price", 2}},
        {{"item_id", 3501}, {"type", 0}, {"exp", 100}, {"price", 20}},
    });
    t["item_custom"] = json::array({
        {{"custom_id", 8001}, {"item_1", 3201}, {"num_1", 2}},
        {{"custom_id", 9001}, {"item_1", 3101}, {"num_1", 2}, {"item_2", 3501}, {"num_2", 1},
         {"item_5", 3201}, {"num_5", 3}},
        {{"custom_id", 9002}, {"item_1", 3501}, {"num_1", 1}},
        {{"custom_id", 7001}, {"item_1", 3101}, {"num_1", 1}, {"item_2", 3201}, {"num_2", 2}},
        {{"custom_id", 7002}, {"item_1", 3501}, {"num_1", 1}, {"item_4", 3102}, {"num_4", 2}},
    });
    t["super_skill"] = json::array({{{"skill_id", 1002}, {"atk", 20}, {"spd", 10}, {"special", 30}}});
    t["skill_show"] = json::array({{{"skill_id", 111}}, {{"skill_id", 112}}, {{"skill_id", 113}},
                                   {{"skill_id", 116}}, {{"skill_id", 121}}, {{"skill_id", 241}}});
    t["skill"] = json::array({
        {{"skill_id", 1111}, {"element", 1}, {"param1", 100}, {"param1_growth", 17}, {"mana_cost", 20},
         {"mana_cost_growth", 2}, {"cd", 6}, {"break_flag", 1}, {"max_level", 5}, {"unlock_rank", 1},
         {"unlock_level", 1}, {"upg_item", 7001}, {"upg_cost", 100}, {"upg_cost_growth", 50},
         {"upg_cost_max", 250}, {"upg_cost_type", 0}, {"evo_item", 7002}, {"evo_cost", 5},
         {"evo_cost_type", 1}, {"evo_target", 1112}, {"des_show_rate", 800}},
        {{"skill_id", 1112}, {"element", 1}, {"param1", 200}, {"param1_growth", 20}, {"mana_cost", 25},
         {"cd", 5}, {"max_level", 5}, {"unlock_rank", 2}, {"unlock_level", 1}, {"upg_cost", 300},
         {"evo_target", 0}},
        {{"skill_id", 1121}, {"element", 1}, {"param1", 40}, {"max_level", 0}, {"unlock_rank", 1},
         {"unlock_level", 3}},
        {{"skill_id", 2411}, {"element", 1}, {"param1", 150}, {"max_level", 10}, {"unlock_rank", 2},
         {"unlock_level", 1}},
        {{"skill_id", 1131}, {"element", 1}, {"param1", 300}, {"unlock_rank", 1}, {"unlock_level", 1}},
        {{"skill_id", 1161}, {"element", 1}, {"param1", 500}, {"unlock_rank", 1}, {"unlock_level", 10}},
        {{"skill_id", 1211}, {"element", 2}, {"param1", 60}, {"unlock_rank", 1}, {"unlock_level", 1}},
    });
    t["achv_name"] = json::array({{{"achv_id", 113}}, {{"achv_id", 114}}, {{"achv_id", 115}}, {{"achv_id", 116}}});
    t["achv"] = json::array();
    for (int id : {113, 114, 115, 116}) {
        t["achv"].push_back({{"achv_id", id}, {"max_lv", 1}, {"amount", "100"}, {"reward", "1"}});
    }
    return t;
}

// The model fixture's tables with the equipment, material and skill tables
// of the shipped Resources/data/data.json.
inline json shippedTables() {
    const json all = json::parse(model_test::slurp(std::string(VIGILOR_SOURCE_DIR) + "/Resources/data/data.json"));
    json t = model_test::configTables();
    for (const char* key : {"project_show", "project", "item", "item_custom", "super_skill", "skill", "skill_show"}) {
        t[key] = all.at(key);
    }
    return t;
}

class EquipTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        config_test::loadFresh(tables());
        doc()->init();
        doc()->setCoin(0);
        doc()->setCrystal(0);
    }

    UserDataManager* data() { return UserDataManager::getInstance(); }

    // Puts an equipment piece into a state (its document must exist).
    void setEquip(int id, int form, int level, int exp = 0) {
        EquipDoc* scratch = data()->getEquipDoc(id);
        ASSERT_NE(scratch, nullptr) << id;
        scratch->evo_id = form;
        scratch->evo_lv = form % 10;
        scratch->level = level;
        scratch->exp = exp;
        data()->equipEvolve(id);
    }
    EquipDoc equip(int id) { return *data()->getEquipDoc(id); }

    void setSkill(int id, int form, int evoLv, int level) {
        EquipDoc* scratch = data()->getSkillDoc(id);
        ASSERT_NE(scratch, nullptr) << id;
        scratch->evo_id = form;
        scratch->evo_lv = evoLv;
        scratch->level = level;
        data()->skillEvolve(id);
    }
    EquipDoc skill(int id) { return *data()->getSkillDoc(id); }

    // Exactly `count` units of a material.
    void holdMaterial(int id, int count) { data()->updateMaterial(id, count - data()->getMaterialCount(id), 0); }

    // The progress credited to an achievement so far (achievement records
    // are not masked).
    int achvProgress(int id) { return doc()->getAchvs().at(id)->exp; }

    json savedData() const { return savedFile()["data"]; }
    // The saved record of an equipment or skill ("equip" or "skill").
    json savedEntry(const char* key, int id) const {
        const json data = savedData();
        for (const json& entry : data[key]) {
            if (entry["id"] == id) return entry;
        }
        return json();
    }
};

}  // namespace equip_test
