/*
 * Holds the one "battle_info" table as a function-local static object.
 */
#include "config/BattleInfoConfig.h"

BattleInfoConfig* BattleInfoConfig::getConfig() {
    static BattleInfoConfig instance;
    return &instance;
}
