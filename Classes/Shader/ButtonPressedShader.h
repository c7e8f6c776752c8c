#pragma once
// The "ButtonPressed" program: "button_pressed.vsh" and "button_pressed.fsh".
#include "Shader/ShaderProgram.h"

class ButtonPressedShader : public ShaderProgram {
public:
    ButtonPressedShader();
};
