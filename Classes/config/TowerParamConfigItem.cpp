/*
 * Generates TowerParamConfigItem's definitions from its header's key list.
 */
#include "config/TowerParamConfigItem.h"

VG_CONFIG_ITEM_DEFINE(TowerParamConfigItem, TOWER_PARAM_CONFIG_ITEM_KEYS)
