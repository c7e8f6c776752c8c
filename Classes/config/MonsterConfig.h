#pragma once
// The "monster" table.
#include "config/Config.h"
#include "config/MonsterConfigItem.h"

class MonsterConfig : public Config<MonsterConfigItem> {
public:
    // The single instance, made on first use.
    static MonsterConfig* getConfig();
};
