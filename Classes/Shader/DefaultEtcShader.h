#pragma once
// The "DefaultEtc" program: "_default_etc.vsh" and "_default_etc.fsh".
#include "Shader/ShaderProgram.h"

class DefaultEtcShader : public ShaderProgram {
public:
    DefaultEtcShader();
};
