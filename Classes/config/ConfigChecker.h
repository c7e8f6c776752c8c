#pragma once
// Refuses configuration content that the game's rules cannot run on. The
// store itself reads any document; these are the checks a document must pass
// before it ships. Every rule is here, each with its own message of the form
//   "table" row <id>: <what is wrong>
//
// Divisors (each must be above 0):
//  1. "stage_info" "single_cd" and "boss_mon_cd" (1 000 000 / value is the
//     single-monster and boss-call interval).
//  2. "battle" "single_cd".
//  3. "battle_info" "win_fix_param" and "lose_fix_param" (divide the cups).
//  4. "monster" "attack_spd" (1000 / value is the attack interval).
//  5. "skill" "cd" of every form of an active skill (form id / 10 one of
//     111-113, 121-123, 131-133, 141-143): the cool-down sweep divides by it.
//  6. "project" forms of bows and turrets ("project_show" position 1 or 2 of
//     form id / 10): "spd" + (level - 1) x "spd_growth" at every level from 1
//     to "max_lv" (the shooting cool-down divides by it).
// List cells ('|'-separated decimal integers):
//  7. "normal_monster" of "stage_info" and "battle", "formation_fix" and
//     "formation_time" of "monster_formation", "amount" and "reward" of
//     "achv", "num" and "reward" of "quest" hold only such integers (no empty
//     piece).
//  8. "monster_formation": "formation_fix" has at least one entry and as many
//     as "formation_time".
//  9. "quest": "num" has at least one entry and as many as "reward".
// 10. "achv": "max_lv" is at least 1 and "amount" and "reward" each have
//     exactly "max_lv" entries.
// Ids that must name rows:
// 11. "stage_info": "normal_monster" is not empty and each id is a "monster"
//     row; "formation_id" is a "monster_formation" row; a non-zero
//     "reward_id" is a "reward_list" list.
// 12. "stage_custom" and "battle_custom": "mosterid" is a "monster" row.
// 13. "battle": "normal_monster" is not empty and each id is a "monster" row;
//     a non-zero "reward_id" is a "reward_list" list.
// 14. "tutorial_resist": "monster" is a "monster" row.
// 15. "project_show": the first form (id x 10 + 1) is a "project" row; each
//     non-zero "skill_1".."skill_4" is a "skill_show" row.
// 16. "project": a non-zero "evo_target" is a "project" row; non-zero
//     "upg_item" and "evo_item" are "item_custom" rows.
// 17. "skill_show": the first form (id x 10 + 1) is a "skill" row.
// 18. "skill": a non-zero "evo_target" is a "skill" row; non-zero "upg_item"
//     and "evo_item" are "item_custom" rows.
// 19. "item_custom": each non-zero "item_1".."item_5" is an "item" row.
// 20. "quest": each id of "reward" is a "quest_reward" row.
// Rows the rules take for granted:
// 21. "quest": at least three quest types (id / 100), since three quests of
//     different types are drawn.
// 22. "project_show": the research items 31, 32 and 33 with position 3, and
//     the starting bow 11 with position 1.
// 23. "stage_info": a row with an id of 1 or less (the band of stage 1).
// 24. "battle_info": a row for versus level 1; and for every versus level L
//     it has and every arena m from 1 to 4, a "battle" row m x 100 + L.
// The monster model file ("model.cfg", read into MonsterCenter):
// 25. "monster": "model_id" is a model of the model file.
// 26. a model's "bodysize" has a width and a height above 0 (the weak part
//     that projectiles test is the picture's size times it).
// 27. a model has "attack_raise" and "attack_close" frames (the attack
//     lands when they end).
// 28. with a sheet folder: the model's sheet ("path" + ".plist") reads, and
//     it holds the "init_img" frame and every frame of the model's own
//     animations (the shared death frames have a sheet of their own).
#include <string>
#include <vector>

class ConfigChecker {
public:
    ConfigChecker() = delete;

    // Checks the tables as the store holds them now; one line per problem,
    // in the order of the rules above; empty when the content is fit.
    static std::vector<std::string> check();

    // Loads the file through the configuration service, then checks it.
    // False (with one line in `problems`) when the file does not load.
    static bool checkFile(const std::string& path, std::vector<std::string>& problems);

    // Rules 25 to 28 on the models MonsterCenter holds now, against the
    // monster table as the store holds it; the sheets are looked for under
    // `sheetRoot` unless it is empty.
    static std::vector<std::string> checkModels(const std::string& sheetRoot);
    // Loads the model file into MonsterCenter, then checks it. False (with
    // one line in `problems`) when the file does not load.
    static bool checkModelFile(const std::string& path, const std::string& sheetRoot,
                               std::vector<std::string>& problems);
};
