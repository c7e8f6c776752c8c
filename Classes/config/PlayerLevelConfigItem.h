#pragma once
// A row of the "player_level" table. One player level: experience to pass it and its level-up
// reward.
#include "config/ConfigItemMacros.h"

#define PLAYER_LEVEL_CONFIG_ITEM_KEYS(X) \
    X(REWARD_NUM, "reward_num", int, RewardNum)     \
    X(REWARD_TYPE, "reward_type", int, RewardType)  \
    X(EXP, "exp", int, Exp)                         \
    X(CONFIG_ID, "level", int, ConfigId)

class PlayerLevelConfigItem final {
    VG_CONFIG_ITEM(PlayerLevelConfigItem, PLAYER_LEVEL_CONFIG_ITEM_KEYS)
};
