/*
 * Passes the "player_level" key list to the macro defining its row.
 */
#include "config/PlayerLevelConfigItem.h"

VG_CONFIG_ITEM_DEFINE(PlayerLevelConfigItem, PLAYER_LEVEL_CONFIG_ITEM_KEYS)
