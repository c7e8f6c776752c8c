/*
 * Holds the one "achv" table as a function-local static object.
 */
#include "config/AchvConfig.h"

AchvConfig* AchvConfig::getConfig() {
    static AchvConfig instance;
    return &instance;
}
