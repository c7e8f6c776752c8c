/*
 * Generates SuperSkillConfigItem's definitions by handing the header's key list to the macro.
 */
#include "config/SuperSkillConfigItem.h"

VG_CONFIG_ITEM_DEFINE(SuperSkillConfigItem, SUPER_SKILL_CONFIG_ITEM_KEYS)
