#pragma once
// The "GrayEffect_noMVP" program: "_default_noMVP.vsh" and "gray_effect.fsh".
#include "Shader/ShaderProgram.h"

class GrayEffect_noMVPShader : public ShaderProgram {
public:
    GrayEffect_noMVPShader();
    // The plain sprite colour greyed: drawn in the sprites' batches.
    void describe(eng::Program& program) const override;
};
