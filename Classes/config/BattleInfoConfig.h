#pragma once
// The "battle_info" table.
#include "config/Config.h"
#include "config/BattleInfoConfigItem.h"

class BattleInfoConfig : public Config<BattleInfoConfigItem> {
public:
    // The single instance, made on first use.
    static BattleInfoConfig* getConfig();
};
