/*
 * Names its own vertex and fragment files for ShaderProgram to build.
 */
#include "Shader/DefaultEtcShader.h"

#include "Shader/ShaderProgramName.h"

DefaultEtcShader::DefaultEtcShader() : ShaderProgram(ShaderProgramName::DefaultEtc, "_default_etc.vsh", "_default_etc.fsh") {}
