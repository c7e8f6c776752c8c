/*
 * Holds the one SuperSkillNameConfig in a static that callers borrow, not own.
 */
#include "config/SuperSkillNameConfig.h"

SuperSkillNameConfig* SuperSkillNameConfig::getConfig() {
    static SuperSkillNameConfig instance;
    return &instance;
}
