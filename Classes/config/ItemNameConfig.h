#pragma once
// The "item_name" table.
#include "config/Config.h"
#include "config/ItemNameConfigItem.h"

class ItemNameConfig : public Config<ItemNameConfigItem> {
public:
    // The single instance, made on first use.
    static ItemNameConfig* getConfig();
};
