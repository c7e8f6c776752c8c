#include "common/TexturesConst.h"

const char* const TexturesConst::TURRET_BEGIN = "images/game/turrets/turret_begin.png";
const char* const TexturesConst::ARROW_01 = "images/game/bows/arrow_01.png";

const char* const TexturesConst::ELEMENT_ICON_WIND = "images/ui/icons/element/element_icon_wind.png";
const char* const TexturesConst::ELEMENT_ICON_SOIL = "images/ui/icons/element/element_icon_soil.png";
const char* const TexturesConst::ELEMENT_ICON_WATER = "images/ui/icons/element/element_icon_water.png";
const char* const TexturesConst::ELEMENT_ICON_FIRE = "images/ui/icons/element/element_icon_fire.png";
const char* const TexturesConst::ELEMENT_ICON_LIGHT = "images/ui/icons/element/element_icon_light.png";
const char* const TexturesConst::ELEMENT_ICON_DARK = "images/ui/icons/element/element_icon_dark.png";

const char* const TexturesConst::COMMON_BG = "images/ui/common/common_bg.jpg";
const char* const TexturesConst::COMMON_BAR_TOP = "images/ui/common/common_bar_top.jpg";
const char* const TexturesConst::COMMON_BAR_BOTTOM = "images/ui/common/common_bar_bottom.jpg";

const char* const TexturesConst::POPUP_DIALOG_BG = "images/ui/popup/popup_dialog_bg.png";
const char* const TexturesConst::POPUP_DIALOG_BTN_CLOSE = "images/ui/popup/popup_dialog_btn_close.png";
const char* const TexturesConst::POPUP_BG = "images/ui/popup/popup_bg.png";
const char* const TexturesConst::POPUP_BTN_CLOSE = "images/ui/popup/popup_btn_close.png";
const char* const TexturesConst::PAUSEPANEL_BG = "images/ui/battle/pause/pausepanel_bg.png";
const char* const TexturesConst::PAUSEPANEL_BTN_HOME_A = "images/ui/battle/pause/pausepanel_btn_home_a.png";
const char* const TexturesConst::PAUSEPANEL_BTN_HOME_B = "images/ui/battle/pause/pausepanel_btn_home_b.png";
const char* const TexturesConst::PAUSEPANEL_BTN_RESTART_A = "images/ui/battle/pause/pausepanel_btn_restart_a.png";
const char* const TexturesConst::PAUSEPANEL_BTN_RESTART_B = "images/ui/battle/pause/pausepanel_btn_restart_b.png";
const char* const TexturesConst::PAUSEPANEL_BTN_CONTINUE_A = "images/ui/battle/pause/pausepanel_btn_continue_a.png";
const char* const TexturesConst::PAUSEPANEL_BTN_CONTINUE_B = "images/ui/battle/pause/pausepanel_btn_continue_b.png";
const char* const TexturesConst::COMMON_POPUP_BG = "images/ui/common/common_popup_bg.png";
const char* const TexturesConst::COMMON_BUTTON_BLUE = "images/ui/common/common_button_blue.png";

const char* const TexturesConst::ATTR_ICON_ATK = "images/ui/icons/attribute/attr_icon_atk.png";
const char* const TexturesConst::ATTR_ICON_ATKSPD = "images/ui/icons/attribute/attr_icon_atkspd.png";
const char* const TexturesConst::ATTR_ICON_EXP = "images/ui/icons/attribute/attr_icon_exp.png";
const char* const TexturesConst::ATTR_ICON_HP = "images/ui/icons/attribute/attr_icon_hp.png";
const char* const TexturesConst::ATTR_ICON_DEF = "images/ui/icons/attribute/attr_icon_def.png";
const char* const TexturesConst::ATTR_ICON_HPREC = "images/ui/icons/attribute/attr_icon_hprec.png";
const char* const TexturesConst::ATTR_ICON_TOWER_ATK = "images/ui/icons/attribute/attr_icon_tower_atk.png";
const char* const TexturesConst::ATTR_ICON_MP = "images/ui/icons/attribute/attr_icon_mp.png";
const char* const TexturesConst::ATTR_ICON_MPREC = "images/ui/icons/attribute/attr_icon_mprec.png";
const char* const TexturesConst::ATTR_ICON_REPEL = "images/ui/icons/attribute/attr_icon_repel.png";
const char* const TexturesConst::ATTR_ICON_FATAL = "images/ui/icons/attribute/attr_icon_fatal.png";

