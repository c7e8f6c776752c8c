#pragma once
// The "skill_show" table.
#include "config/Config.h"
#include "config/SkillShowConfigItem.h"

class SkillShowConfig : public Config<SkillShowConfigItem> {
public:
    // The single instance, made on first use.
    static SkillShowConfig* getConfig();
};
