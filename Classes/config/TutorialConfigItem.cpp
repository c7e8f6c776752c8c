/*
 * Generates TutorialConfigItem's definitions, so columns are edited in the header alone.
 */
#include "config/TutorialConfigItem.h"

VG_CONFIG_ITEM_DEFINE(TutorialConfigItem, TUTORIAL_CONFIG_ITEM_KEYS)
