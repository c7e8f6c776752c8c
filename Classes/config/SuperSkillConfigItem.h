#pragma once
// A row of the "super_skill" table. One bow soul level: what it adds to the bow.
#include "config/ConfigItemMacros.h"

#define SUPER_SKILL_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "skill_id", int, ConfigId)  \
    X(SPD, "spd", int, Spd)                  \
    X(ATK, "atk", int, Atk)                  \
    X(SPECIAL, "special", int, Special)

class SuperSkillConfigItem final {
    VG_CONFIG_ITEM(SuperSkillConfigItem, SUPER_SKILL_CONFIG_ITEM_KEYS)
};
