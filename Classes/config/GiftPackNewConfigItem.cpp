/*
 * Passes the "gift_pack_new" key list to the macro defining its row.
 */
#include "config/GiftPackNewConfigItem.h"

VG_CONFIG_ITEM_DEFINE(GiftPackNewConfigItem, GIFT_PACK_NEW_CONFIG_ITEM_KEYS)
