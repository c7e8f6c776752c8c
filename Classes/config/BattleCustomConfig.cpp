/*
 * Holds the one "battle_custom" table as a function-local static object.
 */
#include "config/BattleCustomConfig.h"

BattleCustomConfig* BattleCustomConfig::getConfig() {
    static BattleCustomConfig instance;
    return &instance;
}
