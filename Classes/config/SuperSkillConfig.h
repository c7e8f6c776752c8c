#pragma once
// The "super_skill" table.
#include "config/Config.h"
#include "config/SuperSkillConfigItem.h"

class SuperSkillConfig : public Config<SuperSkillConfigItem> {
public:
    // The single instance, made on first use.
    static SuperSkillConfig* getConfig();
};
