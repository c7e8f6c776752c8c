/*
 * Generates TutorialResistConfigItem's definitions from the key list in the header.
 */
#include "config/TutorialResistConfigItem.h"

VG_CONFIG_ITEM_DEFINE(TutorialResistConfigItem, TUTORIAL_RESIST_CONFIG_ITEM_KEYS)
