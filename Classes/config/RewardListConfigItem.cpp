/*
 * Passes the "reward_list" key list to the macro defining its row.
 */
#include "config/RewardListConfigItem.h"

VG_CONFIG_ITEM_DEFINE(RewardListConfigItem, REWARD_LIST_CONFIG_ITEM_KEYS)
