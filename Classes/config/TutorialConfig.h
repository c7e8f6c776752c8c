#pragma once
// The "tutorial" table.
#include "config/Config.h"
#include "config/TutorialConfigItem.h"

class TutorialConfig : public Config<TutorialConfigItem> {
public:
    // The single instance, made on first use.
    static TutorialConfig* getConfig();
};
