/*
 * Adds nothing to ShaderProgram but the name and the fragment file.
 */
#include "Shader/BattleSkillPortraitShader.h"

#include "Shader/ShaderProgramName.h"

BattleSkillPortraitShader::BattleSkillPortraitShader() : ShaderProgram(ShaderProgramName::BattleSkillPortrait, "", "battle_skill_portrait.fsh") {}
