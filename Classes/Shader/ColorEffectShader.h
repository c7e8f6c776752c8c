#pragma once
// The "ColorEffect" program (built-in vertex stage, "color_effect.fsh"),
// which tints by a colour given in 0..255 per channel.
#include "Shader/ShaderProgram.h"

class ColorEffectShader : public ShaderProgram {
public:
    ColorEffectShader();
    // Stores the colour and sets "u_amountColor" (the colour / 255) on the
    // program's shared state, which nodes drawn with it use.
    void setColor(float red, float green, float blue, float alpha);
    float getRed() const { return _color[0]; }
    float getGreen() const { return _color[1]; }
    float getBlue() const { return _color[2]; }
    float getAlpha() const { return _color[3]; }

private:
    float _color[4] = {0.f, 0.f, 0.f, 0.f};
};
