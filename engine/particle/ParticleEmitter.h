#pragma once
// The simulation behind a particle system, apart from any node: emission at
// the configured rate for the configured duration, and the motion, size,
// spin and colour of every live particle.
//
// Randomness comes from the emitter's own small generator, seeded at
// construction; it never touches a generator the game draws from, so
// particles on screen cannot change how a battle replays.
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/particle/ParticleConfig.h"

namespace eng {

struct Particle {
    Vec2 pos;       // in the system's node space, relative to the emitter origin
    Vec2 startPos;  // the origin handed to update() when it was emitted
    Color4F color;
    Color4F deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float rotation = 0.f, deltaRotation = 0.f;
    float timeToLive = 0.f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.f, tangentialAccel = 0.f;
    // Radius mode.
    float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
};

// xorshift32: cheap and private to one emitter.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uniform in [-1, 1].
    float minus1To1() { return float(next() >> 8) / float(1u << 23) - 1.f; }

private:
    uint32_t _state;
};

class ParticleEmitter {
public:
    ParticleEmitter(const ParticleConfig& config, uint32_t seed);

    const ParticleConfig& getConfig() const { return _config; }
    // Changes that take effect for particles emitted from now on.
    ParticleConfig& editConfig() { return _config; }

    // Moves every particle on by dt and emits new ones at `origin`.
    void update(float dt, const Vec2& origin);

    // Emission stops; live particles live out their time.
    void stop();
    // Clears every particle and starts emitting again from time 0.
    void reset();
    bool isActive() const { return _active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !_active && _particles.empty(); }
    float getElapsed() const { return _elapsed; }

    // The most particles alive at once; extra live particles are dropped.
    void setTotalParticles(int total);
    int getTotalParticles() const { return _config.totalParticles; }
    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }

    // Fade-out: each particle's opacity is capped by both the fade time and
    // its remaining life, both in seconds and read as opacity fractions. With
    // 0.5 s a particle is at most half opaque and fades to transparent over
    // its last half second. Off by default.
    void setFadeOut(bool enabled, float seconds);
    bool isFadeOut() const { return _fadeOut; }
    float getFadeOutTime() const { return _fadeOutTime; }
    // The colour a particle is drawn with (the fade-out applied).
    Color4F displayColor(const Particle& p) const;

private:
    void emitOne(const Vec2& origin);

    ParticleConfig _config;
    ParticleRandom _random;
    std::vector<Particle> _particles;
    float _elapsed = 0.f;
    double _emitCounter = 0.0;
    bool _active = true;
    bool _fadeOut = false;
    float _fadeOutTime = 0.f;
};

}  // namespace eng
