/*
 * Supplies the shader files and describes their effect to the engine as a colour scale with a
 * constant factor.
 */
#include "Shader/ButtonPressed_noMVPShader.h"

#include "Shader/ShaderProgramName.h"
#include "engine/render/Program.h"

ButtonPressed_noMVPShader::ButtonPressed_noMVPShader() : ShaderProgram(ShaderProgramName::ButtonPressed_noMVP, "button_pressed_noMVP.vsh", "button_pressed_noMVP.fsh") {}

void ButtonPressed_noMVPShader::describe(eng::Program& program) const {
    eng::Program::ColorScale scale;
    scale.declared = true;
    // Must match the constant in the fragment file: 0.5 becomes 0.33.
    scale.factor = 0.66f;
    program.setColorScale(scale);
}
