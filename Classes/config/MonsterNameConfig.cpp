/*
 * Provides the "monster_name" table as one function-local static shared by callers.
 */
#include "config/MonsterNameConfig.h"

MonsterNameConfig* MonsterNameConfig::getConfig() {
    static MonsterNameConfig instance;
    return &instance;
}
