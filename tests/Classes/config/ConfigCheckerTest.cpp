/*
 * Runs ConfigChecker over configuration documents and compares its messages word for word.
 * fitContent builds a document that passes, a test breaks a few cells of a fresh copy, and
 * checkContent loads it into the shared store and returns the list of problems. The table of
 * broken fixtures compares the whole list, so an edit must raise its own messages and no others.
 * Later tests cover values at the int limit, the order of the messages and the route through a
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Classes/config/ConfigFixture.h"
#include "config/ConfigChecker.h"
#include "engine/testkit/TempDir.h"

using config_test::json;

namespace {

// The smallest content that every rule accepts.
json fitContent() {
    json d = json::object();
    d["monster"] = json::array({{{"monster_id", 1001}, {"attack_spd", 500}, {"blood", 100}},
                                {{"monster_id", 1002}, {"attack_spd", 400}}});
    // The two lists pair up by position: 3 with 5 and 4 with 20. An entry added to one needs a
    // partner in the other.
    d["monster_formation"] = json::array({{{"formation_id", 1}, {"formation_fix", "3|4"}, {"formation_time", "5|20"}}});
    d["reward_list"] = json::array({{{"reward_id", 1}, {"itemid", 3101}, {"count", 1}, {"rate", 50}}});
    // Points at four other rows: monsters 1001 and 1002, formation 1 and reward list 1. Both
    // cool-downs are divisors and so stay above 0.
    d["stage_info"] = json::array({{{"stage_id", 1},
                                    {"single_cd", 200},
                                    {"boss_mon_cd", 100},
                                    {"normal_monster", "1001|1002"},
                                    {"formation_id", 1},
                                    {"reward_id", 1}}});
    d["stage_custom"] = json::array({{{"stage_id", 1}, {"mosterid", 1002}, {"start_time", 10}, {"quantity", 1}}});
    // Level 1 is where every arena starts, and a level listed here needs one battle row per arena.
    // Both parameters are divisors.
    d["battle_info"] = json::array({{{"battle_lv", 1}, {"win_fix_param", 10}, {"lose_fix_param", 12}}});
    json battles = json::array();
    // A battle id is arena x 100 + versus level, so level 1 gives 101, 201, 301 and 401. A
    // reward_id of 0 is accepted without a "reward_list" row.
    for (int arena = 1; arena <= 4; ++arena) {
        battles.push_back({{"battle_id", arena * 100 + 1},
                           {"battle_lv", 1},
                           {"single_cd", 100},
                           {"normal_monster", "1001"},
                           {"reward_id", 0}});
    }
    d["battle"] = battles;
    d["battle_custom"] = json::array({{{"battle_id", 101}, {"mosterid", 1001}}});
    d["tutorial_resist"] = json::array({{{"stage", 1}, {"monster", 1001}, {"body_rate", 0.5}}});
    // A piece's first form is its id x 10 + 1: 11 needs project row 111, and 21 needs 211. The bow
    // 11 and the research item 32 are looked for by id, and research item 33 must have position 3.
    // A skill named in a skill column must be in "skill_show".
    d["project_show"] = json::array({{{"project_id", 11}, {"position", 1}, {"skill_1", 111}},
                                     {{"project_id", 21}, {"position", 2}},
                                     {{"project_id", 31}, {"position", 3}},
                                     {{"project_id", 32}, {"position", 3}},
                                     {{"project_id", 33}, {"position", 3}}});
    // Speed at a level is spd + (level - 1) x spd_growth and must stay above 0 up to max_lv: row
    // 111 ends at 800 - 49 x 10 = 310. Rows 311, 321 and 331 have no speed, which is accepted
    // because their pieces sit at position 3.
    d["project"] = json::array({{{"arrow_id", 111}, {"spd", 800}, {"spd_growth", -10}, {"max_lv", 50},
                                 {"upg_item", 1}, {"evo_target", 112}, {"evo_item", 1}},
                                {{"arrow_id", 112}, {"spd", 900}, {"max_lv", 60}},
                                {{"arrow_id", 211}, {"spd", 500}, {"max_lv", 1}},
                                {{"arrow_id", 311}},
                                {{"arrow_id", 321}},
                                {{"arrow_id", 331}}});
    // The material list that upg_item and evo_item in "project" and "skill" refer to; its own
    // items must be in "item".
    d["item_custom"] = json::array({{{"custom_id", 1}, {"item_1", 3101}, {"num_1", 2}}});
    d["item"] = json::array({{{"item_id", 3101}, {"exp", 10}}});
    d["skill_show"] = json::array({{{"skill_id", 111}}});
    // Shown skills follow the same id rule as pieces: 111 needs row 1111. The evolution target
    // 1112 must exist too.
    d["skill"] = json::array({{{"skill_id", 1111}, {"cd", 8}, {"evo_target", 1112}, {"upg_item", 1}},
                              {{"skill_id", 1112}, {"cd", 7}},
                              {{"skill_id", 2011}, {"cd", 0}}});  // a passive skill needs no cool-down
    // The type of a quest is id / 100, and three types are the least allowed, so these rows give
    // just 1, 2 and 3. The target -3 shows that a list entry may be negative.
    d["quest"] = json::array({{{"quest_id", 101}, {"num", "10|20"}, {"reward", "1|2"}},
                              {{"quest_id", 201}, {"num", "1"}, {"reward", "1"}},
                              {{"quest_id", 301}, {"num", "-3"}, {"reward", "2"}}});
    d["quest_reward"] = json::array({{{"reward_id", 1}, {"item_1", 10}}, {{"reward_id", 2}, {"item_1", 20}}});
    // Both lists hold one entry per level, so max_lv 2 needs two in each.
    d["achv"] = json::array({{{"achv_id", 101}, {"amount", "10|30"}, {"reward", "1|2"}, {"max_lv", 2}}});
    return d;
}

// check takes no document: it reads what the store holds, so the load must come first.
std::vector<std::string> checkContent(const json& content) {
    config_test::loadFresh(content);
    return ConfigChecker::check();
}

using Edit = std::function<void(json&)>;

}  // namespace

// The baseline for the broken fixtures: a message here would also turn up in their lists.
TEST(ConfigChecker, TheFitContentPasses) { EXPECT_EQ(checkContent(fitContent()), std::vector<std::string>{}); }

TEST(ConfigChecker, RefusesEachBrokenFixtureWithItsMessage) {
    struct Case {
        const char* name;
        Edit edit;
        std::vector<std::string> expected;
    };
    // A missing cell, or one with text that is no number, reads as 0 and meets the same rule as a
    // written 0. A list cell with a bad entry raises its own message and then counts as 0 entries
    // when lists are paired: "5|2x" also gives 2 against 0. A speed message names the first level
    // that fails: 800 - 20 x (level - 1) reaches 0 at level 41, and levels 42 to 50 are not
    // reported.
    const std::vector<Case> cases = {
        // Divisors.
        {"single_cd 0", [](json& d) { d["stage_info"][0]["single_cd"] = 0; },
         {R"("stage_info" row 1: "single_cd" is 0, must be above 0: it divides the single-monster interval)"}},
        {"boss_mon_cd missing", [](json& d) { d["stage_info"][0].erase("boss_mon_cd"); },
         {R"("stage_info" row 1: "boss_mon_cd" is 0, must be above 0: it divides the boss-call interval)"}},
        {"battle single_cd negative", [](json& d) { d["battle"][2]["single_cd"] = -5; },
         {R"("battle" row 301: "single_cd" is -5, must be above 0: it divides the single-monster interval)"}},
        {"win_fix_param 0", [](json& d) { d["battle_info"][0]["win_fix_param"] = 0; },
         {R"("battle_info" row 1: "win_fix_param" is 0, must be above 0: it divides the cups won)"}},
        {"lose_fix_param 0", [](json& d) { d["battle_info"][0]["lose_fix_param"] = "none"; },
         {R"("battle_info" row 1: "lose_fix_param" is 0, must be above 0: it divides the cups lost)"}},
        {"attack_spd 0", [](json& d) { d["monster"][1]["attack_spd"] = 0; },
         {R"("monster" row 1002: "attack_spd" is 0, must be above 0: it divides the attack interval)"}},
        {"active skill cd 0", [](json& d) { d["skill"][1]["cd"] = 0; },
         {R"("skill" row 1112: "cd" is 0, must be above 0: the cool-down of an active skill divides its progress)"}},
        {"bow speed reaches 0", [](json& d) { d["project"][0]["spd_growth"] = -20; },
         {R"("project" row 111: speed at level 41 is 0 ("spd" + (level - 1) x "spd_growth"), must be above 0: it divides the shooting cool-down)"}},
        {"turret speed 0", [](json& d) { d["project"][2]["spd"] = 0; },
         {R"("project" row 211: speed at level 1 is 0 ("spd" + (level - 1) x "spd_growth"), must be above 0: it divides the shooting cool-down)"}},
        // List cells.
        {"malformed pool", [](json& d) { d["stage_info"][0]["normal_monster"] = "1001||1002"; },
         {R"("stage_info" row 1: "normal_monster" "1001||1002" is not a '|'-separated list of integers)"}},
        {"wave lists of unequal length", [](json& d) { d["monster_formation"][0]["formation_time"] = "5|20|40"; },
         {R"("monster_formation" row 1: "formation_fix" has 2 entries and "formation_time" 3; they must pair up)"}},
        {"no waves", [](json& d) { d["monster_formation"][0]["formation_fix"] = ""; },
         {R"("monster_formation" row 1: "formation_fix" has no waves; the wave counts divide by the number of waves)"}},
        {"wave time not a number", [](json& d) { d["monster_formation"][0]["formation_time"] = "5|2x"; },
         {R"("monster_formation" row 1: "formation_time" "5|2x" is not a '|'-separated list of integers)",
          R"("monster_formation" row 1: "formation_fix" has 2 entries and "formation_time" 0; they must pair up)"}},
        {"quest lists of unequal length", [](json& d) { d["quest"][0]["reward"] = "1"; },
         {R"("quest" row 101: "num" has 2 entries and "reward" 1; they must pair up)"}},
        {"quest without target", [](json& d) { d["quest"][1].erase("num"); },
         {R"("quest" row 201: "num" has no entries; a quest needs a target)"}},
        {"achievement amounts short", [](json& d) { d["achv"][0]["amount"] = "10"; },
         {R"("achv" row 101: "amount" has 1 entries and "max_lv" is 2; they must pair up)"}},
        {"achievement rewards long", [](json& d) { d["achv"][0]["reward"] = "1|2|3"; },
         {R"("achv" row 101: "reward" has 3 entries and "max_lv" is 2; they must pair up)"}},
        {"achievement without levels", [](json& d) { d["achv"][0]["max_lv"] = 0; },
         {R"("achv" row 101: "max_lv" is 0, must be at least 1)"}},
        {"list entry beyond int", [](json& d) { d["achv"][0]["amount"] = "10|3000000000"; },
         {R"("achv" row 101: "amount" "10|3000000000" is not a '|'-separated list of integers)",
          R"("achv" row 101: "amount" has 0 entries and "max_lv" is 2; they must pair up)"}},
        // Ids that must name rows.
        {"stage without monsters", [](json& d) { d["stage_info"][0]["normal_monster"] = ""; },
         {R"("stage_info" row 1: "normal_monster" is empty; a fight needs monsters)"}},
        {"stage monster missing", [](json& d) { d["stage_info"][0]["normal_monster"] = "1001|1003"; },
         {R"("stage_info" row 1: monster 1003 of "normal_monster" has no "monster" row)"}},
        {"stage formation missing", [](json& d) { d["stage_info"][0]["formation_id"] = 2; },
         {R"("stage_info" row 1: "formation_id" 2 has no "monster_formation" row)"}},
        {"stage reward list missing", [](json& d) { d["stage_info"][0]["reward_id"] = 7; },
         {R"("stage_info" row 1: "reward_id" 7 has no "reward_list" rows)"}},
        {"scripted stage monster missing", [](json& d) { d["stage_custom"][0]["mosterid"] = 999; },
         {R"("stage_custom" row 1: "mosterid" 999 has no "monster" row)"}},
        {"scripted battle monster missing", [](json& d) { d["battle_custom"][0].erase("mosterid"); },
         {R"("battle_custom" row 101: "mosterid" 0 has no "monster" row)"}},
        {"battle monster missing", [](json& d) { d["battle"][3]["normal_monster"] = "1004"; },
         {R"("battle" row 401: monster 1004 of "normal_monster" has no "monster" row)"}},
        {"battle reward list missing", [](json& d) { d["battle"][0]["reward_id"] = 5000; },
         {R"("battle" row 101: "reward_id" 5000 has no "reward_list" rows)"}},
        {"hint monster missing", [](json& d) { d["tutorial_resist"][0]["monster"] = 1; },
         {R"("tutorial_resist" row 1: "monster" 1 has no "monster" row)"}},
        {"piece without first form", [](json& d) { d["project"][2]["arrow_id"] = 212; },
         {R"("project_show" row 21: its first form 211 has no "project" row)"}},
        {"piece skill missing", [](json& d) { d["project_show"][1]["skill_3"] = 123; },
         {R"("project_show" row 21: "skill_3" 123 has no "skill_show" row)"}},
        {"evolution target missing", [](json& d) { d["project"][0]["evo_target"] = 113; },
         {R"("project" row 111: "evo_target" 113 has no "project" row)"}},
        {"upgrade materials missing", [](json& d) { d["project"][1]["upg_item"] = 4; },
         {R"("project" row 112: "upg_item" 4 has no "item_custom" row)"}},
        {"evolution materials missing", [](json& d) { d["project"][0]["evo_item"] = 9; },
         {R"("project" row 111: "evo_item" 9 has no "item_custom" row)"}},
        {"skill without first form", [](json& d) { d["skill_show"].push_back({{"skill_id", 112}}); },
         {R"("skill_show" row 112: its first form 1121 has no "skill" row)"}},
        {"skill evolution missing", [](json& d) { d["skill"][1]["evo_target"] = 1113; },
         {R"("skill" row 1112: "evo_target" 1113 has no "skill" row)"}},
        {"skill materials missing", [](json& d) { d["skill"][0]["evo_item"] = 3; },
         {R"("skill" row 1111: "evo_item" 3 has no "item_custom" row)"}},
        {"material missing", [](json& d) { d["item_custom"][0]["item_5"] = 3999; },
         {R"("item_custom" row 1: "item_5" 3999 has no "item" row)"}},
        {"quest reward missing", [](json& d) { d["quest"][2]["reward"] = "3"; },
         {R"("quest" row 301: reward 3 of "reward" has no "quest_reward" row)"}},
        // Rows the rules take for granted.
        {"two quest types", [](json& d) { d["quest"][2]["quest_id"] = 102; },
         {R"("quest": 2 quest types (id / 100); three quests of different types are drawn, so at least three are needed)"}},
        {"research item missing",
         [](json& d) {
             // Index 3 is item 32. Its "project" row 321 stays behind, since a form without a
             // piece raises no message.
             d["project_show"].erase(3);  // 32
         },
         {R"("project_show": the research item 32 is missing)"}},
        {"research item misplaced as a turret without speed", [](json& d) { d["project_show"][4]["position"] = 2; },
         {R"("project" row 331: speed at level 1 is 0 ("spd" + (level - 1) x "spd_growth"), must be above 0: it divides the shooting cool-down)",
          R"("project_show" row 33: the research item has position 2, must be 3)"}},
        {"starting bow missing",
         [](json& d) {
             // The bow goes with both its forms. Row 112 is erased before 111, because erasing
             // index 0 first would move 112 down to it.
             d["project_show"].erase(0);
             d["project"].erase(1);
             d["project"].erase(0);
         },
         {R"("project_show": the starting bow 11 is missing)"}},
        {"no band for stage 1", [](json& d) { d["stage_info"][0]["stage_id"] = 2; },
         {R"("stage_info": no row for stage 1 (an id of 1 or less))"}},
        {"no versus level 1",
         [](json& d) {
             // Moves the sole level from 1 to 2 and renumbers the battles to 102, 202, 302 and
             // 402. Level 2 then has its four arenas, and the missing level 1 is the one problem
             // left.
             d["battle_info"][0]["battle_lv"] = 2;
             for (int i = 0; i < 4; ++i) d["battle"][i]["battle_id"] = (i + 1) * 100 + 2;
             d["battle_custom"][0]["battle_id"] = 102;
         },
         {R"("battle_info": no row for versus level 1, where every arena starts)"}},
        {"arena battle missing", [](json& d) { d["battle"].erase(1); },
         {R"("battle": no row 201 for arena 2 at versus level 1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document per case keeps the edits from piling up.
        json content = fitContent();
        c.edit(content);
        EXPECT_EQ(checkContent(content), c.expected);
    }
}

// A downloaded table may give any highest level: the speed rule must not walk
// the levels one by one (nor step past the int range).
TEST(ConfigChecker, SpeedRuleCopesWithHighestLevelsUpToTheIntLimit) {
    json content = fitContent();
    content["project"][1]["max_lv"] = 2147483647;  // 900 at every level
    EXPECT_EQ(checkContent(content), std::vector<std::string>{});

    // The speed falls by 1 per level and first reaches 0 at the very last one: 2147483646 -
    // (2147483647 - 1) x 1 = 0. Looking at the first levels alone would miss it.
    content["project"][1]["spd"] = 2147483646;
    content["project"][1]["spd_growth"] = -1;
    EXPECT_EQ(checkContent(content),
              std::vector<std::string>{R"("project" row 112: speed at level 2147483647 is 0 ("spd" + (level - 1) x "spd_growth"), must be above 0: it divides the shooting cool-down)"});
}

TEST(ConfigChecker, IdsNearTheIntLimitNameIdsBeyondIt) {
    json content = fitContent();
    // The first form is 2147483647 x 10 + 1 = 21474836471, which does not fit an int. The message
    // must show that number and not a wrapped one.
    content["skill_show"].push_back({{"skill_id", 2147483647}});
    EXPECT_EQ(checkContent(content),
              std::vector<std::string>{
                  R"("skill_show" row 2147483647: its first form 21474836471 has no "skill" row)"});

    content = fitContent();
    // The two divisors of this level are above 0, so what remains is the lack of a battle row in
    // each of the four arenas.
    content["battle_info"].push_back({{"battle_lv", 2147483647}, {"win_fix_param", 10}, {"lose_fix_param", 12}});
    std::vector<std::string> expected;
    for (int arena = 1; arena <= 4; ++arena) {
        // The LL makes the sum 64-bit: for arena 1 it is 100 + 2147483647 = 2147483747, past the
        // int range.
        expected.push_back("\"battle\": no row " + std::to_string(arena * 100LL + 2147483647) + " for arena " +
                           std::to_string(arena) + " at versus level 2147483647");
    }
    EXPECT_EQ(checkContent(content), expected);
}

TEST(ConfigChecker, ProblemsAreListedInRuleOrder) {
    json content = fitContent();
    // The quest edit is made first but its message must come last, so the order has to follow the
    // rules and not the edits. Dropping quest 301 leaves types 1 and 2.
    content["quest"].erase(2);
    content["monster"][0]["attack_spd"] = 0;
    content["stage_info"][0]["formation_id"] = 3;
    const auto problems = checkContent(content);
    ASSERT_EQ(problems.size(), 3u);
    // rfind with position 0 can match at the start alone, so this tests a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(problems[0].rfind("\"monster\" row 1001", 0), 0u);
    EXPECT_EQ(problems[1].rfind("\"stage_info\" row 1: \"formation_id\"", 0), 0u);
    EXPECT_EQ(problems[2].rfind("\"quest\": 2 quest types", 0), 0u);
}

TEST(ConfigChecker, CheckFileLoadsThroughTheServiceFirst) {
    eng::testkit::TempDir dir;
    std::vector<std::string> problems;
    EXPECT_FALSE(ConfigChecker::checkFile(dir.file("missing.json"), problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("does not load"), std::string::npos);

    json content = fitContent();
    // This document reaches the store through a file and not through loadFresh, so the tables that
    // fitContent leaves out are written as empty here. Otherwise rows of an earlier test could
    // stay in the store.
    for (const auto& key : config_test::tableKeys())
        if (!content.contains(key)) content[key] = json::array();
    content["monster"][0]["attack_spd"] = 0;
    {
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before checkFile reads the file.
        std::ofstream(dir.file("doc.json")) << content.dump(2);
    }
    // True says that the file loaded, not that it passed. The list then holds the new problem
    // alone, so the "does not load" message of the first call is gone.
    EXPECT_TRUE(ConfigChecker::checkFile(dir.file("doc.json"), problems));
    EXPECT_EQ(problems, std::vector<std::string>{
                            R"("monster" row 1001: "attack_spd" is 0, must be above 0: it divides the attack interval)"});
}
