// A whole stage played headless by the scripted player, as vigilor-battle
// plays it: the loading screen, the battle at 1/60 s frames with the bow
// shooting through injected touches, until the stage is won or lost. The
// figure is game seconds simulated per second of real time (the battle's
// own clock against the real one, measured in the same run), for the whole
// run and for the battle's frames alone; a three-minute stage in half a
// second is 360.
//
// BM_StageAgainstPlainForms plays the stage alternately as the engine does
// and in its plain forms (touch order from a map of the whole scene, every
// picture decoded on load) and reports today's speed against the plain one:
// for the whole run, for the battle's frames, and for the start-up before
// the battle (content, new player, loading screen, the first frame), all on
// the thread's CPU time. Both must give the same hash.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BattleRun.h"
#include "PlainForms.h"
#include "battle/MainGameScene.h"

namespace {

void BM_ScriptedStage(benchmark::State& state) {
    battle_run::Options options;
    options.stage = int(state.range(0));
    double gameSeconds = 0.0, realSeconds = 0.0, battleSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const battle_run::Outcome out = battle_run::run(options);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!out.loaded || !out.over) {
            state.SkipWithError(out.loaded ? "the stage did not end" : out.error.c_str());
            return;
        }
        gameSeconds += out.gameSeconds;
        battleSeconds += out.battleRealSeconds;
        frames += out.frames;
    }
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    // The whole run: content, new player, loading screen, battle, saves.
    state.counters["game_seconds_per_real_second"] = gameSeconds / realSeconds;
    // The battle's frames alone (the win's or loss's save included).
    state.counters["battle_game_seconds_per_real_second"] = gameSeconds / battleSeconds;
}
// Stage 1 is won, stage 5 lost when its wall falls.
BENCHMARK(BM_ScriptedStage)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StageAgainstPlainForms(benchmark::State& state) {
    struct Totals {
        double game = 0.0, real = 0.0, cpu = 0.0, startUpCpu = 0.0;
    } today, plain;
    uint64_t hash = 0;
    int64_t round = 0;
    for (auto _ : state) {
        // Which goes first alternates, so that neither always runs warm.
        for (int k = 0; k < 2; ++k) {
            const bool usePlain = (k == 0) == (round % 2 == 0);
            battle_run::Options options;
            options.stage = int(state.range(0));
            options.beforeBattle = [usePlain] { plain_forms::useForNextBattle(usePlain); };
            // Start-up lasts until the first battle frame is over.
            double firstFrameCpu = -1.0;
            options.onFrame = [&firstFrameCpu](MainGameScene*, MainGameScene*) {
                if (firstFrameCpu < 0.0) firstFrameCpu = plain_forms::threadCpuSeconds();
            };
            const auto t0 = std::chrono::steady_clock::now();
            const double cpu0 = plain_forms::threadCpuSeconds();
            const battle_run::Outcome out = battle_run::run(options);
            const double cpu = plain_forms::threadCpuSeconds() - cpu0;
            const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            plain_forms::reset();
            if (!out.loaded || !out.over) {
                state.SkipWithError(out.loaded ? "the stage did not end" : out.error.c_str());
                return;
            }
            if (hash != 0 && out.hash != hash) {
                state.SkipWithError("the plain forms played another battle");
                return;
            }
            hash = out.hash;
            Totals& t = usePlain ? plain : today;
            t.game += out.gameSeconds;
            t.real += real;
            t.cpu += cpu;
            t.startUpCpu += firstFrameCpu - cpu0;
        }
        ++round;
    }
    state.counters["game_seconds_per_real_second"] = today.game / today.real;
    state.counters["plain_game_seconds_per_real_second"] = plain.game / plain.real;
    // The figures, on the thread's CPU time: today's speed over the plain
    // forms' (above 1 is faster) for the whole run, the battle's frames and
    // the start-up.
    state.counters["speedup_whole_run"] = plain.cpu / today.cpu;
    state.counters["speedup_battle_frames"] = (plain.cpu - plain.startUpCpu) / (today.cpu - today.startUpCpu);
    state.counters["speedup_start_up"] = plain.startUpCpu / today.startUpCpu;
    state.counters["start_up_ms"] = benchmark::Counter(today.startUpCpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["plain_start_up_ms"] =
        benchmark::Counter(plain.startUpCpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StageAgainstPlainForms)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
