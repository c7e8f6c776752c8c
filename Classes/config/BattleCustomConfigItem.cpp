/*
 * Applies the shared row-defining macro to the "battle_custom" key list.
 */
#include "config/BattleCustomConfigItem.h"

VG_CONFIG_ITEM_DEFINE(BattleCustomConfigItem, BATTLE_CUSTOM_CONFIG_ITEM_KEYS)
