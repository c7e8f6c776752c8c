/*
 * Gives names to integer text ids so that screens do not carry bare numbers. The ids are
 * compile-time constants grouped by screen, mostly in blocks of a thousand, with gaps inside the
 * blocks. An id travels to StringManager::getString, which answers an empty text if the table has
 * no row for it, so a wrong number shows up as a blank label and not as an error.
 */
#pragma once
// Ids of the texts the game shows, looked up in the text table of the
// configuration document (StringManager::getString); the wording lives
// there.

class TextDefine {
public:
    // The class is only a scope for the constants, so creating an object is ruled out at compile
    // time.
    TextDefine() = delete;

    // Settings popup.
    static constexpr int SETTING_TITLE = 1000;
    // When adding an id, add the row with the same number to the text table as well; the compiler
    // cannot check that the two agree. The values in this class are all different, and a reused
    // number would show the same wording in both places.
    static constexpr int SETTING_ON = 1001;
    static constexpr int SETTING_OFF = 1002;
    static constexpr int SETTING_MUSIC = 1003;
    static constexpr int SETTING_SOUND = 1004;
    static constexpr int CONNECT = 1005;
    static constexpr int LOGOUT = 1006;

    // Home screen.
    static constexpr int MAIN_LEVEL = 2001;
    static constexpr int MAIN_EXP = 2002;
    static constexpr int DEFAULT_PLAYER_NAME = 2003;
    static constexpr int MAIN_STAGE = 2010;
    static constexpr int MAIN_BATTLE = 2011;
    static constexpr int MAIN_SHOP = 2012;
    static constexpr int MAIN_QUEST = 2013;
    static constexpr int MAIN_HONOR = 2014;

    // Battle maps.
    static constexpr int MAP_ANCIENT_FOREST = 3001;
    // The four map names run without a gap from 3001 to 3004.
    static constexpr int MAP_WILD_DESERT = 3002;
    static constexpr int MAP_FROZEN_LAND = 3003;
    static constexpr int MAP_BURST_VOLCANO = 3004;

    // Equipment screens.
    static constexpr int EQUIP_FIGHT = 4000;
    static constexpr int EQUIP_EQUIP = 4001;
    static constexpr int EQUIP_EQUIPPED = 4002;
    static constexpr int EQUIP_UPGRADE = 4004;
    static constexpr int EQUIP_EVOLVE = 4005;
    // Names of the attribute types.
    static constexpr int EQUIP_ATTR_BOW_DAM = 4010;
    // The attribute names fill 4010 to 4020 without a gap, and the next group starts at 4030. An
    // eleventh id after 4020 would still fit before it.
    static constexpr int EQUIP_ATTR_ATK_SPEED = 4011;
    static constexpr int EQUIP_ATTR_FORGING_EXP = 4012;
    static constexpr int EQUIP_ATTR_TOWER_DAM = 4013;
    static constexpr int EQUIP_ATTR_CRITICAL = 4014;
    static constexpr int EQUIP_ATTR_REPEL = 4015;
    static constexpr int EQUIP_ATTR_MANA = 4016;
    static constexpr int EQUIP_ATTR_MANA_RECOVER = 4017;
    static constexpr int EQUIP_ATTR_HP = 4018;
    static constexpr int EQUIP_ATTR_DEF = 4019;
    static constexpr int EQUIP_ATTR_HP_RECOVER = 4020;
    static constexpr int EQUIP_NEED = 4030;
    static constexpr int EQUIP_NEED_COMPLETE = 4031;
    static constexpr int EQUIP_NEED_STAGE = 4032;
    static constexpr int EQUIP_NEED_UNLOCK = 4033;
    static constexpr int EQUIP_MANA_COST = 4034;
    static constexpr int EQUIP_COOL_DOWN = 4035;
    static constexpr int EQUIP_PASSIVE_SKILL = 4036;
    static constexpr int EQUIP_ARROW_SOUL = 4038;
    static constexpr int EQUIP_MAX_LEVEL = 4039;
    static constexpr int EQUIP_LEVEL = 4040;
    static constexpr int EQUIP_LACK_MATERIAL = 4041;
    static constexpr int EQUIP_UPGRADE_TIP = 4042;
    static constexpr int EQUIP_NO_ENOUGH_COIN = 4043;
    static constexpr int EQUIP_NO_ENOUGH_CRYSTAL = 4044;
    static constexpr int EQUIP_PUT_MATERIAL = 4045;
    // The two honor texts sit inside the equipment block, so 4050 and 4051 are taken when choosing
    // a new equipment id.
    static constexpr int HONOR_CURRENT = 4050;
    static constexpr int HONOR_NEXT = 4051;
    // A separate text from EQUIP_MAX_LEVEL (4039), so a change of wording to one does not reach
    // the other.
    static constexpr int EQUIP_LEVEL_ALREALY_MAX = 4052;
    static constexpr int MINERAL = 4060;
    static constexpr int MATERIAL = 4061;
    static constexpr int ESSENCE = 4062;

    // Shop.
    static constexpr int SHOP_TITLE = 5000;
    static constexpr int SHOP_BUY = 5001;
    static constexpr int SHOP_COINS = 5002;
    // 5003 and 5004 have no name here, so do not derive this id by counting on from SHOP_COINS.
    static constexpr int SHOP_RECHARGE_SUCCESS = 5005;

    // Battle results and reward popups.
    static constexpr int BATTLE_OVER_KILLS = 6011;
    static constexpr int BATTLE_OVER_LIFE = 6012;
    static constexpr int BATTLE_OVER_BONUS = 6013;
    static constexpr int BATTLE_OVER_DROPITEM = 6014;
    static constexpr int POPUP_UNLOCK = 6015;
    static constexpr int POPUP_REWARD = 6016;

    // Stamina, purchases and rating.
    static constexpr int THEW_RECOVER_STAMINA = 7001;
    static constexpr int CRYSTAL_GET_MATERIAL = 7002;
    // The rating texts start at 7101, apart from the stamina and purchase texts at 7001 and 7002.
    static constexpr int RATE_INFO = 7101;
    static constexpr int RATE = 7102;

    // Daily quests.
    static constexpr int QUEST_REFRESH = 8001;
    static constexpr int QUEST_CLAIM = 8002;

    // Message box and remote battle matching.
    static constexpr int MSG_OK = 9001;
    static constexpr int MSG_CANCEL = 9002;
    static constexpr int AUTO_MATCHING = 9003;
    static constexpr int CONNECTION_FAILED = 9004;

    // Rank lists.
    static constexpr int RANKING_TITLE = 11001;
    // Rank list ids start at 11001; no constant here uses the 10000 block.
    static constexpr int LOADING = 11002;
    static constexpr int LOAD_FAILED = 11003;
    static constexpr int NO_RANKING = 11004;
    static constexpr int TOTAL = 11005;

    // Resistance hints in battle.
    static constexpr int RESIST_WIND_INFO = 12001;
    // The order is wind, earth, water, fire, from 12001 to 12004. Keep each number with its
    // element, since a swap would still compile and show the wrong hint.
    static constexpr int RESIST_EARTH_INFO = 12002;
    static constexpr int RESIST_WATER_INFO = 12003;
    static constexpr int RESIST_FIRE_INFO = 12004;
};
