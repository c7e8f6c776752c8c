/*
 * Passes the "item" key list to the macro defining its row.
 */
#include "config/ItemConfigItem.h"

VG_CONFIG_ITEM_DEFINE(ItemConfigItem, ITEM_CONFIG_ITEM_KEYS)
