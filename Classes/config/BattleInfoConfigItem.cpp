/*
 * Applies the shared row-defining macro to the "battle_info" key list.
 */
#include "config/BattleInfoConfigItem.h"

VG_CONFIG_ITEM_DEFINE(BattleInfoConfigItem, BATTLE_INFO_CONFIG_ITEM_KEYS)
