#pragma once
// A row of the "project_name" table. Name and description of one equipment form.
#include "config/ConfigItemMacros.h"
#include "config/BaseTextConfigItem.h"

#define PROJECT_NAME_CONFIG_ITEM_KEYS(X) \
    X(DES_EN, "des_en", string, DesEn)         \
    X(NAME_CH, "name_ch", string, NameCh)      \
    X(CONFIG_ID, "project_id", int, ConfigId)  \
    X(DES_CH, "des_ch", string, DesCh)         \
    X(NAME_EN, "name_en", string, NameEn)

class ProjectNameConfigItem final : public BaseTextConfigItem {
    VG_TEXT_CONFIG_ITEM(ProjectNameConfigItem, PROJECT_NAME_CONFIG_ITEM_KEYS)
};
