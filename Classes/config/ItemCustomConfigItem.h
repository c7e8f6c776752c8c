#pragma once
// A row of the "item_custom" table. One material list of an upgrade or an evolution (slots that
// the list leaves out read 0).
#include "config/ConfigItemMacros.h"

#define ITEM_CUSTOM_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "custom_id", int, ConfigId)  \
    X(ITEM_4, "item_4", int, Item4)           \
    X(ITEM_5, "item_5", int, Item5)           \
    X(ITEM_2, "item_2", int, Item2)           \
    X(ITEM_3, "item_3", int, Item3)           \
    X(ITEM_1, "item_1", int, Item1)           \
    X(NUM_1, "num_1", int, Num1)              \
    X(NUM_2, "num_2", int, Num2)              \
    X(NUM_3, "num_3", int, Num3)              \
    X(NUM_4, "num_4", int, Num4)              \
    X(NUM_5, "num_5", int, Num5)

class ItemCustomConfigItem final {
    VG_CONFIG_ITEM(ItemCustomConfigItem, ITEM_CUSTOM_CONFIG_ITEM_KEYS)
};
