/*
 * Supplies the shared TextConfig, which is not constructed until getConfig() first runs.
 */
#include "config/TextConfig.h"

TextConfig* TextConfig::getConfig() {
    static TextConfig instance;
    return &instance;
}
