#pragma once
// The "player_level" table.
#include "config/Config.h"
#include "config/PlayerLevelConfigItem.h"

class PlayerLevelConfig : public Config<PlayerLevelConfigItem> {
public:
    // The single instance, made on first use.
    static PlayerLevelConfig* getConfig();
};
