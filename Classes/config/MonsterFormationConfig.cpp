/*
 * Provides the "monster_formation" table as one function-local static shared by callers.
 */
#include "config/MonsterFormationConfig.h"

MonsterFormationConfig* MonsterFormationConfig::getConfig() {
    static MonsterFormationConfig instance;
    return &instance;
}
