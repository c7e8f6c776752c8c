/*
 * Describes the row once, as a key list that the macros turn into the row class and its getters.
 */
#pragma once
// A row of the "battle" table. One player-versus-player battle (id = map x 100 + versus level).
// "normal_monster" is a list cell.
#include "config/ConfigItemMacros.h"

// ConfigChecker sets limits on several of these: "single_cd" must be above 0 because it divides an
// interval, "normal_monster" holds monster ids separated by '|', and a "reward_id" of 0 stands for
// no reward list. A renamed accessor ending changes the getter that the checker calls, such as
// getSingleCd().
#define BATTLE_CONFIG_ITEM_KEYS(X) \
    X(NUM_GROWTH, "num_growth", float, NumGrowth)                              \
    X(FORM_CD, "form_cd", int, FormCd)                                         \
    X(NUM_START, "num_start", int, NumStart)                                   \
    X(HP_GROWTH, "hp_growth", float, HpGrowth)                                 \
    X(LV_UP_TIME, "lv_up_time", int, LvUpTime)                                 \
    X(NORMAL_MONSTER, "normal_monster", string, NormalMonster)                 \
    X(SINGLE_CD, "single_cd", int, SingleCd)                                   \
    X(BATTLE_LV, "battle_lv", int, BattleLv)                                   \
    X(SCENE_ID, "scene_id", int, SceneId)                                      \
    X(HP_GROWTH_AFTER_3MIN, "hp_growth_after_3min", float, HpGrowthAfter3min)  \
    X(ATK_RATE, "atk_rate", float, AtkRate)                                    \
    X(HP_START, "hp_start", int, HpStart)                                      \
    X(REWARD_ID, "reward_id", int, RewardId)                                   \
    X(CONFIG_ID, "battle_id", int, ConfigId)

class BattleConfigItem final {
    VG_CONFIG_ITEM(BattleConfigItem, BATTLE_CONFIG_ITEM_KEYS)
};
