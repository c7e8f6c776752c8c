#pragma once
// A row of the "item" table. One material: price, favoured element ("type") and the experience it
// gives.
#include "config/ConfigItemMacros.h"

#define ITEM_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "item_id", int, ConfigId)  \
    X(PRICE, "price", int, Price)           \
    X(TYPE, "type", int, Type)              \
    X(EXP, "exp", int, Exp)

class ItemConfigItem final {
    VG_CONFIG_ITEM(ItemConfigItem, ITEM_CONFIG_ITEM_KEYS)
};
