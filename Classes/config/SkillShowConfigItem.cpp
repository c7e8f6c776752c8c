/*
 * Generates SkillShowConfigItem's definitions from the key list in its header.
 */
#include "config/SkillShowConfigItem.h"

VG_CONFIG_ITEM_DEFINE(SkillShowConfigItem, SKILL_SHOW_CONFIG_ITEM_KEYS)
