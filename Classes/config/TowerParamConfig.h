#pragma once
// The "tower_param" table.
#include "config/Config.h"
#include "config/TowerParamConfigItem.h"

class TowerParamConfig : public Config<TowerParamConfigItem> {
public:
    // The single instance, made on first use.
    static TowerParamConfig* getConfig();
};
