/*
 * Holds the lookup keys as static constant pointers to constant text, so neither the pointer nor
 * the characters can be changed and no instance is needed to use them.
 */
#pragma once
// Names of the game's shader programs, as ShaderProgramManager answers them.

class ShaderProgramName {
public:
    static const char* const Default;
    static const char* const DefaultEtc;
    static const char* const ButtonPressed;
    static const char* const ButtonPressed_noMVP;
    static const char* const GrayEffect;
    static const char* const GrayEffect_noMVP;
    static const char* const DarkEffect;
    static const char* const ColorEffect;
    static const char* const BattleCardBoss;
    static const char* const BattleCardNormal;
    static const char* const BattleSkillPortrait;
    static const char* const BrightenEffect;
    static const char* const FreezeEffect;
};
