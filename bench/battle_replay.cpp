// A whole stage played headless by the scripted player, as vigilor-battle
// plays it: the loading screen, the battle at 1/60 s frames with the bow
// shooting through injected touches, until the stage is won or lost. The
// figure is game seconds simulated per second of real time (the battle's
// own clock against the real one, measured in the same run), for the whole
// run and for the battle's frames alone; a three-minute stage in half a
// second is 360.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BattleRun.h"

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
BENCHMARK(BM_ScriptedStage)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
