/*
 * Keeps a tint colour and passes it to the linked program as a uniform.
 */
#include "Shader/ColorEffectShader.h"

#include "Shader/ShaderProgramName.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"

ColorEffectShader::ColorEffectShader() : ShaderProgram(ShaderProgramName::ColorEffect, "", "color_effect.fsh") {}

void ColorEffectShader::setColor(float red, float green, float blue, float alpha) {
    // Stored before the program is looked up, so the getters answer even when nothing is linked;
    // the uniform is then set only by a later call.
    _color[0] = red;
    _color[1] = green;
    _color[2] = blue;
    _color[3] = alpha;
    eng::Program* program = getProgram();
    if (!program) {
        eng::log("ColorEffectShader: colour kept; the program is not linked yet");
        return;
    }
    program->updateUniforms();
    eng::ProgramState* state = eng::ProgramState::getOrCreateWithProgram(program);
    // 255 becomes 1 and 51 becomes 0.2; the stored values stay unscaled.
    if (state) state->setUniformVec4("u_amountColor", red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f);
}
