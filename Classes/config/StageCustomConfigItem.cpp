/*
 * Generates StageCustomConfigItem's definitions; a new column goes into the header's list.
 */
#include "config/StageCustomConfigItem.h"

VG_CONFIG_ITEM_DEFINE(StageCustomConfigItem, STAGE_CUSTOM_CONFIG_ITEM_KEYS)
