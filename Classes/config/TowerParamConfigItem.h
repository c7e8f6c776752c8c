#pragma once
// A row of the "tower_param" table. One turret form: the parameters of its projectile.
#include "config/ConfigItemMacros.h"

#define TOWER_PARAM_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "tower_id", int, ConfigId)  \
    X(RANG, "rang", int, Rang)               \
    X(PARAM2, "param2", int, Param2)         \
    X(PARAM1, "param1", int, Param1)

class TowerParamConfigItem final {
    VG_CONFIG_ITEM(TowerParamConfigItem, TOWER_PARAM_CONFIG_ITEM_KEYS)
};
