#pragma once
// The "skill" table.
#include "config/Config.h"
#include "config/SkillConfigItem.h"

class SkillConfig : public Config<SkillConfigItem> {
public:
    // The single instance, made on first use.
    static SkillConfig* getConfig();
};
