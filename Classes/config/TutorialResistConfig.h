#pragma once
// The "tutorial_resist" table.
#include "config/Config.h"
#include "config/TutorialResistConfigItem.h"

class TutorialResistConfig : public Config<TutorialResistConfigItem> {
public:
    // The single instance, made on first use.
    static TutorialResistConfig* getConfig();
};
