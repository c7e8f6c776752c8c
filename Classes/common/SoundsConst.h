/*
 * Declares the sound paths as static pointers and leaves their texts to SoundsConst.cpp. Changing
 * a path therefore recompiles that one file and not the files that include this header. The class
 * holds no state, and callers read the members without creating an object.
 */
#pragma once
// Paths of every sound the game plays. Callers always pass these constants,
// so a path is spelt in exactly one place.

class SoundsConst {
public:
    // sound/ui/
    static const char* const BUTTON_PRESS;
    // Both the pointer and its text are const, so no caller can redirect a sound at run time. A
    // new member also needs a definition in SoundsConst.cpp, or code that uses it fails to link.
    static const char* const BUTTON_NEXT;
    static const char* const BUTTON_FIGHT;
    static const char* const BUTTON_EQUIP;
    static const char* const BUTTON_BUY;
    static const char* const BUTTON_BACK;

    // sound/turret/
    static const char* const TURRET_SHOOT_1;
    static const char* const TURRET_SHOOT_2;
    static const char* const TURRET_SHOOT_3;
    static const char* const TURRET_SHOOT_4;
    // There is no hit constant for shots 1 and 3, so code that picks a hit sound by turret number
    // has to handle those two itself.
    static const char* const TURRET_HIT_2;
    static const char* const TURRET_HIT_4;

    // sound/turntable/
    static const char* const TURNTABLE_1;
    static const char* const TURNTABLE_2;
    static const char* const TURNTABLE_3;
    static const char* const TURNTABLE_4;
    static const char* const TURNTABLE_START;
    static const char* const TURNTABLE_STOP;

    // sound/skill/
    static const char* const TORNADO;
    static const char* const STONEFALL;
    static const char* const STONE_WALL;
    static const char* const STONE_PICK;
    static const char* const ICECUBE_LAUNCH;
    static const char* const ICECUBE_BOOM;
    static const char* const ICEARROW_BOOM;
    static const char* const ICE_PICK;
    static const char* const FIREWALL;
    static const char* const FIREPIKE;
    static const char* const FIREARROW_RAIN;
    static const char* const ACIDRAIN;

    // sound/monster/
    static const char* const NIGHTGHOST_DEAD;
    static const char* const FIERYDRAGON_DEAD;
    static const char* const CHOMPER_SHOOT;
    static const char* const BEAMON_DEAD;
    static const char* const BARBARIAN_DEAD;

    // sound/
    static const char* const WARNING;
    // The group comments name the folder, not the subject: some skill, monster and button sounds
    // are listed here because their files are directly in "sound/".
    static const char* const WALL_BROKEN;
    static const char* const WALL_BEHIT;
    static const char* const STAGECOMPLETE_BGM;
    static const char* const SKILL_SHOOT;
    static const char* const SKILL_LAUNCH;
    static const char* const SILENCE;
    static const char* const SEAL;
    static const char* const MONSTER_DEAD;
    static const char* const MANA_RECOVER;
    static const char* const MAGIC_READY;
    static const char* const LIGHTNING_1;
    static const char* const LEVEL_UP;
    static const char* const GAMEOVER_BGM;
    static const char* const GAME_BGM;
    static const char* const EXP_COUNT;
    static const char* const QF_LOGO;
    static const char* const COVER_BGM;
    // Not in the "sound/ui/" group, so look here too when changing the button sounds.
    static const char* const BUTTON_UPGRADE;
    static const char* const BUTTON_CLICK;
    static const char* const BOSS;
    static const char* const BEHIT;
    static const char* const ARROW_SHOT_LONG;
};
