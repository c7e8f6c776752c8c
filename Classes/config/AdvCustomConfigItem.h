#pragma once
// A row of the "adv_custom" table. Filled and written back; no rule reads its rows.
#include "config/ConfigItemMacros.h"

#define ADV_CUSTOM_CONFIG_ITEM_KEYS(X) \
    X(BOSS_PARAM, "boss_param", int, BossParam)  \
    X(START_TIME, "start_time", int, StartTime)  \
    X(CONFIG_ID, "adv_id", int, ConfigId)        \
    X(QUANTITY, "quantity", int, Quantity)       \
    X(MOSTERID, "mosterid", int, Mosterid)

class AdvCustomConfigItem final {
    VG_CONFIG_ITEM(AdvCustomConfigItem, ADV_CUSTOM_CONFIG_ITEM_KEYS)
};
