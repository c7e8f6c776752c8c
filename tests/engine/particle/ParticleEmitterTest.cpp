/*
 * Checks the particle emitter and the reading of its settings without drawing anything. An emitter
 * is built from a config and a seed, then driven in steps of a sixtieth of a second, and the tests
 * look at its particle count, state and positions. Most start from one steady config and change
 * just the fields they need. The config tests feed the reader through two lookup functions backed
 * by maps, in place of a file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleEmitter.h"

using namespace eng;

namespace {

// About rate times life particles are alive at once, 20 * 1 = 20. That is below the total of 50,
// so the rate sets the count unless a test lowers the total.
ParticleConfig steadyConfig() {
    ParticleConfig c;
    c.totalParticles = 50;
    c.life = 1.f;
    c.emissionRate = 20.f;  // one every 0.05 s
    c.speed = 100.f;
    c.angle = 0.f;
    return c;
}

void run(ParticleEmitter& e, float seconds, const Vec2& origin = Vec2()) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses no
    // frame: 0.5 s gives 30 frames and 0.25 s gives 15.
    int frames = int(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) e.update(1.f / 60.f, origin);
}

}  // namespace

TEST(ParticleEmitter, EmitsAtItsRateUpToTheTotal) {
    ParticleEmitter e(steadyConfig(), 1);
    run(e, 0.5f);
    // Half a second at 20 per second gives 10; one is allowed either way, as emission times
    // needn't fall on frame ends.
    EXPECT_NEAR(double(e.getParticleCount()), 10.0, 1.0);
    run(e, 5.f);
    // Life 1 s at 20 per second: about 20 alive, never more than the total.
    EXPECT_NEAR(double(e.getParticleCount()), 20.0, 1.0);

    ParticleConfig small = steadyConfig();
    small.totalParticles = 5;
    ParticleEmitter capped(small, 1);
    run(capped, 3.f);
    EXPECT_EQ(capped.getParticleCount(), 5u);
    capped.setTotalParticles(2);
    // Lowering the total takes effect at once, without an update: 5 live particles become 2.
    EXPECT_EQ(capped.getParticleCount(), 2u);
    EXPECT_EQ(capped.getTotalParticles(), 2);
}

TEST(ParticleEmitter, StopLetsParticlesLiveOutAndResetStartsAfresh) {
    ParticleEmitter e(steadyConfig(), 7);
    run(e, 2.f);
    ASSERT_GT(e.getParticleCount(), 0u);
    e.stop();
    EXPECT_FALSE(e.isActive());
    size_t before = e.getParticleCount();
    // A quarter of the 1 s life: of about 20 particles with evenly spread ages some 5 die, so both
    // checks below have room.
    run(e, 0.25f);
    EXPECT_LT(e.getParticleCount(), before);  // dying, none added
    EXPECT_GT(e.getParticleCount(), 0u);
    // Together with the run before, this is longer than a life, so even the youngest particle is
    // gone. Finished means both stopped and empty.
    run(e, 1.f);
    EXPECT_EQ(e.getParticleCount(), 0u);
    EXPECT_TRUE(e.isFinished());

    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.getParticleCount(), 0u);
    run(e, 0.5f);
    EXPECT_GT(e.getParticleCount(), 0u);

    // Reset while emitting drops the live particles at once.
    e.reset();
    EXPECT_EQ(e.getParticleCount(), 0u);
    EXPECT_EQ(e.getElapsed(), 0.f);
}

TEST(ParticleEmitter, FiniteDurationStopsEmission) {
    ParticleConfig c = steadyConfig();
    c.duration = 0.5f;
    ParticleEmitter e(c, 3);
    // The two runs end at 0.4 s and 0.6 s, on either side of the duration of 0.5 s.
    run(e, 0.4f);
    EXPECT_TRUE(e.isActive());
    run(e, 0.2f);
    EXPECT_FALSE(e.isActive());
    // Longer than a life, so the last particles emitted have died as well.
    run(e, 1.5f);
    EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitter, ParticlesMoveAndRememberWhereTheyWereEmitted) {
    ParticleConfig c = steadyConfig();
    c.totalParticles = 1;
    // One frame at this rate is worth 100 / 60, more than one particle, so the single particle
    // appears in the very first update. The life of 10 s keeps it from being replaced during the
    // test.
    c.emissionRate = 100.f;
    c.life = 10.f;
    ParticleEmitter e(c, 11);
    e.update(1.f / 60.f, Vec2(300.f, 40.f));
    ASSERT_EQ(e.getParticleCount(), 1u);
    EXPECT_EQ(e.getParticles()[0].startPos, Vec2(300.f, 40.f));
    // A different origin on purpose: it must not move a particle already emitted. The position
    // counts from the start point, so x ends near 100 and not near 400.
    run(e, 1.f, Vec2(999.f, 999.f));
    // 100 per second along +x for about 1 s.
    EXPECT_NEAR(e.getParticles()[0].pos.x, 100.f, 3.f);
    EXPECT_NEAR(e.getParticles()[0].pos.y, 0.f, 1e-3);
    EXPECT_EQ(e.getParticles()[0].startPos, Vec2(300.f, 40.f));
}

TEST(ParticleEmitter, FadeOutCapsOpacityByTimeAndRemainingLife) {
    ParticleEmitter e(steadyConfig(), 5);
    Particle p;
    p.color = Color4F(1.f, 1.f, 1.f, 1.f);
    p.timeToLive = 3.f;
    EXPECT_EQ(e.displayColor(p).a, 1.f);  // off by default
    // The 0.5 serves as highest opacity and as length of the fade. The values expected below equal
    // the smallest of the particle's own alpha, 0.5 and its remaining life.
    e.setFadeOut(true, 0.5f);
    EXPECT_TRUE(e.isFadeOut());
    EXPECT_FLOAT_EQ(e.displayColor(p).a, 0.5f);  // at most half opaque
    p.timeToLive = 0.25f;
    EXPECT_FLOAT_EQ(e.displayColor(p).a, 0.25f);  // fading over the last 0.5 s
    p.timeToLive = 0.f;
    EXPECT_FLOAT_EQ(e.displayColor(p).a, 0.f);
    p.color.a = 0.1f;
    p.timeToLive = 3.f;
    EXPECT_FLOAT_EQ(e.displayColor(p).a, 0.1f);  // never raises opacity
    e.setFadeOut(false, 0.5f);
    EXPECT_FALSE(e.isFadeOut());
}

TEST(ParticleEmitter, UsesOnlyItsOwnRandomGenerator) {
    std::srand(1234);
    srand48(1234);
    // Records what the C generators give next after this seed. They are seeded again below, so any
    // draw by an emitter would shift the sequence and change the later values.
    int expectRand = std::rand();
    long expectLrand = lrand48();
    std::srand(1234);
    srand48(1234);

    // The variances make the emitters use random numbers; without them the test would prove
    // little.
    ParticleConfig c = steadyConfig();
    c.angleVar = 180.f;
    c.lifeVar = 0.5f;
    c.posVar = Vec2(10.f, 10.f);
    ParticleEmitter a(c, 42), b(c, 42);
    run(a, 1.f);
    run(b, 1.f);
    EXPECT_EQ(std::rand(), expectRand);
    EXPECT_EQ(lrand48(), expectLrand);
    // Same seed, same particles: the private generator is deterministic.
    ASSERT_EQ(a.getParticleCount(), b.getParticleCount());
    for (size_t i = 0; i < a.getParticleCount(); ++i) EXPECT_EQ(a.getParticles()[i].pos, b.getParticles()[i].pos);
}

TEST(ParticleConfig, ReadsKeysAndRefusesOutOfRangeValues) {
    std::map<std::string, double> numbers = {{"maxParticles", 30},   {"particleLifespan", 2},
                                             {"emitterType", 1},     {"maxRadius", 50},
                                             {"minRadius", 5},       {"startColorAlpha", 0.5},
                                             {"sourcePositionVariancex", 7}};
    std::map<std::string, std::string> texts = {{"textureFileName", "spark.png"}};
    // Returns false and leaves the value alone when a key is absent. It looks into the map by
    // reference, so changes made to the map further down are seen by later reads.
    auto num = [&](const std::string& k, double& v) {
        auto it = numbers.find(k);
        if (it == numbers.end()) return false;
        v = it->second;
        return true;
    };
    auto txt = [&](const std::string& k, std::string& v) {
        auto it = texts.find(k);
        if (it == texts.end()) return false;
        v = it->second;
        return true;
    };
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(ParticleConfig::read(num, txt, c, error)) << error;
    EXPECT_EQ(c.totalParticles, 30);
    EXPECT_EQ(c.mode, ParticleConfig::EmitterMode::Radius);
    // 30 particles over a life of 2 s give 15 per second.
    EXPECT_EQ(c.emissionRate, 15.f);  // total / life when the file gives none
    EXPECT_EQ(c.startRadius, 50.f);
    EXPECT_EQ(c.endRadius, 5.f);
    EXPECT_EQ(c.startColor.a, 0.5f);
    EXPECT_EQ(c.posVar.x, 7.f);
    EXPECT_EQ(c.textureFileName, "spark.png");

    // Covers negative values, a count that isn't whole or is far too large, an unknown emitter
    // type and an infinite speed.
    const std::pair<const char*, double> bad[] = {
        {"maxParticles", -1}, {"maxParticles", 2.5}, {"maxParticles", 1e9}, {"emitterType", 2},
        {"particleLifespan", -1}, {"duration", -2}, {"emissionRate", -5}, {"speed", 1.0 / 0.0},
    };
    for (auto [key, value] : bad) {
        // The map is put back after each round, so a read sees one bad value at a time.
        auto saved = numbers;
        numbers[key] = value;
        ParticleConfig untouched;
        // A marker value: a refused read must leave the caller's config as it was, not partly
        // filled.
        untouched.totalParticles = 77;
        EXPECT_FALSE(ParticleConfig::read(num, txt, untouched, error)) << key << "=" << value;
        EXPECT_EQ(untouched.totalParticles, 77);
        numbers = saved;
    }
}
