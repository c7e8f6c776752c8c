/*
 * Keeps the single StageCustomConfig inside getConfig(), so callers must not delete it.
 */
#include "config/StageCustomConfig.h"

StageCustomConfig* StageCustomConfig::getConfig() {
    static StageCustomConfig instance;
    return &instance;
}
