/*
 * Describes the row once, as a key list that the macros turn into the row class.
 */
#pragma once
// A row of the "adv_info" table. Filled and written back; no rule reads its rows.
#include "config/ConfigItemMacros.h"

// To add a column, add one X entry with the constant, JSON key, type and accessor ending. Each
// line but the last needs its backslash. The ConfigId ending must stay on one entry, because
// Config<T> looks rows up through getConfigId().
#define ADV_INFO_CONFIG_ITEM_KEYS(X) \
    X(ATTACK_RATE, "attack_rate", float, AttackRate)               \
    X(CONFIG_ID, "adv_id", int, ConfigId)                          \
    X(BOSS_MON_CD, "boss_mon_cd", int, BossMonCd)                  \
    X(NORMAL_MONSTER, "normal_monster", string, NormalMonster)     \
    X(SINGLE_CD, "single_cd", int, SingleCd)                       \
    X(EXP_RATE, "exp_rate", int, ExpRate)                          \
    X(STAMINA_COST, "stamina_cost", int, StaminaCost)              \
    X(HP_RATE, "hp_rate", float, HpRate)                           \
    X(FORMATION_ID, "formation_id", int, FormationId)              \
    X(FORMATION_AMOUNT, "formation_amount", int, FormationAmount)  \
    X(ADV_ICON, "adv_icon", int, AdvIcon)                          \
    X(REWARD_ID, "reward_id", int, RewardId)                       \
    X(COIN_RATE, "coin_rate", int, CoinRate)

class AdvInfoConfigItem final {
    VG_CONFIG_ITEM(AdvInfoConfigItem, ADV_INFO_CONFIG_ITEM_KEYS)
};
