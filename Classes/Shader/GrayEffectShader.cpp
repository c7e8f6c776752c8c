/*
 * Gives ShaderProgram a name and the greying fragment file, nothing more.
 */
#include "Shader/GrayEffectShader.h"

#include "Shader/ShaderProgramName.h"

GrayEffectShader::GrayEffectShader() : ShaderProgram(ShaderProgramName::GrayEffect, "", "gray_effect.fsh") {}
