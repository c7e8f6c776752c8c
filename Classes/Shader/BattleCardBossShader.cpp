/*
 * Only supplies the name and paths; ShaderProgram reads and links them.
 */
#include "Shader/BattleCardBossShader.h"

#include "Shader/ShaderProgramName.h"

BattleCardBossShader::BattleCardBossShader() : ShaderProgram(ShaderProgramName::BattleCardBoss, "", "battle_card_boss.fsh") {}
