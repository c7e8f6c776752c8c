/*
 * Supplies the shader files and describes their effect to the engine as a colour scale with a
 * uniform factor.
 */
#include "Shader/BrightenEffectShader.h"

#include "Shader/ShaderProgramName.h"
#include "engine/render/Program.h"

BrightenEffectShader::BrightenEffectShader() : ShaderProgram(ShaderProgramName::BrightenEffect, "_default_noMVP.vsh", "brighten_effect.fsh") {}

void BrightenEffectShader::describe(eng::Program& program) const {
    eng::Program::ColorScale scale;
    scale.declared = true;
    scale.factorUniform = "brightVar";
    // With brightVar 2 and alpha 0.5, a channel of 0.4 becomes 0.8 and is held at 0.5.
    scale.clampToAlpha = true;
    program.setColorScale(scale);
}
