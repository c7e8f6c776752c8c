#pragma once
// The "gift_pack_new" table.
#include "config/Config.h"
#include "config/GiftPackNewConfigItem.h"

class GiftPackNewConfig : public Config<GiftPackNewConfigItem> {
public:
    // The single instance, made on first use.
    static GiftPackNewConfig* getConfig();
};
