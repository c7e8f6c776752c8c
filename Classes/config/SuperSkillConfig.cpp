/*
 * Gives every caller the same SuperSkillConfig, a local static of getConfig().
 */
#include "config/SuperSkillConfig.h"

SuperSkillConfig* SuperSkillConfig::getConfig() {
    static SuperSkillConfig instance;
    return &instance;
}
