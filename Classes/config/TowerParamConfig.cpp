/*
 * Keeps the one TowerParamConfig in a local static, valid until program exit.
 */
#include "config/TowerParamConfig.h"

TowerParamConfig* TowerParamConfig::getConfig() {
    static TowerParamConfig instance;
    return &instance;
}
