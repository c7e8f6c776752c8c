#pragma once
// The "skill_name" table.
#include "config/Config.h"
#include "config/SkillNameConfigItem.h"

class SkillNameConfig : public Config<SkillNameConfigItem> {
public:
    // The single instance, made on first use.
    static SkillNameConfig* getConfig();
};
