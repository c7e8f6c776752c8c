/*
 * Checks the text lookups of the StringManager singleton against small hand-made tables. The
 * "text" rows are taken in by init and then held, while names are read from the configuration
 * store on each call. Store and manager both outlive a test, so a test fills the tables, resets
 * the manager and then calls init, in that order. The replace function and the fixed locale are
 * checked without tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/config/ConfigFixture.h"
#include "common/LocalizationManager.h"
#include "common/StringManager.h"

using config_test::json;

namespace {

StringManager* strings() { return StringManager::getInstance(); }

// The tables of `tables` and a manager on which init has not run, whatever
// ran before in this process.
void freshStart(const json& tables) {
    config_test::loadFresh(tables);
    strings()->resetForTests();
}

json content() {
    json d = json::object();
    // Id 1 comes twice with different texts, to show that the first row wins; id 2 has no text at
    // all.
    d["text"] = json::array({{{"text_id", 1}, {"text_en", "Play"}, {"text_ch", "ch"}},
                             {{"text_id", 2}},
                             {{"text_id", 1}, {"text_en", "Second"}}});
    // 1131 lacks the rate and 1141 lacks the whole row; the two lead to different rates, 0 and
    // 1000.
    d["skill"] = json::array({{{"skill_id", 1111}, {"des_show_rate", 1500}},
                              {{"skill_id", 1121}, {"des_show_rate", 333}},
                              {{"skill_id", 1131}}});
    // The Chinese cell of 1151 holds a # while the English one does not, so reading the wrong
    // column would give a number instead of "Plain".
    d["skill_name"] = json::array(
        {{{"skill_id", 1111}, {"name_en", "Fire rain"}, {"upg_title_en", "Damage"}, {"des_en", "Deals # then #"}},
         {{"skill_id", 1121}, {"des_en", "Freeze #"}},
         {{"skill_id", 1131}, {"des_en", "Shows #"}},
         {{"skill_id", 1141}, {"des_en", "No row: #"}},
         {{"skill_id", 1151}, {"des_en", "Plain"}, {"des_ch", "#"}}});
    // The same trap for quests: 201 has its # in "des", and the expected text comes from
    // "des_new".
    d["quest_name"] = json::array({{{"quest_id", 101}, {"title", "Hunter"}, {"des_new", "Kill # monsters"}},
                                   {{"quest_id", 201}, {"des_new", "Win a battle"}, {"des", "#"}}});
    d["shop_item"] = json::array({{{"id", 101}, {"name_en", "Coin pack"}, {"name_ch", "ch"}, {"tab", 1}}});
    d["project_name"] = json::array({{{"project_id", 111}, {"name_en", "Bow"}, {"des_en", "A bow"}}});
    d["achv_name"] = json::array({{{"achv_id", 101},
                                   {"name_en", "Spender"},
                                   {"des_en", "Spend coins"},
                                   {"reward_des_en", "Extra coins"},
                                   {"reward_unit_en", "%"}}});
    d["item_name"] = json::array({{{"itemid", 3101}, {"name_en", "Wind stone"}, {"des_en", "Light"}}});
    d["super_skill_name"] = json::array({{{"skill_id", 1001}, {"name_en", "Soul"}, {"des_en", "Soul text"}}});
    return d;
}

}  // namespace

TEST(StringManager, GetStringBeforeInitFindsNothing) {
    freshStart(content());
    // The tables already hold text 1 and piece 111, so the empty answers come from init not having
    // run.
    EXPECT_EQ(strings()->getString(1), "");
    EXPECT_EQ(strings()->getEquipName(111), "");
}

TEST(StringManager, InitKeepsTheFirstTextOfAnIdAndNeverChangesAHeldText) {
    freshStart(content());
    strings()->init();
    EXPECT_EQ(strings()->getString(1), "Play");
    EXPECT_EQ(strings()->getString(2), "");  // a row without "text_en"
    EXPECT_EQ(strings()->getString(3), "");

    json refill = content();
    refill["text"] = json::array({{{"text_id", 1}, {"text_en", "Changed"}}, {{"text_id", 3}, {"text_en", "New"}}});
    refill["project_name"][0]["name_en"] = "Longbow";
    // Fills the store again without resetting the manager, which keeps the texts it already holds.
    // The second init then adds id 3 but leaves id 1 at "Play".
    config_test::loadFresh(refill);
    strings()->init();
    EXPECT_EQ(strings()->getString(1), "Play");
    EXPECT_EQ(strings()->getString(3), "New");
    // The name lookups read the tables on every call.
    EXPECT_EQ(strings()->getEquipName(111), "Longbow");
}

TEST(StringManager, NameLookupsReadTheEnglishColumns) {
    freshStart(content());
    strings()->init();
    EXPECT_EQ(strings()->getEquipName(111), "Bow");
    EXPECT_EQ(strings()->getEquipDescription(111), "A bow");
    EXPECT_EQ(strings()->getSkillName(1111), "Fire rain");
    EXPECT_EQ(strings()->getSkillPrimaryKeyName(1111), "Damage");
    EXPECT_EQ(strings()->getSuperSkillName(1001), "Soul");
    EXPECT_EQ(strings()->getSuperSkillDes(1001), "Soul text");
    EXPECT_EQ(strings()->getAchvName(101), "Spender");
    EXPECT_EQ(strings()->getAchvDescription(101), "Spend coins");
    EXPECT_EQ(strings()->getAchvReward(101), "Extra coins");
    EXPECT_EQ(strings()->getAchvValue(101), "%");
    EXPECT_EQ(strings()->getMaterialName(3101), "Wind stone");
    EXPECT_EQ(strings()->getMaterialDesc(3101), "Light");
    EXPECT_EQ(strings()->getQuestName(101), "Hunter");
    EXPECT_EQ(strings()->getGoodsName(101), "Coin pack");
    // None of these ids has a row in the tables read here. A missing row gives an empty text, even
    // where a number was to be filled in.
    for (int missing : {0, 7, 99999}) {
        EXPECT_EQ(strings()->getEquipName(missing), "");
        EXPECT_EQ(strings()->getSkillDescription(missing, 5), "");
        EXPECT_EQ(strings()->getQuestDesc(missing, 5), "");
        EXPECT_EQ(strings()->getGoodsName(missing), "");
        EXPECT_EQ(strings()->getAchvValue(missing), "");
    }
}

TEST(StringManager, TheFirstHashTakesTheShownNumber) {
    freshStart(content());
    strings()->init();
    struct Case {
        int form;
        int value;
        const char* text;
    };
    // The number shown is value x des_show_rate / 1000, cut to a whole number, and it replaces the
    // first # alone.
    const Case cases[] = {
        {1111, 20, "Deals 30 then #"},  // 1500 x 20 / 1000
        {1121, 10, "Freeze 3"},         // 333 x 10 / 1000 = 3.33
        {1121, -10, "Freeze -3"},       // truncated toward zero
        {1131, 50, "Shows 0"},          // a row without "des_show_rate" reads 0
        {1141, 7, "No row: 7"},         // no "skill" row: the rate is 1000
        {1151, 7, "Plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(strings()->getSkillDescription(c.form, c.value), c.text) << c.form;
    // A quest shows the number as it is, with no rate applied.
    EXPECT_EQ(strings()->getQuestDesc(101, 25), "Kill 25 monsters");
    EXPECT_EQ(strings()->getQuestDesc(201, 25), "Win a battle");
}

TEST(StringManager, ReplaceChangesAtMostCountOccurrences) {
    struct Case {
        const char* source;
        const char* replacement;
        const char* target;
        int count;
        const char* result;
    };
    // The count is an upper limit: 5 on two marks changes two. For "a#b" with "##" and count 2,
    // the first round gives "a##b" and the second hits the first of the new marks, giving "a###b".
    // A negative count means no limit, and an empty target changes nothing.
    const Case cases[] = {
        {"a#b#c", "1", "#", 0, "a#b#c"},
        {"a#b#c", "1", "#", 1, "a1b#c"},
        {"a#b#c", "1", "#", 2, "a1b1c"},
        {"a#b#c", "1", "#", 5, "a1b1c"},
        {"abab", "x", "ab", 1, "xab"},
        {"a#b", "##", "#", 2, "a###b"},  // each search starts again at the beginning
        {"a#b#c", "#", "#", -1, "a#b#c"},  // every occurrence, without looping forever
        {"a#b#c", "", "#", -1, "abc"},
        {"abc", "x", "", 3, "abc"},
        {"", "x", "#", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringManager::replace(c.source, c.replacement, c.target, c.count), c.result)
            << c.source << " " << c.count;
    }
}

TEST(LocalizationManager, TheLocaleStaysZero) {
    LocalizationManager::getInstance()->init();
    EXPECT_EQ(LocalizationManager::getInstance()->getLocale(), 0);
}
