/*
 * Supplies only a name and a fragment file for ShaderProgram to build.
 */
#include "Shader/DarkEffectShader.h"

#include "Shader/ShaderProgramName.h"

DarkEffectShader::DarkEffectShader() : ShaderProgram(ShaderProgramName::DarkEffect, "", "dark_effect.fsh") {}
