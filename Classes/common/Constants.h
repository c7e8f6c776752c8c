#pragma once
// Names and numbers shared across the game: custom event names, battle
// constants, timings and starting values that are not configuration.

class Constants {
public:
    Constants() = delete;

    // Custom events of the rewarded video advert, without data.
    static const char* const EVENT_VIDEOAD_CHECK;
    static const char* const EVENT_VIDEOAD_COMPLETE;

    // The size bitmap fonts are drawn at; a bitmap label of another size is
    // scaled by size / FONT_SIZE_DEAFAULT.
    static constexpr int FONT_SIZE_DEAFAULT = 32;

    // Where monsters' blows land on the wall (design x).
    static constexpr int MONSTER_HIT_WALL_X = 166;
    // The band of lanes monsters walk in (design y): its height, lowest and
    // highest lane.
    static constexpr float MONSTER_DESIGN_RANGE_Y = 350.f;
    static constexpr float MONSTER_DESIGN_MIN_Y = 126.f;
    static constexpr float MONSTER_DESIGN_MAX_Y = 506.f;

    // Stamina refill period per point, in seconds: normal stages, versus battles.
    static constexpr int THEW_NORMAL_RECOVER_TIME = 600;
    static constexpr int THEW_BATTLE_RECOVER_TIME = 900;

    // Seconds before an unbought gift pack may come back.
    static constexpr int GIFTPACK_NO_PURCHASE_CD = 14400;

    // Shop and gift packs: the material goods' refresh period; the bow
    // pack's cycle and the time an offer stays; the pause after a purchase.
    static constexpr int SHOP_ITEM_RECOVER_TIME = 39600;
    static constexpr int BOWPACK_CD = 86400;
    static constexpr int BOWPACK_KEEP_CD = 1800;
    static constexpr int GIFTPACK_KEEP_CD = 1800;
    static constexpr int GIFTPACK_PURCHASE_CD = 43200;
    // A store purchase was delivered, no data.
    static constexpr const char* EVENT_PURCHASE_SUCCESS = "event_purchase_success";

    // Seconds between two draws of the daily quests.
    static constexpr int DAILY_QUEST_RECOVER_TIME = 86400;
    // An achievement reached a new level; the achievement id is the event's
    // integer data.
    static constexpr const char* EVENT_HONOR_ACHIEVE = "dataupdate_honor_achieve";

    // The outcome of a versus match (BattleService::matchBattle), no data.
    static constexpr const char* EVENT_BATTLE_MATCH_SUCCESS = "event_battle_match_success";
    static constexpr const char* EVENT_BATTLE_MATCH_FAILED = "event_battle_match_failed";
    // The player logged in to or out of Facebook, no data.
    static constexpr const char* EVENT_FACEBOOK_LOGIN = "event_fb_login";
    static constexpr const char* EVENT_FACEBOOK_LOGOUT = "event_fb_logout";

    // Announcements of changes to the player's data.
    static constexpr const char* DATAUPDATE_ASSET = "dataupdate_asset";
    static constexpr const char* DATAUPDATE_WEAPON = "dataupdate_weapon";
    static constexpr const char* DATAUPDATE_SKILL = "dataupdate_skill";
    static constexpr const char* DATAUPDATE_WEAPON_EQUIPPED = "dataupdate_weapon_equipped";
    static constexpr const char* DATAUPDATE_HONOR = "dataupdate_honor";
    static constexpr const char* DATAUPDATE_EQUIP_STATUS = "dataupdate_equip_status";
    static constexpr const char* DATAUPDATE_THEWS = "dataupdate_thews";
    static constexpr const char* DATAUPDATE_MATERIAL = "dataupdate_material";

    // Coins were picked up in battle; no data.
    static constexpr const char* BATTLEDATA_BONUS = "battledata_bonus";
    // The reward list every finished versus battle draws from.
    static constexpr int BATTLE_REWARD_ID = 5000;

    // New rank lists arrived (RankService), no data.
    static constexpr const char* EVENT_RANK_DATALOADED = "event_rank_dataloaded";

    // The answer to a weapon upgrade; a WeaponUpgradeResponse (ui/UpgradePopup.h)
    // as data. The upgrade popups listen for it; the game applies upgrades
    // locally and sends none.
    static constexpr const char* EVENT_WEAPON_UPGRADE = "event_weapon_upgrade";
};
