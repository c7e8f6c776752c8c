/*
 * Passes the "quest" key list to the macro defining its row.
 */
#include "config/QuestConfigItem.h"

VG_CONFIG_ITEM_DEFINE(QuestConfigItem, QUEST_CONFIG_ITEM_KEYS)
