/*
 * Holds the one SkillShowConfig in a function-local static that lives until exit.
 */
#include "config/SkillShowConfig.h"

SkillShowConfig* SkillShowConfig::getConfig() {
    static SkillShowConfig instance;
    return &instance;
}
