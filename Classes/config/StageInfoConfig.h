#pragma once
// The "stage_info" table.
#include "config/Config.h"
#include "config/StageInfoConfigItem.h"

class StageInfoConfig : public Config<StageInfoConfigItem> {
public:
    // The single instance, made on first use.
    static StageInfoConfig* getConfig();
};
