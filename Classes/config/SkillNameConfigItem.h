#pragma once
// A row of the "skill_name" table. Name and texts of one skill form ('#' in "des_en" marks the
// main number).
#include "config/ConfigItemMacros.h"
#include "config/BaseTextConfigItem.h"

#define SKILL_NAME_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "skill_id", int, ConfigId)              \
    X(UPG_TITLE_EN, "upg_title_en", string, UpgTitleEn)  \
    X(NAME_CH, "name_ch", string, NameCh)                \
    X(DES_CH, "des_ch", string, DesCh)                   \
    X(UPG_TITLE_CH, "upg_title_ch", string, UpgTitleCh)  \
    X(DES_EN, "des_en", string, DesEn)                   \
    X(NAME_EN, "name_en", string, NameEn)

class SkillNameConfigItem final : public BaseTextConfigItem {
    VG_TEXT_CONFIG_ITEM(SkillNameConfigItem, SKILL_NAME_CONFIG_ITEM_KEYS)
};
