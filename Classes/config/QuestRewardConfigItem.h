#pragma once
// A row of the "quest_reward" table. One quest reward: three items and their amounts.
#include "config/ConfigItemMacros.h"

#define QUEST_REWARD_CONFIG_ITEM_KEYS(X) \
    X(ITEM_2, "item_2", int, Item2)           \
    X(ITEM_3, "item_3", int, Item3)           \
    X(ITEM_1, "item_1", int, Item1)           \
    X(NUM_1, "num_1", int, Num1)              \
    X(NUM_2, "num_2", int, Num2)              \
    X(NUM_3, "num_3", int, Num3)              \
    X(CONFIG_ID, "reward_id", int, ConfigId)

class QuestRewardConfigItem final {
    VG_CONFIG_ITEM(QuestRewardConfigItem, QUEST_REWARD_CONFIG_ITEM_KEYS)
};
