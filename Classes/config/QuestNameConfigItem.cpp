/*
 * Passes the "quest_name" key list to the macro defining text rows.
 */
#include "config/QuestNameConfigItem.h"

VG_TEXT_CONFIG_ITEM_DEFINE(QuestNameConfigItem, QUEST_NAME_CONFIG_ITEM_KEYS)
