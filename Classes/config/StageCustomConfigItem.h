#pragma once
// A row of the "stage_custom" table. One scripted monster of a normal stage (rows grouped by
// stage; key spelled "mosterid").
#include "config/ConfigItemMacros.h"

#define STAGE_CUSTOM_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "stage_id", int, ConfigId)            \
    X(BOSS_PARAM, "boss_param", int, BossParam)        \
    X(START_TIME, "start_time", int, StartTime)        \
    X(EXTRA_REWARD, "extra_reward", int, ExtraReward)  \
    X(MOSTERID, "mosterid", int, Mosterid)             \
    X(QUANTITY, "quantity", int, Quantity)

class StageCustomConfigItem final {
    VG_CONFIG_ITEM(StageCustomConfigItem, STAGE_CUSTOM_CONFIG_ITEM_KEYS)
};
