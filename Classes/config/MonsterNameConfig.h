#pragma once
// The "monster_name" table.
#include "config/Config.h"
#include "config/MonsterNameConfigItem.h"

class MonsterNameConfig : public Config<MonsterNameConfigItem> {
public:
    // The single instance, made on first use.
    static MonsterNameConfig* getConfig();
};
