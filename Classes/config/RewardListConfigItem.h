#pragma once
// A row of the "reward_list" table. One item of a reward list (rows grouped by list): draws and
// chances in percent.
#include "config/ConfigItemMacros.h"

#define REWARD_LIST_CONFIG_ITEM_KEYS(X) \
    X(ITEMID, "itemid", int, Itemid)          \
    X(COUNT, "count", int, Count)             \
    X(RATE, "rate", int, Rate)                \
    X(CONFIG_ID, "reward_id", int, ConfigId)  \
    X(RATE_LOSE, "rate_lose", int, RateLose)

class RewardListConfigItem final {
    VG_CONFIG_ITEM(RewardListConfigItem, REWARD_LIST_CONFIG_ITEM_KEYS)
};
