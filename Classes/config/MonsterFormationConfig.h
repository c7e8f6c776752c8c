#pragma once
// The "monster_formation" table.
#include "config/Config.h"
#include "config/MonsterFormationConfigItem.h"

class MonsterFormationConfig : public Config<MonsterFormationConfigItem> {
public:
    // The single instance, made on first use.
    static MonsterFormationConfig* getConfig();
};
