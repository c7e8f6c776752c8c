#pragma once
// The "GrayEffect" program: the built-in vertex stage and "gray_effect.fsh".
#include "Shader/ShaderProgram.h"

class GrayEffectShader : public ShaderProgram {
public:
    GrayEffectShader();
};
