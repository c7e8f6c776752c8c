#pragma once
// The "super_skill_name" table.
#include "config/Config.h"
#include "config/SuperSkillNameConfigItem.h"

class SuperSkillNameConfig : public Config<SuperSkillNameConfigItem> {
public:
    // The single instance, made on first use.
    static SuperSkillNameConfig* getConfig();
};
