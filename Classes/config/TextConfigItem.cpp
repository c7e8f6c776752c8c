/*
 * Generates TextConfigItem's definitions from the key list that also shapes the class.
 */
#include "config/TextConfigItem.h"

VG_CONFIG_ITEM_DEFINE(TextConfigItem, TEXT_CONFIG_ITEM_KEYS)
