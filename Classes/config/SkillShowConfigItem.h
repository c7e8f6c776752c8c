#pragma once
// A row of the "skill_show" table. One skill as the save document lists it.
#include "config/ConfigItemMacros.h"

#define SKILL_SHOW_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "skill_id", int, ConfigId)            \
    X(UNLOCK_RANK, "unlock_rank", int, UnlockRank)     \
    X(UNLOCK_LEVEL, "unlock_level", int, UnlockLevel)

class SkillShowConfigItem final {
    VG_CONFIG_ITEM(SkillShowConfigItem, SKILL_SHOW_CONFIG_ITEM_KEYS)
};
