/*
 * Holds the one "adv_info" table as a function-local static object.
 */
#include "config/AdvInfoConfig.h"

AdvInfoConfig* AdvInfoConfig::getConfig() {
    static AdvInfoConfig instance;
    return &instance;
}
