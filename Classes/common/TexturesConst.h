/*
 * Declares resource paths as static members of a class that has no methods and no state per
 * object, so it serves as a scope for the names. The strings are not in the header: changing a
 * path recompiles one source file and leaves the users of the header alone. Both the pointer and
 * the characters are const, so a caller can neither redirect nor edit a path.
 */
#pragma once
// Paths of single pictures that the game names directly.

class TexturesConst {
public:
    // An in-class declaration like this reserves no storage. A new name also needs a definition in
    // one source file; without it, code that uses the name compiles but does not link.
    static const char* const TURRET_BEGIN;
    static const char* const ARROW_01;

    // Six separate names and no array: code that starts from an element number needs its own
    // mapping to these constants.
    static const char* const ELEMENT_ICON_WIND;
    static const char* const ELEMENT_ICON_SOIL;
    static const char* const ELEMENT_ICON_WATER;
    static const char* const ELEMENT_ICON_FIRE;
    static const char* const ELEMENT_ICON_LIGHT;
    static const char* const ELEMENT_ICON_DARK;

    // The menu screens' common frame.
    static const char* const COMMON_BG;
    static const char* const COMMON_BAR_TOP;
    static const char* const COMMON_BAR_BOTTOM;

    // Popup frames, close buttons and the common button.
    static const char* const POPUP_DIALOG_BG;
    static const char* const POPUP_DIALOG_BTN_CLOSE;
    static const char* const POPUP_BG;
    static const char* const POPUP_BTN_CLOSE;
    static const char* const PAUSEPANEL_BG;
    // The _A and _B constants belong together as the two pictures of one button, for home, restart
    // and continue.
    static const char* const PAUSEPANEL_BTN_HOME_A;
    static const char* const PAUSEPANEL_BTN_HOME_B;
    static const char* const PAUSEPANEL_BTN_RESTART_A;
    static const char* const PAUSEPANEL_BTN_RESTART_B;
    static const char* const PAUSEPANEL_BTN_CONTINUE_A;
    static const char* const PAUSEPANEL_BTN_CONTINUE_B;
    static const char* const COMMON_POPUP_BG;
    static const char* const COMMON_BUTTON_BLUE;

    // Icons of the equipment attribute lines.
    static const char* const ATTR_ICON_ATK;
    static const char* const ATTR_ICON_ATKSPD;
    static const char* const ATTR_ICON_EXP;
    static const char* const ATTR_ICON_HP;
    static const char* const ATTR_ICON_DEF;
    static const char* const ATTR_ICON_HPREC;
    static const char* const ATTR_ICON_TOWER_ATK;
    static const char* const ATTR_ICON_MP;
    static const char* const ATTR_ICON_MPREC;
    static const char* const ATTR_ICON_REPEL;
    static const char* const ATTR_ICON_FATAL;

    // The tutorial dialog.
    static const char* const TUTORIAL_ACTOR;
    static const char* const TUTORIAL_HAND;
    static const char* const TUTORIAL_ARROW;
    // This and the next two do not belong to the tutorial; their files are in the archery, fight
    // and common folders.
    static const char* const ARCHERY_ITEM_SELECTED;
    static const char* const BIG_FRAME;
    static const char* const COMMON_PANEL_BG_LIGHT;
    // Pictures of the monsters' own effects.
    static const char* const CHOMPER_SEED;
    // The numbers give the frame order, but nothing here joins the frames into a sequence. An
    // added frame needs a new name here and a change wherever the frames are listed.
    static const char* const FIERY_DRAGON_STORAGE_001;
    static const char* const FIERY_DRAGON_STORAGE_002;
    static const char* const FIERY_DRAGON_STORAGE_003;
    // Six frames, again as single names that the user has to put in order.
    static const char* const NIGHT_GHOST_CHARGE_BALL_001;
    static const char* const NIGHT_GHOST_CHARGE_BALL_002;
    static const char* const NIGHT_GHOST_CHARGE_BALL_003;
    static const char* const NIGHT_GHOST_CHARGE_BALL_004;
    static const char* const NIGHT_GHOST_CHARGE_BALL_005;
    static const char* const NIGHT_GHOST_CHARGE_BALL_006;

