/*
 * Reads a particle effect's settings through two lookup callbacks, so it does not depend on the
 * format they come from. Values go into a local configuration first, are checked together, and are
 * copied to the caller only when all checks pass. On failure the result is false, error holds a
 * message and out is untouched.
 */
#include "engine/particle/ParticleConfig.h"

#include <cmath>
#include <limits>

namespace eng {

bool ParticleConfig::read(const NumberLookup& number, const StringLookup& text, ParticleConfig& out,
                          std::string& error) {
    ParticleConfig c;
    bool bad = false;
    // Reads one number into a field. A missing key leaves the field at its default and is no
    // error. A bad value sets the flag but does not stop the reading, so with several bad keys
    // error names the last one.
    auto num = [&](const char* key, float& field) {
        double v = 0;
        if (!number(key, v)) return;
        // Checked as a float too: a double beyond float range becomes infinity.
        if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
            error = std::string("\"") + key + "\" is not a finite number";
            bad = true;
            return;
        }
        field = float(v);
    };
    // Builds four keys from one prefix, such as "startColorRed" to "startColorAlpha"; each channel
    // may be missing on its own.
    auto color = [&](const char* prefix, Color4F& field) {
        std::string p = prefix;
        num((p + "Red").c_str(), field.r);
        num((p + "Green").c_str(), field.g);
        num((p + "Blue").c_str(), field.b);
        num((p + "Alpha").c_str(), field.a);
    };

    // Whole numbers, the mode and the flag pass through float locals, so that they can be checked
    // before conversion. Converting an out-of-range float to int is undefined in C++.
    float total = float(c.totalParticles), mode = 0.f, blendSrc = float(c.blendSource),
          blendDst = float(c.blendDestination), rotationIsDir = 0.f;
    num("maxParticles", total);
    num("duration", c.duration);
    num("emitterType", mode);
    num("emissionRate", c.emissionRate);
    num("particleLifespan", c.life);
    num("particleLifespanVariance", c.lifeVar);
    num("angle", c.angle);
    num("angleVariance", c.angleVar);
    num("startParticleSize", c.startSize);
    num("startParticleSizeVariance", c.startSizeVar);
    num("finishParticleSize", c.endSize);
    num("finishParticleSizeVariance", c.endSizeVar);
    num("rotationStart", c.startSpin);
    num("rotationStartVariance", c.startSpinVar);
    num("rotationEnd", c.endSpin);
    num("rotationEndVariance", c.endSpinVar);
    color("startColor", c.startColor);
    color("startColorVariance", c.startColorVar);
    color("finishColor", c.endColor);
    color("finishColorVariance", c.endColorVar);
    num("sourcePositionx", c.sourcePosition.x);
    num("sourcePositiony", c.sourcePosition.y);
    num("sourcePositionVariancex", c.posVar.x);
    num("sourcePositionVariancey", c.posVar.y);
    num("gravityx", c.gravity.x);
    num("gravityy", c.gravity.y);
    num("speed", c.speed);
    num("speedVariance", c.speedVar);
    num("radialAcceleration", c.radialAccel);
    num("radialAccelVariance", c.radialAccelVar);
    num("tangentialAcceleration", c.tangentialAccel);
    num("tangentialAccelVariance", c.tangentialAccelVar);
    num("rotationIsDir", rotationIsDir);
    // The start radius comes from the "max" key and the end radius from the "min" key; nothing
    // here requires the first to be larger.
    num("maxRadius", c.startRadius);
    num("maxRadiusVariance", c.startRadiusVar);
    num("minRadius", c.endRadius);
    num("minRadiusVariance", c.endRadiusVar);
    num("rotatePerSecond", c.rotatePerSecond);
    num("rotatePerSecondVariance", c.rotatePerSecondVar);
    num("blendFuncSource", blendSrc);
    num("blendFuncDestination", blendDst);
    text("textureFileName", c.textureFileName);
    // Must come before the range checks, which would otherwise overwrite the message about a
    // non-finite value.
    if (bad) return false;

    // The comparison with floor refuses fractions, so 12.5 fails while 12 passes.
    if (total < 0.f || total > float(MAX_TOTAL_PARTICLES) || total != std::floor(total)) {
        error = "\"maxParticles\" must be a whole number from 0 to " + std::to_string(MAX_TOTAL_PARTICLES);
        return false;
    }
    if (mode != 0.f && mode != 1.f) {
        error = "\"emitterType\" must be 0 (gravity) or 1 (radius)";
        return false;
    }
    if (c.life < 0.f || c.lifeVar < 0.f) {
        error = "\"particleLifespan\" and its variance must not be negative";
        return false;
    }
    // Only exactly -1 is accepted below zero; -0.5 or -2 is an error.
    if (c.duration < 0.f && c.duration != -1.f) {
        error = "\"duration\" must be -1 (forever) or not negative";
        return false;
    }
    if (c.emissionRate < 0.f) {
        error = "\"emissionRate\" must not be negative";
        return false;
    }
    // Graphics blend constants are small whole numbers; anything larger
    // cannot be converted to one.
    if (blendSrc < 0.f || blendSrc > 65535.f || blendDst < 0.f || blendDst > 65535.f) {
        error = "\"blendFuncSource\" and \"blendFuncDestination\" must be from 0 to 65535";
        return false;
    }
    c.totalParticles = int(total);
    c.mode = mode == 0.f ? EmitterMode::Gravity : EmitterMode::Radius;
    c.blendSource = int(blendSrc);
    c.blendDestination = int(blendDst);
    c.rotationIsDir = rotationIsDir != 0.f;
    // Without a rate, one is derived that emits the full particle count over one mean lifespan:
    // 100 particles living 2 give a rate of 50. A lifespan of 0 would divide by zero, so the rate
    // then stays 0.
    if (c.emissionRate == 0.f && c.life > 0.f) c.emissionRate = float(c.totalParticles) / c.life;
    out = c;
    return true;
}

}  // namespace eng
