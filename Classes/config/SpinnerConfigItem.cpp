/*
 * Generates SpinnerConfigItem's definitions from the same key list as the class.
 */
#include "config/SpinnerConfigItem.h"

VG_CONFIG_ITEM_DEFINE(SpinnerConfigItem, SPINNER_CONFIG_ITEM_KEYS)
