#pragma once
// A row of the "monster_name" table. Name of one monster kind.
#include "config/ConfigItemMacros.h"
#include "config/BaseTextConfigItem.h"

#define MONSTER_NAME_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "monster_id", int, ConfigId)  \
    X(NAME_EN, "name_en", string, NameEn)      \
    X(NAME_ZH, "name_zh", string, NameZh)

class MonsterNameConfigItem final : public BaseTextConfigItem {
    VG_TEXT_CONFIG_ITEM(MonsterNameConfigItem, MONSTER_NAME_CONFIG_ITEM_KEYS)
};
