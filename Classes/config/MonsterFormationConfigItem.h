#pragma once
// A row of the "monster_formation" table. One wave plan: list cells of wave counts and wave times,
// of the same length.
#include "config/ConfigItemMacros.h"

#define MONSTER_FORMATION_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "formation_id", int, ConfigId)                 \
    X(FORMATION_FIX, "formation_fix", string, FormationFix)     \
    X(FORMATION_TIME, "formation_time", string, FormationTime)

class MonsterFormationConfigItem final {
    VG_CONFIG_ITEM(MonsterFormationConfigItem, MONSTER_FORMATION_CONFIG_ITEM_KEYS)
};
