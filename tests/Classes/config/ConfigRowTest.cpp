/*
 * Checks how a table row is read from JSON, written back and compared, mostly on
 * StageInfoConfigItem, and then holds the tables against a catalogue of their keys. create builds
 * a row from a node, the getters and dump show what it read, and isSameKey compares rows. The
 * catalogue test goes through the shared ConfigsManager instead: it loads rows, drops one by id
 * and inspects the dump. A row made by create is deleted by the test that made it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Classes/config/ConfigFixture.h"
#include "config/AchvNameConfigItem.h"
#include "config/BattleConfigItem.h"
#include "config/ConfigsManager.h"
#include "config/ItemCustomConfigItem.h"
#include "config/ItemNameConfigItem.h"
#include "config/ProjectShowConfigItem.h"
#include "config/StageInfoConfigItem.h"
#include "config/TutorialConfigItem.h"

using config_test::json;

namespace {

// A failed parse is reported together with the text, but does not stop the calling test.
JSONNode node(const std::string& text) {
    JSONNode n;
    EXPECT_TRUE(JSONNode::parse(text, n)) << text;
    return n;
}

std::string dumpRow(const StageInfoConfigItem& row) {
    JSONNode out;
    row.dump(out);
    return out.write();
}

}  // namespace

TEST(ConfigRow, ReadsKnownKeysAndSkipsTheMergeMarker) {
    StageInfoConfigItem* row =
        StageInfoConfigItem::create(node(R"({"stage_id":7,"attack_rate":1.5,"normal_monster":"1|2","validate":0})"));
    EXPECT_EQ(row->getConfigId(), 7);
    EXPECT_FLOAT_EQ(row->getAttackRate(), 1.5f);
    EXPECT_EQ(row->getNormalMonster(), "1|2");
    EXPECT_EQ(row->getBossMonCd(), 0);
    EXPECT_FLOAT_EQ(row->getHpRate(), 0.f);
    EXPECT_EQ(row->getSingleCd(), 0);
    EXPECT_EQ(row->getRewardId(), 0);
    // "validate" belongs to merging and is no field of the row, so it must not come back in the
    // dump.
    EXPECT_EQ(dumpRow(*row).find("validate"), std::string::npos);
    delete row;
}

TEST(ConfigRow, MemberNamesDecideExactlyAndTheLaterOfARepeatedKeyWins) {
    struct Case {
        const char* element;
        int id;
    };
    // Key names match exactly, so another case or a trailing space leaves the id at 0. The number
    // in [7] has no name and matches nothing. An int field takes a numeric string, cuts 3.9 to 3,
    // and reads true as 1 and null as 0.
    const std::vector<Case> cases = {
        {R"({})", 0},
        {R"({"stage_id":1,"stage_id":2})", 2},
        {R"({"Stage_Id":5})", 0},
        {R"({"stage_id ":5})", 0},
        {R"([7])", 0},
        {R"({"stage_id":"12"})", 12},
        {R"({"stage_id":3.9})", 3},
        {R"({"stage_id":true})", 1},
        {R"({"stage_id":null})", 0},
    };
    for (const auto& c : cases) {
        StageInfoConfigItem* row = StageInfoConfigItem::create(node(c.element));
        EXPECT_EQ(row->getConfigId(), c.id) << c.element;
        delete row;
    }
    // An element that is no object reads nothing.
    for (const JSONNode& scalar : {JSONNode("x", 5), JSONNode("x", "stage_id"), JSONNode(JSON_NULL)}) {
        // One of these scalars has the key's name as its value, which must not be taken for a key.
        StageInfoConfigItem* row = StageInfoConfigItem::create(scalar);
        EXPECT_EQ(row->getConfigId(), 0);
        delete row;
    }
}

TEST(ConfigRow, FieldsConvertByTheirType) {
    // Conversion follows the field and not the JSON type: 1001 becomes text in a string field,
    // "250ms" gives its leading number 250, and an array gives an int field 0.
    StageInfoConfigItem* row = StageInfoConfigItem::create(
        node(R"({"attack_rate":"2.5","hp_rate":3,"normal_monster":1001,"single_cd":"250ms","scene_id":[1]})"));
    EXPECT_FLOAT_EQ(row->getAttackRate(), 2.5f);
    EXPECT_FLOAT_EQ(row->getHpRate(), 3.f);
    EXPECT_EQ(row->getNormalMonster(), "1001");
    EXPECT_EQ(row->getSingleCd(), 250);
    EXPECT_EQ(row->getSceneId(), 0);
    delete row;
}

TEST(ConfigRow, DumpWritesEveryKeyInKeyOrder) {
    // One key is given and twelve are written: unset ints appear as 0, floats as 0.0 and strings
    // as empty.
    StageInfoConfigItem* row = StageInfoConfigItem::create(node(R"({"stage_id":4})"));
    EXPECT_EQ(dumpRow(*row),
              R"({"stage_id":4,"boss_mon_cd":0,"attack_growth":0.0,"hp_growth":0.0,"attack_rate":0.0,)"
              R"("normal_monster":"","single_cd":0,"scene_id":0,"hp_rate":0.0,"formation_id":0,)"
              R"("formation_amount":0,"reward_id":0})");
    delete row;
    // A float written back reads as the same float.
    row = StageInfoConfigItem::create(node(R"({"hp_rate":0.3,"attack_growth":1e-3})"));
    StageInfoConfigItem* again = StageInfoConfigItem::create(node(dumpRow(*row)));
    // The comparison is exact; a tolerance would hide digits lost on the way through text.
    EXPECT_EQ(again->getHpRate(), row->getHpRate());
    EXPECT_EQ(again->getAttackGrowth(), row->getAttackGrowth());
    // The text must be the short 0.3 and not a longer expansion of the float such as 0.30000001.
    EXPECT_NE(dumpRow(*again).find(R"("hp_rate":0.3,)"), std::string::npos);
    delete again;
    delete row;
}

TEST(ConfigRow, KeyConstantsAndAccessorsAreNamedAfterTheKeys) {
    // CONFIG_ID holds the id key of its own table, and that differs from table to table:
    // "stage_id", "battle_id", "itemid" or plain "id".
    EXPECT_STREQ(StageInfoConfigItem::CONFIG_ID, "stage_id");
    EXPECT_STREQ(StageInfoConfigItem::SINGLE_CD, "single_cd");
    EXPECT_STREQ(ItemCustomConfigItem::ITEM_4, "item_4");
    EXPECT_STREQ(BattleConfigItem::HP_GROWTH_AFTER_3MIN, "hp_growth_after_3min");
    EXPECT_STREQ(BattleConfigItem::CONFIG_ID, "battle_id");
    EXPECT_STREQ(ItemNameConfigItem::CONFIG_ID, "itemid");
    EXPECT_STREQ(TutorialConfigItem::CONFIG_ID, "id");
    BattleConfigItem* b = BattleConfigItem::create(node(R"({"hp_growth_after_3min":0.02,"battle_id":101})"));
    EXPECT_FLOAT_EQ(b->getHpGrowthAfter3min(), 0.02f);
    EXPECT_EQ(b->getConfigId(), 101);
    delete b;
    ProjectShowConfigItem* p = ProjectShowConfigItem::create(node(R"({"skill_1":111,"skill_4":114})"));
    EXPECT_EQ(p->getSkill1(), 111);
    EXPECT_EQ(p->getSkill4(), 114);
    delete p;
}

TEST(ConfigRow, RowsAreTheSameKeyExactlyWhenTheirIdsAreEqual) {
    StageInfoConfigItem* a = StageInfoConfigItem::create(node(R"({"stage_id":3,"single_cd":1})"));
    StageInfoConfigItem* b = StageInfoConfigItem::create(node(R"({"stage_id":3,"single_cd":2})"));
    StageInfoConfigItem* c = StageInfoConfigItem::create(node(R"({"stage_id":4})"));
    // These two rows differ in single_cd and still count as the same key, since the id decides.
    EXPECT_TRUE(a->isSameKey(b));
    EXPECT_FALSE(a->isSameKey(c));
    delete a;
    delete b;
    delete c;

    AchvNameConfigItem* n1 = AchvNameConfigItem::create(node(R"({"achv_id":101,"name_en":"A"})"));
    AchvNameConfigItem* n2 = AchvNameConfigItem::create(node(R"({"achv_id":101,"name_en":"B"})"));
    AchvNameConfigItem* n3 = AchvNameConfigItem::create(node(R"({"achv_id":102})"));
    // Has the same id number as n1, 101, so what tells the two apart is the row type.
    ItemNameConfigItem* other = ItemNameConfigItem::create(node(R"({"itemid":101})"));
    // Passing the row as its base type shows that the match also holds through a base pointer.
    const BaseTextConfigItem* base = n2;
    EXPECT_TRUE(n1->isSameKey(base));
    EXPECT_FALSE(n1->isSameKey(n3));
    EXPECT_FALSE(n1->isSameKey(other));  // a row of another text table
    EXPECT_EQ(n1->getText(), "");
    delete n1;
    delete n2;
    delete n3;
    delete other;
}

// The catalogue of every table: number of keys, the id key, the float keys
// and the string keys (all others are ints). Read from what each table dumps
// for a row read from an empty object, and the id key checked by merging.
TEST(ConfigRow, EveryTableHasItsCataloguedKeys) {
    // A key in neither set is expected to be an int. The count covers those too, so an int key
    // that is added or lost shows up although its name is not listed.
    struct Table {
        const char* key;
        size_t count;
        const char* idKey;
        std::set<std::string> floats;
        std::set<std::string> strings;
    };
    const std::set<std::string> none;
    const std::vector<Table> tables = {
        {"achv", 4, "achv_id", none, {"amount", "reward"}},
        {"achv_name", 9, "achv_id", none,
         {"name_ch", "reward_des_en", "des_ch", "des_en", "name_en", "reward_unit_en", "reward_unit_ch",
          "reward_des_ch"}},
        {"adv_custom", 5, "adv_id", none, none},
        {"adv_info", 13, "adv_id", {"attack_rate", "hp_rate"}, {"normal_monster"}},
        {"battle", 14, "battle_id", {"num_growth", "hp_growth", "hp_growth_after_3min", "atk_rate"}, {"normal_monster"}},
        {"battle_custom", 5, "battle_id", none, none},
        {"battle_info", 9, "battle_lv", none, none},
        {"boss_param", 2, "param_id", none, none},
        {"gift_pack", 6, "id", none, none},
        {"gift_pack_new", 8, "id", none, {"price"}},
        {"item", 4, "item_id", none, none},
        {"item_custom", 11, "custom_id", none, none},
        {"item_name", 5, "itemid", none, {"des_en", "name_ch", "des_ch", "name_en"}},
        {"monster", 19, "monster_id", {"body_rate"}, none},
        {"monster_formation", 3, "formation_id", none, {"formation_fix", "formation_time"}},
        {"monster_name", 3, "monster_id", none, {"name_en", "name_zh"}},
        {"player_level", 4, "level", none, none},
        {"project", 21, "arrow_id", none, none},
        {"project_name", 5, "project_id", none, {"des_en", "name_ch", "des_ch", "name_en"}},
        {"project_show", 8, "project_id", none, none},
        {"quest", 5, "quest_id", none, {"num", "reward"}},
        {"quest_name", 4, "quest_id", none, {"des", "des_new", "title"}},
        {"quest_reward", 7, "reward_id", none, none},
        {"reward_list", 5, "reward_id", none, none},
        {"shop_item", 12, "id", none, {"price", "des_ch", "name_ch", "des_en", "name_en"}},
        {"skill", 22, "skill_id", none, none},
        {"skill_name", 7, "skill_id", none, {"upg_title_en", "name_ch", "des_ch", "upg_title_ch", "des_en", "name_en"}},
        {"skill_show", 3, "skill_id", none, none},
        {"spinner", 5, "id", none, none},
        {"stage_custom", 6, "stage_id", none, none},
        {"stage_info", 12, "stage_id", {"attack_growth", "hp_growth", "attack_rate", "hp_rate"}, {"normal_monster"}},
        {"super_skill", 4, "skill_id", none, none},
        {"super_skill_name", 5, "skill_id", none, {"des_en", "name_en", "des_ch", "name_ch"}},
        {"text", 3, "text_id", none, {"text_en", "text_ch"}},
        {"tower_param", 4, "tower_id", none, none},
        {"tutorial", 8, "id", none, {"des_ch", "des_en"}},
        {"tutorial_resist", 3, "stage", {"body_rate"}, none},
    };
    ASSERT_EQ(tables.size(), 37u);
    json doc = json::object();
    // Two rows per table: an empty one, whose dump will show the default of each key, and one with
    // id 5 that is there to be dropped.
    for (const auto& t : tables) doc[t.key] = json::array({json::object(), json{{t.idKey, 5}, {"validate", 1}}});
    config_test::loadFresh(doc);

    // Dropping the row of id 5 by key leaves the empty row only.
    json drop = json::object();
    // Apart from the marker, the row to drop carries idKey alone, so the merge has nothing else to
    // find it by. With "validate" 0 the matching row is removed.
    for (const auto& t : tables) drop[t.key] = json::array({json{{t.idKey, 5}, {"validate", 0}}});
    JSONNode dropNode;
    ASSERT_TRUE(JSONNode::parse(drop.dump(), dropNode));
    ConfigsManager::getInstance()->update(dropNode);

    JSONNode all;
    ConfigsManager::getInstance()->dump(all);
    for (const auto& t : tables) {
        SCOPED_TRACE(t.key);
        auto it = all.find(t.key);
        ASSERT_NE(it, all.end());
        const JSONNode rows = *it;
        // A single row left is the sign that the drop matched the row of id 5 and spared the empty
        // one.
        ASSERT_EQ(rows.size(), 1u);
        const JSONNode row = rows.at(0);
        EXPECT_EQ(row.size(), t.count);
        std::set<std::string> seen;
        for (const JSONNode& member : row) {
            // insert gives false in second when the name is already in the set, which catches a
            // key dumped twice.
            EXPECT_TRUE(seen.insert(member.name()).second) << "repeated key " << member.name();
            const std::string text = member.write();
            // The written default gives the type away: quotes for a string, 0.0 for a float, 0 for
            // an int. A float key missing from floats would therefore fail here, as "0.0" against
            // "0".
            if (t.strings.count(member.name())) {
                EXPECT_EQ(text, "\"\"") << member.name();
            } else if (t.floats.count(member.name())) {
                EXPECT_EQ(text, "0.0") << member.name();
            } else {
                EXPECT_EQ(text, "0") << member.name();
            }
        }
        EXPECT_TRUE(seen.count(t.idKey));
        // The loop above judges just the keys that were dumped. These checks catch the opposite
        // case, a catalogued name that the table does not write, such as a misspelled one.
        for (const auto& k : t.floats) EXPECT_TRUE(seen.count(k)) << k;
        for (const auto& k : t.strings) EXPECT_TRUE(seen.count(k)) << k;
    }
}
