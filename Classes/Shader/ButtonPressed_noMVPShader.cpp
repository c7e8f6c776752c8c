#include "Shader/ButtonPressed_noMVPShader.h"

#include "Shader/ShaderProgramName.h"

ButtonPressed_noMVPShader::ButtonPressed_noMVPShader() : ShaderProgram(ShaderProgramName::ButtonPressed_noMVP, "button_pressed_noMVP.vsh", "button_pressed_noMVP.fsh") {}
