#include "Shader/BrightenEffectShader.h"

#include "Shader/ShaderProgramName.h"

BrightenEffectShader::BrightenEffectShader() : ShaderProgram(ShaderProgramName::BrightenEffect, "_default_noMVP.vsh", "brighten_effect.fsh") {}
