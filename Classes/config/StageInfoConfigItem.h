#pragma once
// A row of the "stage_info" table. One band of normal stages. "normal_monster" is a list cell of
// monster ids; the single and boss-call intervals are 1 000 000 / "single_cd" and / "boss_mon_cd"
// milliseconds.
#include "config/ConfigItemMacros.h"

#define STAGE_INFO_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "stage_id", int, ConfigId)                        \
    X(BOSS_MON_CD, "boss_mon_cd", int, BossMonCd)                  \
    X(ATTACK_GROWTH, "attack_growth", float, AttackGrowth)         \
    X(HP_GROWTH, "hp_growth", float, HpGrowth)                     \
    X(ATTACK_RATE, "attack_rate", float, AttackRate)               \
    X(NORMAL_MONSTER, "normal_monster", string, NormalMonster)     \
    X(SINGLE_CD, "single_cd", int, SingleCd)                       \
    X(SCENE_ID, "scene_id", int, SceneId)                          \
    X(HP_RATE, "hp_rate", float, HpRate)                           \
    X(FORMATION_ID, "formation_id", int, FormationId)              \
    X(FORMATION_AMOUNT, "formation_amount", int, FormationAmount)  \
    X(REWARD_ID, "reward_id", int, RewardId)

class StageInfoConfigItem final {
    VG_CONFIG_ITEM(StageInfoConfigItem, STAGE_INFO_CONFIG_ITEM_KEYS)
};
