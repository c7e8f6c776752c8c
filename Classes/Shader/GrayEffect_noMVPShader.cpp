#include "Shader/GrayEffect_noMVPShader.h"

#include "Shader/ShaderProgramName.h"

GrayEffect_noMVPShader::GrayEffect_noMVPShader() : ShaderProgram(ShaderProgramName::GrayEffect_noMVP, "_default_noMVP.vsh", "gray_effect.fsh") {}
