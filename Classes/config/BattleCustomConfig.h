#pragma once
// The "battle_custom" table.
#include "config/Config.h"
#include "config/BattleCustomConfigItem.h"

class BattleCustomConfig : public Config<BattleCustomConfigItem> {
public:
    // The single instance, made on first use.
    static BattleCustomConfig* getConfig();
};
