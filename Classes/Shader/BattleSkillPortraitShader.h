#pragma once
// The "BattleSkillPortrait" program: the built-in vertex stage and "battle_skill_portrait.fsh".
#include "Shader/ShaderProgram.h"

class BattleSkillPortraitShader : public ShaderProgram {
public:
    BattleSkillPortraitShader();
};
