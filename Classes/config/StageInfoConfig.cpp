/*
 * Owns the one StageInfoConfig as a local static behind getConfig().
 */
#include "config/StageInfoConfig.h"

StageInfoConfig* StageInfoConfig::getConfig() {
    static StageInfoConfig instance;
    return &instance;
}
