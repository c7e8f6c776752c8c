#pragma once
// The "shop_item" table.
#include "config/Config.h"
#include "config/ShopItemConfigItem.h"

class ShopItemConfig : public Config<ShopItemConfigItem> {
public:
    // The single instance, made on first use.
    static ShopItemConfig* getConfig();
};
