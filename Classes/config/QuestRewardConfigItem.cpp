/*
 * Passes the "quest_reward" key list to the macro defining its row.
 */
#include "config/QuestRewardConfigItem.h"

VG_CONFIG_ITEM_DEFINE(QuestRewardConfigItem, QUEST_REWARD_CONFIG_ITEM_KEYS)
