/*
 * Holds the one "boss_param" table as a function-local static object.
 */
#include "config/BossParamConfig.h"

BossParamConfig* BossParamConfig::getConfig() {
    static BossParamConfig instance;
    return &instance;
}
