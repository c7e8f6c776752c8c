/*
 * Provides the "shop_item" table as one function-local static shared by callers.
 */
#include "config/ShopItemConfig.h"

ShopItemConfig* ShopItemConfig::getConfig() {
    static ShopItemConfig instance;
    return &instance;
}
