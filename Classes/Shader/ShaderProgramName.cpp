/*
 * Defines the name strings declared in the header. The manager's map is keyed by std::string, so
 * they are matched by content, and a text that differs from the program's own getName() makes the
 * lookup answer nullptr.
 */
#include "Shader/ShaderProgramName.h"

const char* const ShaderProgramName::Default = "Default";
const char* const ShaderProgramName::DefaultEtc = "DefaultEtc";
const char* const ShaderProgramName::ButtonPressed = "ButtonPressed";
const char* const ShaderProgramName::ButtonPressed_noMVP = "ButtonPressed_noMVP";
const char* const ShaderProgramName::GrayEffect = "GrayEffect";
const char* const ShaderProgramName::GrayEffect_noMVP = "GrayEffect_noMVP";
const char* const ShaderProgramName::DarkEffect = "DarkEffect";
const char* const ShaderProgramName::ColorEffect = "ColorEffect";
const char* const ShaderProgramName::BattleCardBoss = "BattleCardBoss";
const char* const ShaderProgramName::BattleCardNormal = "BattleCardNormal";
const char* const ShaderProgramName::BattleSkillPortrait = "BattleSkillPortrait";
const char* const ShaderProgramName::BrightenEffect = "BrightenEffect";
const char* const ShaderProgramName::FreezeEffect = "FreezeEffect";
