#pragma once
// A row of the "boss_param" table. The strength of a boss's special skill, by boss parameter
// value.
#include "config/ConfigItemMacros.h"

#define BOSS_PARAM_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "param_id", int, ConfigId)         \
    X(SKILL_PARAM, "skill_param", int, SkillParam)

class BossParamConfigItem final {
    VG_CONFIG_ITEM(BossParamConfigItem, BOSS_PARAM_CONFIG_ITEM_KEYS)
};
