#pragma once
// The "quest_name" table.
#include "config/Config.h"
#include "config/QuestNameConfigItem.h"

class QuestNameConfig : public Config<QuestNameConfigItem> {
public:
    // The single instance, made on first use.
    static QuestNameConfig* getConfig();
};
