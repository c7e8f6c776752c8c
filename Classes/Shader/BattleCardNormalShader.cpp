/*
 * Hands its name and fragment file to ShaderProgram, which builds the program.
 */
#include "Shader/BattleCardNormalShader.h"

#include "Shader/ShaderProgramName.h"

BattleCardNormalShader::BattleCardNormalShader() : ShaderProgram(ShaderProgramName::BattleCardNormal, "", "battle_card_normal.fsh") {}
