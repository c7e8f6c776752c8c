// A whole normal stage of the shipped game simulated headless at 1/60 s
// frames: the loading screen stepping one item a frame, the slide, then the
// battle's frame loop with every monster walking and striking until the
// wall falls (the bow comes later, so nothing kills them), the loss rules
// and the saved document. Reported as frames simulated per second of real
// time, game seconds per real second, and, as the figure to compare, the
// cost of a battle frame against an empty headless frame measured in the
// same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/MonsterCtrl.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TempDir.h"
#include "support/BattleStage.h"

namespace {

constexpr int STAGE = 2;
constexpr int MAX_FRAMES = 60 * 60 * 20;  // 20 minutes of game time at most

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_WholeStage(benchmark::State& state) {
    eng::testkit::TempDir writable;
    if (!battle_stage::useShippedContent()) {
        state.SkipWithError("the shipped document or models do not load");
        return;
    }
    double stageSeconds = 0.0, battleSeconds = 0.0, emptySeconds = 0.0;
    int64_t frames = 0, battleFrames = 0, monsters = 0;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        int stageFrames = 0;
        {
            eng::testkit::HeadlessApp app;
            battle_stage::newPlayer();
            const auto t0 = std::chrono::steady_clock::now();
            int loading = 0;
            MainGameScene* scene = battle_stage::startStage(app, STAGE, 3000, &loading);
            if (!scene) {
                state.SkipWithError("the stage did not load");
                return;
            }
            stageFrames = loading;
            const auto t1 = std::chrono::steady_clock::now();
            while (!scene->isGameOver() && stageFrames < MAX_FRAMES) {
                app.step();
                ++stageFrames;
            }
            const auto t2 = std::chrono::steady_clock::now();
            stageSeconds += seconds(t2 - t0);
            battleSeconds += seconds(t2 - t1);
            battleFrames += stageFrames - loading;
            gameSeconds += scene->getGameTime();
            monsters += scene->getMonsterCtrl()->getMonsters().size() + scene->getMonsterCtrl()->getMonsterKilled();
            battle_stage::leaveBattle(app);
        }
        {
            // The baseline: as many frames of an empty scene.
            eng::testkit::HeadlessApp app;
            app.runScene(eng::Scene::create());
            const auto t0 = std::chrono::steady_clock::now();
            app.step(stageFrames);
            emptySeconds += seconds(std::chrono::steady_clock::now() - t0);
        }
        frames += stageFrames;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["monsters"] = benchmark::Counter(double(monsters), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_second"] = double(frames) / stageSeconds;
    state.counters["game_seconds_per_second"] = gameSeconds / stageSeconds;
    state.counters["loading_share"] = (stageSeconds - battleSeconds) / stageSeconds;
    // Per frame: a battle frame against an empty frame of the same app.
    state.counters["battle_frame_vs_empty_frame"] =
        (battleSeconds / double(battleFrames)) / (emptySeconds / double(frames));
}
BENCHMARK(BM_WholeStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
