#pragma once
// A row of the "quest" table. One daily quest (type = id / 100); "num" and "reward" are list cells
// of the same length.
#include "config/ConfigItemMacros.h"

#define QUEST_CONFIG_ITEM_KEYS(X) \
    X(ATTRIBUTE, "attribute", int, Attribute)  \
    X(NUM, "num", string, Num)                 \
    X(TYPE, "type", int, Type)                 \
    X(CONFIG_ID, "quest_id", int, ConfigId)    \
    X(REWARD, "reward", string, Reward)

class QuestConfigItem final {
    VG_CONFIG_ITEM(QuestConfigItem, QUEST_CONFIG_ITEM_KEYS)
};
