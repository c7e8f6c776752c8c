/*
 * Passes the "shop_item" key list to the macro defining its row.
 */
#include "config/ShopItemConfigItem.h"

VG_CONFIG_ITEM_DEFINE(ShopItemConfigItem, SHOP_ITEM_CONFIG_ITEM_KEYS)
