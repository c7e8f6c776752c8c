#pragma once
// The "achv" table.
#include "config/Config.h"
#include "config/AchvConfigItem.h"

class AchvConfig : public Config<AchvConfigItem> {
public:
    // The single instance, made on first use.
    static AchvConfig* getConfig();
};
