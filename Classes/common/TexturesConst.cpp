/*
 * Gives the path constants of TexturesConst their strings. Each value is a relative path with
 * forward slashes, so what it resolves to depends on the resource folders of the code that loads
 * it. The pointers are initialised from string literals, at compile time, so static objects in
 * other source files can use them during start-up without an ordering problem. The compiler does
 * not compare a path with the files on disk: a wrong letter shows up only when the picture is
 * loaded. Two small macros build the paths of numbered frames.
 */
#include "common/TexturesConst.h"

// Game pictures such as turrets, bows and monsters are under images/game, and interface pictures
// are under images/ui.
const char* const TexturesConst::TURRET_BEGIN = "images/game/turrets/turret_begin.png";
const char* const TexturesConst::ARROW_01 = "images/game/bows/arrow_01.png";

// The six element icons share one folder and one name pattern, so a renamed folder has to be
// changed in all six lines.
const char* const TexturesConst::ELEMENT_ICON_WIND = "images/ui/icons/element/element_icon_wind.png";
const char* const TexturesConst::ELEMENT_ICON_SOIL = "images/ui/icons/element/element_icon_soil.png";
const char* const TexturesConst::ELEMENT_ICON_WATER = "images/ui/icons/element/element_icon_water.png";
const char* const TexturesConst::ELEMENT_ICON_FIRE = "images/ui/icons/element/element_icon_fire.png";
const char* const TexturesConst::ELEMENT_ICON_LIGHT = "images/ui/icons/element/element_icon_light.png";
const char* const TexturesConst::ELEMENT_ICON_DARK = "images/ui/icons/element/element_icon_dark.png";

// The background and both bars are JPEG files, a format without transparency, so they can only be
// drawn as full rectangles. Replacing one with a PNG means changing the extension here too.
const char* const TexturesConst::COMMON_BG = "images/ui/common/common_bg.jpg";
const char* const TexturesConst::COMMON_BAR_TOP = "images/ui/common/common_bar_top.jpg";
const char* const TexturesConst::COMMON_BAR_BOTTOM = "images/ui/common/common_bar_bottom.jpg";

// Two separate sets: the popup_dialog pictures and the plain popup pictures each have their own
// background and close button.
const char* const TexturesConst::POPUP_DIALOG_BG = "images/ui/popup/popup_dialog_bg.png";
const char* const TexturesConst::POPUP_DIALOG_BTN_CLOSE = "images/ui/popup/popup_dialog_btn_close.png";
const char* const TexturesConst::POPUP_BG = "images/ui/popup/popup_bg.png";
const char* const TexturesConst::POPUP_BTN_CLOSE = "images/ui/popup/popup_btn_close.png";
const char* const TexturesConst::PAUSEPANEL_BG = "images/ui/battle/pause/pausepanel_bg.png";
// Each of the three pause buttons has an _a and a _b picture. The two names differ in one letter,
// so check the suffix on both sides of the line when editing.
const char* const TexturesConst::PAUSEPANEL_BTN_HOME_A = "images/ui/battle/pause/pausepanel_btn_home_a.png";
const char* const TexturesConst::PAUSEPANEL_BTN_HOME_B = "images/ui/battle/pause/pausepanel_btn_home_b.png";
const char* const TexturesConst::PAUSEPANEL_BTN_RESTART_A = "images/ui/battle/pause/pausepanel_btn_restart_a.png";
const char* const TexturesConst::PAUSEPANEL_BTN_RESTART_B = "images/ui/battle/pause/pausepanel_btn_restart_b.png";
const char* const TexturesConst::PAUSEPANEL_BTN_CONTINUE_A = "images/ui/battle/pause/pausepanel_btn_continue_a.png";
const char* const TexturesConst::PAUSEPANEL_BTN_CONTINUE_B = "images/ui/battle/pause/pausepanel_btn_continue_b.png";
// These two are in the common folder, not in the popup folder used above.
const char* const TexturesConst::COMMON_POPUP_BG = "images/ui/common/common_popup_bg.png";
const char* const TexturesConst::COMMON_BUTTON_BLUE = "images/ui/common/common_button_blue.png";

// Attribute icons follow attr_icon_ plus the lower-case form of the constant's ending: ATKSPD
// gives atkspd, TOWER_ATK gives tower_atk.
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
// From here to the monster pictures the paths come from several unrelated folders, so no shared
// prefix can be relied on.
const char* const TexturesConst::ARCHERY_ITEM_SELECTED = "images/ui/archery/item/archery_item_selected.png";
const char* const TexturesConst::BIG_FRAME = "images/ui/fight/big_frame.png";
const char* const TexturesConst::COMMON_PANEL_BG_LIGHT = "images/ui/common/common_panel_bg_light.png";
const char* const TexturesConst::CHOMPER_SEED = "images/game/monsters/forest/chomper_seed.png";
// The # operator turns the argument into text exactly as written, and adjacent literals are
// joined: DRAGON_STORAGE(1) ends in fiery_dragon_storage_001.png. Pass a single digit; 10 would
// give 0010, and a constant's name would appear as the name instead of its value.
#define DRAGON_STORAGE(n) "images/game/monsters/volcano/fiery_dragon/fiery_dragon_storage_00" #n ".png"
const char* const TexturesConst::FIERY_DRAGON_STORAGE_001 = DRAGON_STORAGE(1);
const char* const TexturesConst::FIERY_DRAGON_STORAGE_002 = DRAGON_STORAGE(2);
const char* const TexturesConst::FIERY_DRAGON_STORAGE_003 = DRAGON_STORAGE(3);
// Works like the dragon macro, with the two leading zeros fixed in the text, so it covers the
// frames 1 to 9.
#define GHOST_CHARGE_BALL(n) "images/game/monsters/forest/night_ghost/night_ghost_charge_ball_00" #n ".png"
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_001 = GHOST_CHARGE_BALL(1);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_002 = GHOST_CHARGE_BALL(2);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_003 = GHOST_CHARGE_BALL(3);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_004 = GHOST_CHARGE_BALL(4);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_005 = GHOST_CHARGE_BALL(5);
const char* const TexturesConst::NIGHT_GHOST_CHARGE_BALL_006 = GHOST_CHARGE_BALL(6);

