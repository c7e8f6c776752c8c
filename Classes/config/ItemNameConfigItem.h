#pragma once
// A row of the "item_name" table. Name and description of one material.
#include "config/ConfigItemMacros.h"
#include "config/BaseTextConfigItem.h"

#define ITEM_NAME_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "itemid", int, ConfigId)  \
    X(DES_EN, "des_en", string, DesEn)     \
    X(NAME_CH, "name_ch", string, NameCh)  \
    X(DES_CH, "des_ch", string, DesCh)     \
    X(NAME_EN, "name_en", string, NameEn)

class ItemNameConfigItem final : public BaseTextConfigItem {
    VG_TEXT_CONFIG_ITEM(ItemNameConfigItem, ITEM_NAME_CONFIG_ITEM_KEYS)
};