const char* const TexturesConst::TUTORIAL_ACTOR = "images/ui/tutorial/tutorial_actor.png";
const char* const TexturesConst::TUTORIAL_HAND = "images/ui/tutorial/tutorial_hand.png";
const char* const TexturesConst::TUTORIAL_ARROW = "images/ui/tutorial/tutorial_arrow.png";
const char* const TexturesConst::ARCHERY_ITEM_SELECTED = "images/ui/archery/item/archery_item_selected.png";
const char* const TexturesConst::BIG_FRAME = "images/ui/fight/big_frame.png";
const char* const TexturesConst::COMMON_PANEL_BG_LIGHT = "images/ui/common/common_panel_bg_light.png";
const char* const TexturesConst::CHOMPER_SEED = "images/game/monsters/forest/chomper_seed.png";
#define DRAGON_STORAGE(n) "images/game/monsters/volcano/fiery_dragon/fiery_dragon_storage_00" #n ".png"
const char* const TexturesConst::FIERY_DRAGON_STORAGE_001 = DRAGON_STORAGE(1);
const char* const TexturesConst::FIERY_DRAGON_STORAGE_002 = DRAGON_STORAGE(2);
const char* const TexturesConst::FIERY_DRAGON_STORAGE_003 = DRAGON_STORAGE(3);
#define GHOST_CHARGE_BALL(n) "images/game/monsters/forest/night_ghost/night_ghost_charge_ball_00" #n ".png"
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_001 = GHOST_CHARGE_BALL(1);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_002 = GHOST_CHARGE_BALL(2);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_003 = GHOST_CHARGE_BALL(3);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_004 = GHOST_CHARGE_BALL(4);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_005 = GHOST_CHARGE_BALL(5);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_006 = GHOST_CHARGE_BALL(6);

const char* const TexturesConst::ASSET_COIN_ICON = "images/ui/common/asset/asset_coin_icon.png";
const char* const TexturesConst::ASSET_CRYSTAL_ICON = "images/ui/common/asset/asset_crystal_icon.png";
const char* const TexturesConst::ASSET_COIN_BG = "images/ui/common/asset/asset_coin_bg.png";
const char* const TexturesConst::ASSET_ADD_ICON = "images/ui/common/asset/asset_add_icon.png";
const char* const TexturesConst::MAIN_BG_COIN = "images/ui/main/main_bg_coin.png";
const char* const TexturesConst::COMMON_FRAME = "images/ui/common/common_frame.png";
const char* const TexturesConst::COMMON_FRAME_BG = "images/ui/common/common_frame_bg.jpg";
const char* const TexturesConst::COMMON_FRAME_BG_2 = "images/ui/common/common_frame_bg_2.jpg";
const char* const TexturesConst::SMALL_FRAME = "images/ui/fight/small_frame.png";
const char* const TexturesConst::COMMON_SELECT = "images/ui/common/common_select.png";
const char* const TexturesConst::COMMON_ICON_LOCK = "images/ui/common/common_icon_lock.png";
const char* const TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG = "images/ui/archery/panel/archery_skillpanel_level_bg.png";
const char* const TexturesConst::COMMON_SPECIAL_FRAME = "images/ui/common/common_special_frame.png";
const char* const TexturesConst::ARCHERY_ITEM_FRAME_GRAY = "images/ui/archery/item/archery_item_frame_gray.jpg";
const char* const TexturesConst::ARCHERY_ITEM_FRAME_GREEN = "images/ui/archery/item/archery_item_frame_green.jpg";
const char* const TexturesConst::ARCHERY_ITEM_FRAME_BLUE = "images/ui/archery/item/archery_item_frame_blue.jpg";
const char* const TexturesConst::ARCHERY_ITEM_FRAME_PURPLE = "images/ui/archery/item/archery_item_frame_purple.jpg";
const char* const TexturesConst::ARCHERY_ITEM_FRAME_ORANGE = "images/ui/archery/item/archery_item_frame_orange.jpg";
const char* const TexturesConst::ELEMENT_BG = "images/ui/icons/element/element_bg.png";
const char* const TexturesConst::COMMON_NEW = "images/ui/common/common_new.png";
const char* const TexturesConst::ITEM_0 = "images/ui/icons/material/item_0.png";
const char* const TexturesConst::GOODS_ICON_103 = "images/ui/icons/goods/goods_icon_103.jpg";
const char* const TexturesConst::GOODS_ICON_104 = "images/ui/icons/goods/goods_icon_104.jpg";
const char* const TexturesConst::GOODS_ICON_105 = "images/ui/icons/goods/goods_icon_105.jpg";
const char* const TexturesConst::GOODS_ICON_106 = "images/ui/icons/goods/goods_icon_106.jpg";
const char* const TexturesConst::UPGRADE_BG_NUMBER = "images/ui/archery/upgrade/upgrade_bg_number.png";
const char* const TexturesConst::BOWPANEL_CRYSTAL_PLUS = "images/ui/battle/bow/bowpanel_crystal_plus.png";
const char* const TexturesConst::BATTLEWIN_SHINE = "images/ui/battle/gameover/battlewin_shine.png";
const char* const TexturesConst::POPUP_RAINBOW = "images/ui/popup/unlock/popup_rainbow.png";
const char* const TexturesConst::THEW_ICON_NORMAL = "images/ui/icons/thews/thew_icon_normal.png";
const char* const TexturesConst::THEW_ICON_BATTLE = "images/ui/icons/thews/thew_icon_battle.png";
const char* const TexturesConst::TURRET_PEDESTAL = "images/game/turrets/turret_pedestal.png";
