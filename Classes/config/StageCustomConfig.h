#pragma once
// The "stage_custom" table.
#include "config/Config.h"
#include "config/StageCustomConfigItem.h"

class StageCustomConfig : public Config<StageCustomConfigItem> {
public:
    // The single instance, made on first use.
    static StageCustomConfig* getConfig();
};
