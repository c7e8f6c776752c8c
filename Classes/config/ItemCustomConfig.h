#pragma once
// The "item_custom" table.
#include "config/Config.h"
#include "config/ItemCustomConfigItem.h"

class ItemCustomConfig : public Config<ItemCustomConfigItem> {
public:
    // The single instance, made on first use.
    static ItemCustomConfig* getConfig();
};
