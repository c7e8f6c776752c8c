#pragma once
// The "item" table.
#include "config/Config.h"
#include "config/ItemConfigItem.h"

class ItemConfig : public Config<ItemConfigItem> {
public:
    // The single instance, made on first use.
    static ItemConfig* getConfig();
};
