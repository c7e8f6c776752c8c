/*
 * Provides the "item_custom" table as one function-local static shared by callers.
 */
#include "config/ItemCustomConfig.h"

ItemCustomConfig* ItemCustomConfig::getConfig() {
    static ItemCustomConfig instance;
    return &instance;
}
