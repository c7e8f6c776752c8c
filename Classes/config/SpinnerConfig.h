#pragma once
// The "spinner" table.
#include "config/Config.h"
#include "config/SpinnerConfigItem.h"

class SpinnerConfig : public Config<SpinnerConfigItem> {
public:
    // The single instance, made on first use.
    static SpinnerConfig* getConfig();
};
