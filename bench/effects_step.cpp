// One frame of the effects that run all the time on menu and battle screens:
// a full particle emitter stepping its particles, and an armature player
// turning its movement time into bone poses.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/particle/ParticleEmitter.h"

namespace {

void BM_ParticleEmitterFrame(benchmark::State& state) {
    eng::ParticleConfig config;
    config.totalParticles = int(state.range(0));
    config.life = 2.f;
    config.lifeVar = 0.5f;
    // Births balance deaths at the full count: with 200 particles and a mean life of 2 s, 100 are
    // emitted per second.
    config.emissionRate = float(config.totalParticles) / config.life;
    config.speed = 60.f;
    config.speedVar = 20.f;
    config.angleVar = 180.f;
    config.gravity = eng::Vec2(0.f, -20.f);
    config.radialAccel = 5.f;
    eng::ParticleEmitter emitter(config, 7);
    // 240 frames are 4 s, twice the mean life, so the population has settled before timing starts.
    for (int i = 0; i < 240; ++i) emitter.update(1.f / 60.f, eng::Vec2());  // fill up
    for (auto _ : state) {
        emitter.update(1.f / 60.f, eng::Vec2());
        benchmark::DoNotOptimize(emitter.getParticleCount());
    }
    // The count after the last frame stands in for that of every iteration, which holds only
    // because the emitter was filled beforehand.
    state.SetItemsProcessed(state.iterations() * int64_t(emitter.getParticleCount()));
}
BENCHMARK(BM_ParticleEmitterFrame)->Arg(50)->Arg(200)->Arg(1000);

void BM_ArmaturePoseFrame(benchmark::State& state) {
    const int bones = int(state.range(0));
    std::string xml = "<armatures><armature name='a'>";
    for (int b = 0; b < bones; ++b) xml += "<bone name='b" + std::to_string(b) + "'><display frame='f.png'/></bone>";
    xml += "<movement name='play' duration='60' loop='true'>";
    // Each bone gets the same three keys, so the work grows with the number of bones. x goes from
    // 0 to 10 over frames 0 to 20 and back to 0 at frame 60, where it meets the start of the loop.
    for (int b = 0; b < bones; ++b)
        xml += "<track bone='b" + std::to_string(b) +
               "'><key frame='0' x='0'/><key frame='20' x='10' rotation='30'/><key frame='60' x='0'/></track>";
    xml += "</movement></armature></armatures>";
    eng::ArmatureFileData file;
    std::string error;
    if (!eng::parseArmatureXml(xml, file, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::ArmatureAnimation anim(file.armatures[0]);
    // The movement is declared as looping, so it keeps producing poses however many iterations the
    // library chooses to run.
    anim.play("play");
    std::vector<eng::MovementEvent> events;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so events neither pile up nor need a new buffer in
        // each iteration.
        events.clear();
        anim.advance(1.f / 60.f, events);
        // The poses are fetched inside the loop, so any work done on reading them counts as part
        // of the frame.
        benchmark::DoNotOptimize(anim.getBonePoses().data());
    }
}
BENCHMARK(BM_ArmaturePoseFrame)->Arg(8)->Arg(32);

}  // namespace
