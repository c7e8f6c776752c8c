/*
 * Describes a "skill" row by a single column list that both the class declaration here and the
 * definition macro in SkillConfigItem.cpp expand.
 */
#pragma once
// A row of the "skill" table. One skill form: cool-down ("cd", seconds), mana cost, main number,
// prices, evolution.
#include "config/ConfigItemMacros.h"

// The cells are all int, so "cd" holds whole seconds only. "upg_cost" and "param1" each come with
// a growth and a max column, while "mana_cost" has a growth but no max. Key spelling differs
// between tables: the level cap is "max_level" here but "max_lv" in the project table, so an entry
// copied from one list to the other needs its key checked.
#define SKILL_CONFIG_ITEM_KEYS(X) \
    X(UPG_COST, "upg_cost", int, UpgCost)                         \
    X(EVO_TARGET, "evo_target", int, EvoTarget)                   \
    X(CD, "cd", int, Cd)                                          \
    X(UPG_COST_MAX, "upg_cost_max", int, UpgCostMax)              \
    X(PARAM1_MAX, "param1_max", int, Param1Max)                   \
    X(UPG_COST_TYPE, "upg_cost_type", int, UpgCostType)           \
    X(CONFIG_ID, "skill_id", int, ConfigId)                       \
    X(MANA_COST_GROWTH, "mana_cost_growth", int, ManaCostGrowth)  \
    X(UPG_ITEM, "upg_item", int, UpgItem)                         \
    X(BREAK_FLAG, "break_flag", int, BreakFlag)                   \
    X(EVO_ITEM, "evo_item", int, EvoItem)                         \
    X(PARAM1, "param1", int, Param1)                              \
    X(MAX_LEVEL, "max_level", int, MaxLevel)                      \
    X(UNLOCK_LEVEL, "unlock_level", int, UnlockLevel)             \
    X(UNLOCK_RANK, "unlock_rank", int, UnlockRank)                \
    X(MANA_COST, "mana_cost", int, ManaCost)                      \
    X(DES_SHOW_RATE, "des_show_rate", int, DesShowRate)           \
    X(PARAM1_GROWTH, "param1_growth", int, Param1Growth)          \
    X(EVO_COST, "evo_cost", int, EvoCost)                         \
    X(ELEMENT, "element", int, Element)                           \
    X(EVO_COST_TYPE, "evo_cost_type", int, EvoCostType)           \
    X(UPG_COST_GROWTH, "upg_cost_growth", int, UpgCostGrowth)

class SkillConfigItem final {
    VG_CONFIG_ITEM(SkillConfigItem, SKILL_CONFIG_ITEM_KEYS)
};
