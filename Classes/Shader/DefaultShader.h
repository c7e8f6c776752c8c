#pragma once
// The "Default" program: the built-in vertex stage and the built-in fragment stage.
#include "Shader/ShaderProgram.h"

class DefaultShader : public ShaderProgram {
public:
    DefaultShader();
};