    // The home screen, its stamina bar and player panel.
    static const char* const MAIN_BG_2;
    static const char* const MAIN_GROUND;
    static const char* const MAIN_STONE_LEFT_1;
    static const char* const MAIN_STONE_LEFT_2;
    static const char* const MAIN_STONE_LEFT_3;
    static const char* const MAIN_STONE_RIGHT_1;
    static const char* const MAIN_STONE_RIGHT_2;
    static const char* const MAIN_STONE_RIGHT_3;
    static const char* const MAIN_ISLAND_LEFT;
    static const char* const MAIN_FOREGROUND_STONE;
    static const char* const MAIN_FOREGROUND_WEED;
    static const char* const MAIN_PVE;
    static const char* const MAIN_PVP;
    // The player-versus-environment and player-versus-player buildings have a plain and a selected
    // picture; billboard, honor and shop have a selected constant only.
    static const char* const MAIN_BILLBOARD_SELECTED;
    static const char* const MAIN_HONOR_SELECTED;
    static const char* const MAIN_SHOP_SELECTED;
    static const char* const MAIN_PVP_SELECTED;
    static const char* const MAIN_PVE_SELECTED;
    static const char* const MAIN_BG_BUILDING_NAME;
    // Two pictures of one settings button, to be kept the same size if they replace each other in
    // place.
    static const char* const MAIN_SETTING_UP;
    static const char* const MAIN_SETTING_DOWN;
    static const char* const MAIN_ICON_THEW1;
    static const char* const MAIN_ICON_THEW2;
    static const char* const MAIN_BG_INFO;
    static const char* const MAIN_BG_NAME;
    static const char* const MAIN_EXP;
    static const char* const MAIN_ICON_FB;
    // Names a .plist under effects and not a picture, unlike its neighbours.
    static const char* const PLIST_MAIN_CLOUD;
    // Shared by the home screen's bars and the stamina popup.
    static const char* const COMMON_RED_DOT;
    static const char* const COMMON_PANEL_BG_DEEP;
    static const char* const POPUP_DRAGE;
    // The menus' shared widgets: asset bars, item frames, need items, reward popups.
    static const char* const ASSET_COIN_ICON;
    static const char* const ASSET_CRYSTAL_ICON;
    static const char* const ASSET_COIN_BG;
    static const char* const ASSET_ADD_ICON;
    // Listed with the shared widgets, though its file is in the home screen's folder, so moving
    // that folder affects more than the home screen.
    static const char* const MAIN_BG_COIN;
    static const char* const COMMON_FRAME;
    static const char* const COMMON_FRAME_BG;
    static const char* const COMMON_FRAME_BG_2;
    static const char* const SMALL_FRAME;
    static const char* const COMMON_SELECT;
    static const char* const COMMON_ICON_LOCK;
    static const char* const ARCHERY_SKILLPANEL_LEVEL_BG;
    static const char* const COMMON_SPECIAL_FRAME;
    // One frame per colour, each a separate constant, so the choice of colour is made by the
    // caller.
    static const char* const ARCHERY_ITEM_FRAME_GRAY;
    static const char* const ARCHERY_ITEM_FRAME_GREEN;
    static const char* const ARCHERY_ITEM_FRAME_BLUE;
    static const char* const ARCHERY_ITEM_FRAME_PURPLE;
    static const char* const ARCHERY_ITEM_FRAME_ORANGE;
    static const char* const ELEMENT_BG;
    static const char* const COMMON_NEW;
    static const char* const ITEM_0;
    static const char* const GOODS_ICON_103;
    static const char* const GOODS_ICON_104;
    static const char* const GOODS_ICON_105;
    static const char* const GOODS_ICON_106;
    static const char* const UPGRADE_BG_NUMBER;
    static const char* const BOWPANEL_CRYSTAL_PLUS;
    static const char* const BATTLEWIN_SHINE;
    static const char* const POPUP_RAINBOW;
    static const char* const THEW_ICON_NORMAL;
    static const char* const THEW_ICON_BATTLE;
    static const char* const TURRET_PEDESTAL;
};
