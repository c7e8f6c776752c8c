#pragma once
// A row of the "gift_pack" table. Filled and written back; no rule reads its rows.
#include "config/ConfigItemMacros.h"

#define GIFT_PACK_CONFIG_ITEM_KEYS(X) \
    X(ITEM_TYPE, "item_type", int, ItemType)  \
    X(ITEM2_NUM, "item2_num", int, Item2Num)  \
    X(ITEM1_NUM, "item1_num", int, Item1Num)  \
    X(TYPE, "type", int, Type)                \
    X(CONFIG_ID, "id", int, ConfigId)         \
    X(STAGE, "stage", int, Stage)

class GiftPackConfigItem final {
    VG_CONFIG_ITEM(GiftPackConfigItem, GIFT_PACK_CONFIG_ITEM_KEYS)
};
