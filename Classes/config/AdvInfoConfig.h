#pragma once
// The "adv_info" table.
#include "config/Config.h"
#include "config/AdvInfoConfigItem.h"

class AdvInfoConfig : public Config<AdvInfoConfigItem> {
public:
    // The single instance, made on first use.
    static AdvInfoConfig* getConfig();
};
