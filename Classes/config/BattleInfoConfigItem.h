#pragma once
// A row of the "battle_info" table. One versus level: cups and the divisors ("win_fix_param",
// "lose_fix_param") of the cup change.
#include "config/ConfigItemMacros.h"

#define BATTLE_INFO_CONFIG_ITEM_KEYS(X) \
    X(LOSE_MIN_CUP, "lose_min_cup", int, LoseMinCup)        \
    X(WIN_MAX_CUP, "win_max_cup", int, WinMaxCup)           \
    X(BASE_TIME, "base_time", int, BaseTime)                \
    X(LOSE_FIX_PARAM, "lose_fix_param", int, LoseFixParam)  \
    X(WIN_FIX_PARAM, "win_fix_param", int, WinFixParam)     \
    X(BASE_CUP, "base_cup", int, BaseCup)                   \
    X(LOSE_MAX_CUP, "lose_max_cup", int, LoseMaxCup)        \
    X(CONFIG_ID, "battle_lv", int, ConfigId)                \
    X(WIN_MIN_CUP, "win_min_cup", int, WinMinCup)

class BattleInfoConfigItem final {
    VG_CONFIG_ITEM(BattleInfoConfigItem, BATTLE_INFO_CONFIG_ITEM_KEYS)
};
