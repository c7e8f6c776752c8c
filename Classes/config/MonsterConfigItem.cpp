/*
 * Passes the "monster" key list to the macro defining its row.
 */
#include "config/MonsterConfigItem.h"

VG_CONFIG_ITEM_DEFINE(MonsterConfigItem, MONSTER_CONFIG_ITEM_KEYS)
