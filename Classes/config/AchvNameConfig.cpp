/*
 * Holds the one "achv_name" table as a function-local static object.
 */
#include "config/AchvNameConfig.h"

AchvNameConfig* AchvNameConfig::getConfig() {
    static AchvNameConfig instance;
    return &instance;
}
