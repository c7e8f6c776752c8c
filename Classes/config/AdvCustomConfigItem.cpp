/*
 * Applies the shared row-defining macro to the "adv_custom" key list.
 */
#include "config/AdvCustomConfigItem.h"

VG_CONFIG_ITEM_DEFINE(AdvCustomConfigItem, ADV_CUSTOM_CONFIG_ITEM_KEYS)
