#pragma once
// A row of the "gift_pack_new" table. One gift pack offer; "price" is display text.
#include "config/ConfigItemMacros.h"

#define GIFT_PACK_NEW_CONFIG_ITEM_KEYS(X) \
    X(ITEM_TYPE, "item_type", int, ItemType)  \
    X(PRICE, "price", string, Price)          \
    X(LEVEL, "level", int, Level)             \
    X(ITEM2_NUM, "item2_num", int, Item2Num)  \
    X(ITEM1_NUM, "item1_num", int, Item1Num)  \
    X(TYPE, "type", int, Type)                \
    X(CONFIG_ID, "id", int, ConfigId)         \
    X(STAGE, "stage", int, Stage)

class GiftPackNewConfigItem final {
    VG_CONFIG_ITEM(GiftPackNewConfigItem, GIFT_PACK_NEW_CONFIG_ITEM_KEYS)
};
