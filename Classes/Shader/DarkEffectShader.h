#pragma once
// The "DarkEffect" program: the built-in vertex stage and "dark_effect.fsh".
#include "Shader/ShaderProgram.h"

class DarkEffectShader : public ShaderProgram {
public:
    DarkEffectShader();
};
