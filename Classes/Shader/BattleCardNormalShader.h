#pragma once
// The "BattleCardNormal" program: the built-in vertex stage and "battle_card_normal.fsh".
#include "Shader/ShaderProgram.h"

class BattleCardNormalShader : public ShaderProgram {
public:
    BattleCardNormalShader();
};
