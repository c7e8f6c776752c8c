/*
 * Declares the animation sets as shared constants that callers can hand to FlashManager for
 * loading and release. The paths themselves are in the matching source file, so changing one does
 * not touch the files that include this header.
 */
#pragma once
// Every skeletal animation set the game plays.
#include "common/FlashData.h"

// A new set needs both a declaration here and a definition in the source file; with the
// declaration alone, code that uses it compiles but does not link.
class FlashsConst {
public:
    static const FlashData UI_EFFECT_SKILL_UPGRADE;
    static const FlashData UI_EFFECT_FIGHT;
    static const FlashData UI_EFFECT_EVOLVE;
    static const FlashData UI_EFFECT_BOW_UPGRADE;
    static const FlashData GIFTPACK_EFFECT;
    static const FlashData BUILDING_EFFECT;
    static const FlashData TORNADO;
    static const FlashData STONEWALL;
    static const FlashData STONEPICKS;
    static const FlashData STONEFALL;
    static const FlashData LIGHTENING;
    static const FlashData ICEBOOM;
    static const FlashData ICE_CUBE;
    static const FlashData HUGE_ARROW;
    static const FlashData FIREWALL;
    static const FlashData BURN;
    static const FlashData ARROW_RAIN;
    static const FlashData MAGIC_EYE_BULLET;
    static const FlashData LIZARD_MASTER_BULLET;
    static const FlashData FIERY_DRAGON_SPITFIRE;
    static const FlashData DEVIL_BULLET;
    static const FlashData BULLET_BOOM;
    static const FlashData BOSS_DEAD;
    static const FlashData STUN;
    static const FlashData COVER_METEOR;
    static const FlashData COVER_DRAGON_EFFECT;
    static const FlashData COVER;
    static const FlashData BOW_SOUL;
};
