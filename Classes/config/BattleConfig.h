#pragma once
// The "battle" table.
#include "config/Config.h"
#include "config/BattleConfigItem.h"

class BattleConfig : public Config<BattleConfigItem> {
public:
    // The single instance, made on first use.
    static BattleConfig* getConfig();
};
