/*
 * Applies the shared row-defining macro to the "battle" key list.
 */
#include "config/BattleConfigItem.h"

VG_CONFIG_ITEM_DEFINE(BattleConfigItem, BATTLE_CONFIG_ITEM_KEYS)
