/*
 * Passes the "gift_pack" key list to the macro defining its row.
 */
#include "config/GiftPackConfigItem.h"

VG_CONFIG_ITEM_DEFINE(GiftPackConfigItem, GIFT_PACK_CONFIG_ITEM_KEYS)
