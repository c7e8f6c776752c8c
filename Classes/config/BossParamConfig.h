#pragma once
// The "boss_param" table.
#include "config/Config.h"
#include "config/BossParamConfigItem.h"

class BossParamConfig : public Config<BossParamConfigItem> {
public:
    // The single instance, made on first use.
    static BossParamConfig* getConfig();
};
