#pragma once
// A row of the "spinner" table. One prize of the lucky turntable.
#include "config/ConfigItemMacros.h"

#define SPINNER_CONFIG_ITEM_KEYS(X) \
    X(ITEM_NUM, "item_num", int, ItemNum)     \
    X(ITEM_TYPE, "item_type", int, ItemType)  \
    X(RATE, "rate", int, Rate)                \
    X(CONFIG_ID, "id", int, ConfigId)         \
    X(STAGE, "stage", int, Stage)

class SpinnerConfigItem final {
    VG_CONFIG_ITEM(SpinnerConfigItem, SPINNER_CONFIG_ITEM_KEYS)
};
