/*
 * Replaces both built-in stages with its own files; ShaderProgram builds them.
 */
#include "Shader/ButtonPressedShader.h"

#include "Shader/ShaderProgramName.h"

ButtonPressedShader::ButtonPressedShader() : ShaderProgram(ShaderProgramName::ButtonPressed, "button_pressed.vsh", "button_pressed.fsh") {}
