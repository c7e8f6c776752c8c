/*
 * Applies the text-row defining macro to the "achv_name" key list.
 */
#include "config/AchvNameConfigItem.h"

VG_TEXT_CONFIG_ITEM_DEFINE(AchvNameConfigItem, ACHV_NAME_CONFIG_ITEM_KEYS)
