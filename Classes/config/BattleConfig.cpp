/*
 * Holds the one "battle" table as a function-local static object.
 */
#include "config/BattleConfig.h"

BattleConfig* BattleConfig::getConfig() {
    static BattleConfig instance;
    return &instance;
}
