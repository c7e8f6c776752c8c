/*
 * Provides the "item_name" table as one function-local static shared by callers.
 */
#include "config/ItemNameConfig.h"

ItemNameConfig* ItemNameConfig::getConfig() {
    static ItemNameConfig instance;
    return &instance;
}
