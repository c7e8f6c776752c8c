#pragma once
// A row of the "super_skill_name" table. Name and description of one bow soul level.
#include "config/ConfigItemMacros.h"
#include "config/BaseTextConfigItem.h"

#define SUPER_SKILL_NAME_CONFIG_ITEM_KEYS(X) \
    X(DES_EN, "des_en", string, DesEn)       \
    X(CONFIG_ID, "skill_id", int, ConfigId)  \
    X(NAME_EN, "name_en", string, NameEn)    \
    X(DES_CH, "des_ch", string, DesCh)       \
    X(NAME_CH, "name_ch", string, NameCh)

class SuperSkillNameConfigItem final : public BaseTextConfigItem {
    VG_TEXT_CONFIG_ITEM(SuperSkillNameConfigItem, SUPER_SKILL_NAME_CONFIG_ITEM_KEYS)
};
