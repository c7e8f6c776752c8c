/*
 * Holds the one "adv_custom" table as a function-local static object.
 */
#include "config/AdvCustomConfig.h"

AdvCustomConfig* AdvCustomConfig::getConfig() {
    static AdvCustomConfig instance;
    return &instance;
}
