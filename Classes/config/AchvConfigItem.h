#pragma once
// A row of the "achv" table. One achievement: list cells of the amounts (levels 0, 1, ...) and
// rewards (levels 1, 2, ...).
#include "config/ConfigItemMacros.h"

#define ACHV_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "achv_id", int, ConfigId)  \
    X(AMOUNT, "amount", string, Amount)     \
    X(REWARD, "reward", string, Reward)     \
    X(MAX_LV, "max_lv", int, MaxLv)

class AchvConfigItem final {
    VG_CONFIG_ITEM(AchvConfigItem, ACHV_CONFIG_ITEM_KEYS)
};
