/*
 * Passes the "monster_name" key list to the macro defining text rows.
 */
#include "config/MonsterNameConfigItem.h"

VG_TEXT_CONFIG_ITEM_DEFINE(MonsterNameConfigItem, MONSTER_NAME_CONFIG_ITEM_KEYS)
