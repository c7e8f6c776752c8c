/*
 * Describes a text row once, as a key list that the macros turn into the row class.
 */
#pragma once
// A row of the "achv_name" table. Name and texts of one achievement.
#include "config/ConfigItemMacros.h"
#include "config/BaseTextConfigItem.h"

// An entry gives the constant, the JSON key, the type and the accessor ending. Keep // comments
// out of the list: they would swallow the lines joined by the backslashes.
#define ACHV_NAME_CONFIG_ITEM_KEYS(X) \
    X(CONFIG_ID, "achv_id", int, ConfigId)                     \
    X(NAME_CH, "name_ch", string, NameCh)                      \
    X(REWARD_DES_EN, "reward_des_en", string, RewardDesEn)     \
    X(DES_CH, "des_ch", string, DesCh)                         \
    X(DES_EN, "des_en", string, DesEn)                         \
    X(NAME_EN, "name_en", string, NameEn)                      \
    X(REWARD_UNIT_EN, "reward_unit_en", string, RewardUnitEn)  \
    X(REWARD_UNIT_CH, "reward_unit_ch", string, RewardUnitCh)  \
    X(REWARD_DES_CH, "reward_des_ch", string, RewardDesCh)

class AchvNameConfigItem final : public BaseTextConfigItem {
    VG_TEXT_CONFIG_ITEM(AchvNameConfigItem, ACHV_NAME_CONFIG_ITEM_KEYS)
};
