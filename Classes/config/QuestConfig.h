#pragma once
// The "quest" table.
#include "config/Config.h"
#include "config/QuestConfigItem.h"

class QuestConfig : public Config<QuestConfigItem> {
public:
    // The single instance, made on first use.
    static QuestConfig* getConfig();
};
