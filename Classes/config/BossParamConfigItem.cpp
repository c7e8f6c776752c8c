/*
 * Applies the shared row-defining macro to the "boss_param" key list.
 */
#include "config/BossParamConfigItem.h"

VG_CONFIG_ITEM_DEFINE(BossParamConfigItem, BOSS_PARAM_CONFIG_ITEM_KEYS)
