#pragma once
// The "quest_reward" table.
#include "config/Config.h"
#include "config/QuestRewardConfigItem.h"

class QuestRewardConfig : public Config<QuestRewardConfigItem> {
public:
    // The single instance, made on first use.
    static QuestRewardConfig* getConfig();
};
