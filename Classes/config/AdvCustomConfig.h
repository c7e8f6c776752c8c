#pragma once
// The "adv_custom" table.
#include "config/Config.h"
#include "config/AdvCustomConfigItem.h"

class AdvCustomConfig : public Config<AdvCustomConfigItem> {
public:
    // The single instance, made on first use.
    static AdvCustomConfig* getConfig();
};
