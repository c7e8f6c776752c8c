#pragma once
// The "gift_pack" table.
#include "config/Config.h"
#include "config/GiftPackConfigItem.h"

class GiftPackConfig : public Config<GiftPackConfigItem> {
public:
    // The single instance, made on first use.
    static GiftPackConfig* getConfig();
};
