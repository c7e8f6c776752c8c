/*
 * Passes the "skill" key list to the macro defining its row.
 */
#include "config/SkillConfigItem.h"

VG_CONFIG_ITEM_DEFINE(SkillConfigItem, SKILL_CONFIG_ITEM_KEYS)
