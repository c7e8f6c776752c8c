#pragma once
// Names and numbers of the player's data: the announcements of changes to
// it, the stamina refill periods and the gift-pack cooldown.

class DataConstants {
public:
    DataConstants() = delete;

    // Stamina refill period per point, in seconds: normal stages, versus battles.
    static constexpr int THEW_NORMAL_RECOVER_TIME = 600;
    static constexpr int THEW_BATTLE_RECOVER_TIME = 900;

    // Seconds before an unbought gift pack may come back.
    static constexpr int GIFTPACK_NO_PURCHASE_CD = 14400;

    // Announcements of changes to the player's data.
    static constexpr const char* DATAUPDATE_ASSET = "dataupdate_asset";
    static constexpr const char* DATAUPDATE_WEAPON = "dataupdate_weapon";
    static constexpr const char* DATAUPDATE_SKILL = "dataupdate_skill";
    static constexpr const char* DATAUPDATE_WEAPON_EQUIPPED = "dataupdate_weapon_equipped";
    static constexpr const char* DATAUPDATE_HONOR = "dataupdate_honor";
    static constexpr const char* DATAUPDATE_EQUIP_STATUS = "dataupdate_equip_status";
    static constexpr const char* DATAUPDATE_THEWS = "dataupdate_thews";
};
