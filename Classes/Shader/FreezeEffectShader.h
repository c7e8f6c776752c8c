#pragma once
// The "FreezeEffect" program: "_default_noMVP.vsh" and "freeze_effect.fsh".
#include "Shader/ShaderProgram.h"

class FreezeEffectShader : public ShaderProgram {
public:
    FreezeEffectShader();
};
