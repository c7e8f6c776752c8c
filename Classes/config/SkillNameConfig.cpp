/*
 * Provides the "skill_name" table as one function-local static shared by callers.
 */
#include "config/SkillNameConfig.h"

SkillNameConfig* SkillNameConfig::getConfig() {
    static SkillNameConfig instance;
    return &instance;
}
