/*
 * Describes a "shop_item" row by one column list, expanded for both declaration and definition.
 */
#pragma once
// A row of the "shop_item" table. One good of the shop; "price" is display text.
#include "config/ConfigItemMacros.h"

#define SHOP_ITEM_CONFIG_ITEM_KEYS(X) \
    X(NUMBER_200, "number_200", int, Number200)  \
    X(PRICE_TYPE, "price_type", int, PriceType)  \
    X(NUMBER_100, "number_100", int, Number100)  \
    X(PRICE, "price", string, Price)             \
    X(DES_CH, "des_ch", string, DesCh)           \
    X(NUMBER, "number", int, Number)             \
    X(ITEM_TYPE, "item_type", int, ItemType)     \
    X(NAME_CH, "name_ch", string, NameCh)        \
    X(TAB, "tab", int, Tab)                      \
    X(DES_EN, "des_en", string, DesEn)           \
    X(NAME_EN, "name_en", string, NameEn)        \
    X(CONFIG_ID, "id", int, ConfigId)

// Carries its names and descriptions as plain string cells and does not derive from
// BaseTextConfigItem, unlike the rows of the separate name tables.
class ShopItemConfigItem final {
    VG_CONFIG_ITEM(ShopItemConfigItem, SHOP_ITEM_CONFIG_ITEM_KEYS)
};
