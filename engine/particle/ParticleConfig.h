#pragma once
// The emitter parameters of a particle file (see docs/formats-armature.md).
// Keys are read through lookups, so the file reader decides where they come
// from; missing keys keep the defaults below.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

struct ParticleConfig {
    enum class EmitterMode { Gravity = 0, Radius = 1 };

    int totalParticles = 100;     // "maxParticles"
    float duration = -1.f;        // seconds of emission; -1 forever
    EmitterMode mode = EmitterMode::Gravity;
    float emissionRate = 0.f;     // particles per second; 0 in a file: total / life

    float life = 1.f, lifeVar = 0.f;
    float angle = 90.f, angleVar = 0.f;  // degrees, counter-clockwise from +x
    float startSize = 10.f, startSizeVar = 0.f;
    float endSize = -1.f, endSizeVar = 0.f;  // -1: keeps the start size
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    Color4F startColor{1.f, 1.f, 1.f, 1.f}, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{1.f, 1.f, 1.f, 0.f}, endColorVar{0.f, 0.f, 0.f, 0.f};
    Vec2 sourcePosition;        // emission centre in the node
    Vec2 posVar;                // half extent of the emission area

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    bool rotationIsDir = false;

    // Radius mode.
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = -1.f, endRadiusVar = 0.f;  // -1: keeps the start radius
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;

    int blendSource = 1;            // GL_ONE
    int blendDestination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    std::string textureFileName;    // relative to the particle file

    static constexpr int MAX_TOTAL_PARTICLES = 10000;

    using NumberLookup = std::function<bool(const std::string& key, double& value)>;
    using StringLookup = std::function<bool(const std::string& key, std::string& value)>;
    // Fills `out` from the lookups; false with a reason for values outside
    // their ranges (out is then unchanged).
    static bool read(const NumberLookup& number, const StringLookup& text, ParticleConfig& out, std::string& error);
};

}  // namespace eng
