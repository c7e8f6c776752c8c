/*
 * Provides the "monster" table as one function-local static shared by callers.
 */
#include "config/MonsterConfig.h"

MonsterConfig* MonsterConfig::getConfig() {
    static MonsterConfig instance;
    return &instance;
}
