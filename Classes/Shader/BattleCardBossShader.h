#pragma once
// The "BattleCardBoss" program: the built-in vertex stage and "battle_card_boss.fsh".
#include "Shader/ShaderProgram.h"

class BattleCardBossShader : public ShaderProgram {
public:
    BattleCardBossShader();
};
