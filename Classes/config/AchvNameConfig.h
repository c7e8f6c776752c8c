#pragma once
// The "achv_name" table.
#include "config/Config.h"
#include "config/AchvNameConfigItem.h"

class AchvNameConfig : public Config<AchvNameConfigItem> {
public:
    // The single instance, made on first use.
    static AchvNameConfig* getConfig();
};
