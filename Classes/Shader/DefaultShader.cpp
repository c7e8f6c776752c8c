/*
 * Leaves both paths empty, so readStage opens no shader file.
 */
#include "Shader/DefaultShader.h"

#include "Shader/ShaderProgramName.h"

DefaultShader::DefaultShader() : ShaderProgram(ShaderProgramName::Default, "", "") {}
