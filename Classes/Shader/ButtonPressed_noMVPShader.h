#pragma once
// The "ButtonPressed_noMVP" program: "button_pressed_noMVP.vsh" and "button_pressed_noMVP.fsh".
#include "Shader/ShaderProgram.h"

class ButtonPressed_noMVPShader : public ShaderProgram {
public:
    ButtonPressed_noMVPShader();

protected:
    // "button_pressed_noMVP.fsh": rgb times 0.66.
    void describe(eng::Program& program) const override;
};
