#include "Shader/GrayEffect_noMVPShader.h"

#include "Shader/ShaderProgramName.h"

GrayEffect_noMVPShader::GrayEffect_noMVPShader() : ShaderProgram(ShaderProgramName::GrayEffect_noMVP, "gray_effect_noMVP.vsh", "gray_effect_noMVP.fsh") {}
