/*
 * Supplies the shader files and describes their effect to the engine as greying, with no factor or
 * uniform set.
 */
#include "Shader/GrayEffect_noMVPShader.h"

#include "Shader/ShaderProgramName.h"
#include "engine/render/Program.h"

GrayEffect_noMVPShader::GrayEffect_noMVPShader() : ShaderProgram(ShaderProgramName::GrayEffect_noMVP, "_default_noMVP.vsh", "gray_effect.fsh") {}

void GrayEffect_noMVPShader::describe(eng::Program& program) const {
    eng::Program::ColorScale grey;
    grey.declared = true;
    grey.grey = true;
    program.setColorScale(grey);
}
