/*
 * Passes the "item_custom" key list to the macro defining its row.
 */
#include "config/ItemCustomConfigItem.h"

VG_CONFIG_ITEM_DEFINE(ItemCustomConfigItem, ITEM_CUSTOM_CONFIG_ITEM_KEYS)
