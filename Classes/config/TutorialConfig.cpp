/*
 * Owns the single TutorialConfig; the returned pointer is never null.
 */
#include "config/TutorialConfig.h"

TutorialConfig* TutorialConfig::getConfig() {
    static TutorialConfig instance;
    return &instance;
}
