/*
 * Holds the one TutorialResistConfig as a local static shared by its callers.
 */
#include "config/TutorialResistConfig.h"

TutorialResistConfig* TutorialResistConfig::getConfig() {
    static TutorialResistConfig instance;
    return &instance;
}