// The only JPEG among the home screen pictures; the layers drawn with it are PNG files, which can
// carry transparency.
const char* const TexturesConst::MAIN_BG_2 = "images/ui/main/main_bg_2.jpg";
const char* const TexturesConst::MAIN_GROUND = "images/ui/main/main_ground.png";
const char* const TexturesConst::MAIN_STONE_LEFT_1 = "images/ui/main/main_stone_left_1.png";
const char* const TexturesConst::MAIN_STONE_LEFT_2 = "images/ui/main/main_stone_left_2.png";
const char* const TexturesConst::MAIN_STONE_LEFT_3 = "images/ui/main/main_stone_left_3.png";
const char* const TexturesConst::MAIN_STONE_RIGHT_1 = "images/ui/main/main_stone_right_1.png";
const char* const TexturesConst::MAIN_STONE_RIGHT_2 = "images/ui/main/main_stone_right_2.png";
const char* const TexturesConst::MAIN_STONE_RIGHT_3 = "images/ui/main/main_stone_right_3.png";
const char* const TexturesConst::MAIN_ISLAND_LEFT = "images/ui/main/main_island_left.png";
const char* const TexturesConst::MAIN_FOREGROUND_STONE = "images/ui/main/main_foreground_stone.png";
const char* const TexturesConst::MAIN_FOREGROUND_WEED = "images/ui/main/main_foreground_weed.png";
const char* const TexturesConst::MAIN_PVE = "images/ui/main/main_pve.png";
const char* const TexturesConst::MAIN_PVP = "images/ui/main/main_pvp.png";
const char* const TexturesConst::MAIN_BILLBOARD_SELECTED = "images/ui/main/main_billboard_selected.png";
const char* const TexturesConst::MAIN_HONOR_SELECTED = "images/ui/main/main_honor_selected.png";
const char* const TexturesConst::MAIN_SHOP_SELECTED = "images/ui/main/main_shop_selected.png";
const char* const TexturesConst::MAIN_PVP_SELECTED = "images/ui/main/main_pvp_selected.png";
const char* const TexturesConst::MAIN_PVE_SELECTED = "images/ui/main/main_pve_selected.png";
const char* const TexturesConst::MAIN_BG_BUILDING_NAME = "images/ui/main/main_bg_building_name.png";
const char* const TexturesConst::MAIN_SETTING_UP = "images/ui/main/main_setting_up.png";
const char* const TexturesConst::MAIN_SETTING_DOWN = "images/ui/main/main_setting_down.png";
const char* const TexturesConst::MAIN_BG_COIN = "images/ui/main/main_bg_coin.png";
const char* const TexturesConst::MAIN_ICON_THEW1 = "images/ui/main/main_icon_thew1.png";
const char* const TexturesConst::MAIN_ICON_THEW2 = "images/ui/main/main_icon_thew2.png";
const char* const TexturesConst::MAIN_BG_INFO = "images/ui/main/main_bg_info.png";
const char* const TexturesConst::MAIN_BG_NAME = "images/ui/main/main_bg_name.png";
const char* const TexturesConst::MAIN_EXP = "images/ui/main/main_exp.png";
const char* const TexturesConst::MAIN_ICON_FB = "images/ui/main/main_icon_fb.png";
// This is a property list under effects, not a picture under images, so it cannot be passed to
// code that expects an image file.
const char* const TexturesConst::PLIST_MAIN_CLOUD = "effects/ui/main/main_cloud.plist";
const char* const TexturesConst::COMMON_RED_DOT = "images/ui/common/common_red_dot.png";
const char* const TexturesConst::ASSET_ADD_ICON = "images/ui/common/asset/asset_add_icon.png";
const char* const TexturesConst::COMMON_PANEL_BG_DEEP = "images/ui/common/common_panel_bg_deep.png";
// The spelling "drage" is also that of the file name, so the constant and the file have to be
// renamed together.
const char* const TexturesConst::POPUP_DRAGE = "images/ui/popup/popup_drage.png";
const char* const TexturesConst::THEW_ICON_NORMAL = "images/ui/icons/thews/thew_icon_normal.png";
const char* const TexturesConst::THEW_ICON_BATTLE = "images/ui/icons/thews/thew_icon_battle.png";
