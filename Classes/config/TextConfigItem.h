#pragma once
// A row of the "text" table. One general text by id.
#include "config/ConfigItemMacros.h"

#define TEXT_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "text_id", int, ConfigId)  \
    X(TEXT_EN, "text_en", string, TextEn)   \
    X(TEXT_CH, "text_ch", string, TextCh)

class TextConfigItem final {
    VG_CONFIG_ITEM(TextConfigItem, TEXT_CONFIG_ITEM_KEYS)
};
