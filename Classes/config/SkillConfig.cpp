/*
 * Provides the "skill" table as one function-local static shared by callers.
 */
#include "config/SkillConfig.h"

SkillConfig* SkillConfig::getConfig() {
    static SkillConfig instance;
    return &instance;
}
