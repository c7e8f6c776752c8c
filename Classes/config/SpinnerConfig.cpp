/*
 * Supplies the shared SpinnerConfig; C++ runs its constructor once, on the first call.
 */
#include "config/SpinnerConfig.h"

SpinnerConfig* SpinnerConfig::getConfig() {
    static SpinnerConfig instance;
    return &instance;
}
