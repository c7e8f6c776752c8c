#pragma once
// The "BrightenEffect" program: "_default_noMVP.vsh" and "brighten_effect.fsh".
#include "Shader/ShaderProgram.h"

class BrightenEffectShader : public ShaderProgram {
public:
    BrightenEffectShader();

protected:
    // "brighten_effect.fsh": rgb times brightVar, at most alpha.
    void describe(eng::Program& program) const override;
};
