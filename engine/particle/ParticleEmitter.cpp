/*
 * Simulates a pool of particles: emission fills it, and dead entries are swapped out. Each update
 * emits into free slots, advances the elapsed time, then ages and moves the whole pool, newborns
 * included, by the full dt. Emission takes its variation from one generator, so the sequence of
 * draws is part of the result: a draw added, removed or reordered changes the particles after it.
 * The configuration is read live, so a new gravity or source position also steers particles
 * already in flight.
 */
#include "engine/particle/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, uint32_t seed) : _config(config), _random(seed) {
    // The clamp must come before reserve: a negative count cast to size_t would ask for an
    // enormous block.
    _config.totalParticles = std::clamp(_config.totalParticles, 0, ParticleConfig::MAX_TOTAL_PARTICLES);
    _particles.reserve(size_t(_config.totalParticles));
}

void ParticleEmitter::stop() {
    _active = false;
    _emitCounter = 0.0;
}

// The generator is not reseeded, so a restart continues the random sequence instead of repeating
// the first run.
void ParticleEmitter::reset() {
    _active = true;
    _elapsed = 0.f;
    _emitCounter = 0.0;
    _particles.clear();
}

void ParticleEmitter::setTotalParticles(int total) {
    _config.totalParticles = std::clamp(total, 0, ParticleConfig::MAX_TOTAL_PARTICLES);
    if (_particles.size() > size_t(_config.totalParticles)) _particles.resize(size_t(_config.totalParticles));
}

void ParticleEmitter::setFadeOut(bool enabled, float seconds) {
    // A time of zero or less turns the fade off even when enabled, since a cap of 0 would hide
    // every particle.
    _fadeOut = enabled && seconds > 0.f;
    _fadeOutTime = seconds > 0.f ? seconds : 0.f;
}

Color4F ParticleEmitter::displayColor(const Particle& p) const {
    Color4F c = p.color;
    if (_fadeOut) c.a = std::min(c.a, std::min(_fadeOutTime, std::max(p.timeToLive, 0.f)));
    return c;
}

void ParticleEmitter::emitOne(const Vec2& origin) {
    const ParticleConfig& c = _config;
    ParticleRandom& r = _random;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * r.minus1To1());
    const float ttl = p.timeToLive;
    // From 10 to 30 over 4 s gives 5 per second; a life of 0 gives 0 instead of a division by
    // zero.
    auto perSecond = [ttl](float from, float to) { return ttl > 0.f ? (to - from) / ttl : 0.f; };

    // The draws are made one statement each: the order in which a call's
    // arguments are evaluated differs between compilers, and every compiler
    // must give the same particles. (Last member first, the order these
    // draws have always had in the gcc build.)
    const float posY = r.minus1To1();
    const float posX = r.minus1To1();
    p.pos = Vec2(c.sourcePosition.x + c.posVar.x * posX, c.sourcePosition.y + c.posVar.y * posY);
    p.startPos = origin;

    auto drawColour = [&r](const Color4F& base, const Color4F& var) {
        const float a = r.minus1To1();
        const float b = r.minus1To1();
        const float g = r.minus1To1();
        const float rr = r.minus1To1();
        return Color4F(clamp01(base.r + var.r * rr), clamp01(base.g + var.g * g), clamp01(base.b + var.b * b),
                       clamp01(base.a + var.a * a));
    };
    const Color4F start = drawColour(c.startColor, c.startColorVar);
    const Color4F end = drawColour(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = Color4F(perSecond(start.r, end.r), perSecond(start.g, end.g), perSecond(start.b, end.b),
                           perSecond(start.a, end.a));

    p.size = std::max(0.f, c.startSize + c.startSizeVar * r.minus1To1());
    // Exactly -1 leaves deltaSize at 0 and skips the draw, so switching this setting shifts the
    // draws that follow.
    if (c.endSize != -1.f) p.deltaSize = perSecond(p.size, std::max(0.f, c.endSize + c.endSizeVar * r.minus1To1()));
    p.rotation = c.startSpin + c.startSpinVar * r.minus1To1();
    p.deltaRotation = perSecond(p.rotation, c.endSpin + c.endSpinVar * r.minus1To1());

    const float a = (c.angle + c.angleVar * r.minus1To1()) * kDegToRad;
    if (c.mode == ParticleConfig::EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * r.minus1To1();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * r.minus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * r.minus1To1();
        // Back to degrees and negated: a direction of (0, 1) gives -90. It is set once here;
        // update does not realign the particle as its path bends.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        p.radius = c.startRadius + c.startRadiusVar * r.minus1To1();
        if (c.endRadius != -1.f) p.deltaRadius = perSecond(p.radius, c.endRadius + c.endRadiusVar * r.minus1To1());
        p.angle = a;
        // Holds radians per second despite its name, because update adds it to an angle in
        // radians: 180 in the configuration becomes about 3.14.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * r.minus1To1()) * kDegToRad;
    }
    _particles.push_back(p);
}

void ParticleEmitter::update(float dt, const Vec2& origin) {
    if (dt < 0.f) dt = 0.f;
    if (_active && _config.emissionRate > 0.f) {
        // The fraction carries over: 10 per second with a dt of 0.25 gives 2.5, so two are born
        // now and 0.5 waits.
        _emitCounter += double(dt) * double(_config.emissionRate);
        // A long stall must not pour out a burst larger than the pool.
        _emitCounter = std::min(_emitCounter, double(_config.totalParticles));
        while (_emitCounter >= 1.0 && _particles.size() < size_t(_config.totalParticles)) {
            emitOne(origin);
            _emitCounter -= 1.0;
        }
        // With a full pool at most one birth stays owed, so freed slots are refilled at the
        // configured rate and not from a backlog.
        if (_particles.size() >= size_t(_config.totalParticles)) _emitCounter = std::min(_emitCounter, 1.0);
    }
    if (_active) {
        _elapsed += dt;
        // Checked after emission, so a duration of 0 still emits during the first update; a
        // negative one never ends.
        if (_config.duration >= 0.f && _elapsed >= _config.duration) stop();
    }

    const ParticleConfig& c = _config;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // Order does not matter for additive clouds of particles; swap out.
            p = _particles.back();
            _particles.pop_back();
            // The index stays, so the particle moved in from the back is aged in this same pass.
            continue;
        }
        if (c.mode == ParticleConfig::EmitterMode::Gravity) {
            Vec2 offset = p.pos - c.sourcePosition;
            Vec2 radial = offset.getNormalized();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, so the scatter from posVar does not
            // last in this mode. Angle 0 with radius 10 lies at (-10, 0) from the centre.
            p.pos = c.sourcePosition + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

}  // namespace eng
