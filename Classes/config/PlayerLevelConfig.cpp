/*
 * Provides the "player_level" table as one function-local static shared by callers.
 */
#include "config/PlayerLevelConfig.h"

PlayerLevelConfig* PlayerLevelConfig::getConfig() {
    static PlayerLevelConfig instance;
    return &instance;
}
