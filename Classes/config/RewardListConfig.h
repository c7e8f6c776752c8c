#pragma once
// The "reward_list" table.
#include "config/Config.h"
#include "config/RewardListConfigItem.h"

class RewardListConfig : public Config<RewardListConfigItem> {
public:
    // The single instance, made on first use.
    static RewardListConfig* getConfig();
};
