#pragma once
// A row of the "battle_custom" table. One scripted monster of a player-versus-player battle (rows
// grouped by battle).
#include "config/ConfigItemMacros.h"

#define BATTLE_CUSTOM_CONFIG_ITEM_KEYS(X) \
    X(BOSS_PARAM, "boss_param", int, BossParam)  \
    X(START_TIME, "start_time", int, StartTime)  \
    X(MOSTERID, "mosterid", int, Mosterid)       \
    X(QUANTITY, "quantity", int, Quantity)       \
    X(CONFIG_ID, "battle_id", int, ConfigId)

class BattleCustomConfigItem final {
    VG_CONFIG_ITEM(BattleCustomConfigItem, BATTLE_CUSTOM_CONFIG_ITEM_KEYS)
};
