#pragma once
// The "BrightenEffect" program: "_default_noMVP.vsh" and "brighten_effect.fsh".
#include "Shader/ShaderProgram.h"

class BrightenEffectShader : public ShaderProgram {
public:
    BrightenEffectShader();
};
