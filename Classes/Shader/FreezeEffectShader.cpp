/*
 * Pairs a shared vertex file with its own fragment file.
 */
#include "Shader/FreezeEffectShader.h"

#include "Shader/ShaderProgramName.h"

FreezeEffectShader::FreezeEffectShader() : ShaderProgram(ShaderProgramName::FreezeEffect, "_default_noMVP.vsh", "freeze_effect.fsh") {}
