#pragma once
// A row of the "quest_name" table. Title and descriptions of one daily quest ('#' in "des_new"
// marks the target).
#include "config/ConfigItemMacros.h"
#include "config/BaseTextConfigItem.h"

#define QUEST_NAME_CONFIG_ITEM_KEYS(X) \
    X(DES, "des", string, Des)               \
    X(DES_NEW, "des_new", string, DesNew)    \
    X(CONFIG_ID, "quest_id", int, ConfigId)  \
    X(TITLE, "title", string, Title)

class QuestNameConfigItem final : public BaseTextConfigItem {
    VG_TEXT_CONFIG_ITEM(QuestNameConfigItem, QUEST_NAME_CONFIG_ITEM_KEYS)
};
