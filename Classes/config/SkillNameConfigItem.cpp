/*
 * Passes the "skill_name" key list to the macro defining text rows.
 */
#include "config/SkillNameConfigItem.h"

VG_TEXT_CONFIG_ITEM_DEFINE(SkillNameConfigItem, SKILL_NAME_CONFIG_ITEM_KEYS)
