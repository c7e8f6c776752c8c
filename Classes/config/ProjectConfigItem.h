/*
 * Describes a "project" row by a single column list that both the class declaration here and the
 * definition macro in ProjectConfigItem.cpp expand; a new column needs one new entry.
 */
#pragma once
// A row of the "project" table. One equipment form (id = equipment id x 10 + evolution level):
// levels, prices, evolution.
#include "config/ConfigItemMacros.h"

// The cells are all int. "atk", "spd" and "upg_cost" each come with a growth and a max column,
// while "upg_exp" has a growth but no max. The row id is read from "arrow_id", not from
// "project_id" as in the project_name and project_show tables. By the id rule above, 123 is
// equipment 12 at evolution level 3.
#define PROJECT_CONFIG_ITEM_KEYS(X) \
    X(UPG_COST_TYPE, "upg_cost_type", int, UpgCostType)        \
    X(MODEL_ID, "model_id", int, ModelId)                      \
    X(UPG_COST, "upg_cost", int, UpgCost)                      \
    X(MAX_LV, "max_lv", int, MaxLv)                            \
    X(ATK_GROWTH, "atk_growth", int, AtkGrowth)                \
    X(EVO_COST, "evo_cost", int, EvoCost)                      \
    X(ATK, "atk", int, Atk)                                    \
    X(EVO_TARGET, "evo_target", int, EvoTarget)                \
    X(ELEMENT, "element", int, Element)                        \
    X(UPG_COST_MAX, "upg_cost_max", int, UpgCostMax)           \
    X(EVO_ITEM, "evo_item", int, EvoItem)                      \
    X(UPG_ITEM, "upg_item", int, UpgItem)                      \
    X(SPD_GROWTH, "spd_growth", int, SpdGrowth)                \
    X(EVO_COST_TYPE, "evo_cost_type", int, EvoCostType)        \
    X(UPG_EXP, "upg_exp", int, UpgExp)                         \
    X(ATK_MAX, "atk_max", int, AtkMax)                         \
    X(UPG_COST_GROWTH, "upg_cost_growth", int, UpgCostGrowth)  \
    X(SPD, "spd", int, Spd)                                    \
    X(CONFIG_ID, "arrow_id", int, ConfigId)                    \
    X(UPG_EXP_GROWTH, "upg_exp_growth", int, UpgExpGrowth)     \
    X(SPD_MAX, "spd_max", int, SpdMax)

class ProjectConfigItem final {
    VG_CONFIG_ITEM(ProjectConfigItem, PROJECT_CONFIG_ITEM_KEYS)
};
