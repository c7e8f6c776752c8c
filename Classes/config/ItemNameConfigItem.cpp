/*
 * Passes the "item_name" key list to the macro defining text rows.
 */
#include "config/ItemNameConfigItem.h"

VG_TEXT_CONFIG_ITEM_DEFINE(ItemNameConfigItem, ITEM_NAME_CONFIG_ITEM_KEYS)
