/*
 * Applies the shared row-defining macro to the "adv_info" key list.
 */
#include "config/AdvInfoConfigItem.h"

VG_CONFIG_ITEM_DEFINE(AdvInfoConfigItem, ADV_INFO_CONFIG_ITEM_KEYS)
