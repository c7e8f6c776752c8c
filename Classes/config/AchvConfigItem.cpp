/*
 * Applies the shared row-defining macro to the "achv" key list.
 */
#include "config/AchvConfigItem.h"

VG_CONFIG_ITEM_DEFINE(AchvConfigItem, ACHV_CONFIG_ITEM_KEYS)
