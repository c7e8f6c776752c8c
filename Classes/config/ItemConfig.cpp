/*
 * Provides the "item" table as one function-local static shared by callers.
 */
#include "config/ItemConfig.h"

ItemConfig* ItemConfig::getConfig() {
    static ItemConfig instance;
    return &instance;
}
