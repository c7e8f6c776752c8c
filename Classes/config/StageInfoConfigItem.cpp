/*
 * Generates StageInfoConfigItem's definitions from the header's list of keys and types.
 */
#include "config/StageInfoConfigItem.h"

VG_CONFIG_ITEM_DEFINE(StageInfoConfigItem, STAGE_INFO_CONFIG_ITEM_KEYS)
