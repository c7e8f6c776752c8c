// Frame cost as a battle fills up: stage 1000 played headless by the
// scripted player with its wall held up (its hit points topped up after
// every frame, a hook of this benchmark alone), so that monsters pile up
// until about 500 are alive. A frame's cost is the CPU time of one battle
// frame (the thread's, so that the machine's load does not blur it); the
// figure is that cost per live monster with about 50 and about 500 alive,
// and how the two compare (1 is perfectly flat). The stage is played
// alternately as the engine does and in its plain forms (touch order from a
// map of the whole scene, pictures decoded on load), and today's frame cost
// is reported against the plain one at both crowd sizes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BattleRun.h"
#include "PlainForms.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "sprite/wall/Vigilor.h"

namespace {

constexpr int STAGE = 1000;
constexpr int WALL_HP = 1000000000;
// Crowd sizes measured, and how far from them a frame may be to count.
constexpr size_t SMALL = 50, LARGE = 500;
constexpr size_t SMALL_BAND = 5, LARGE_BAND = 25;
// Frames measured at the large crowd before the battle is ended.
constexpr int LARGE_FRAMES = 300;

struct Band {
    double seconds = 0.0;
    double monsters = 0.0;
    int frames = 0;
    void add(double s, size_t alive) {
        seconds += s;
        monsters += double(alive);
        ++frames;
    }
    double perFrame() const { return frames ? seconds / frames : 0.0; }
    double perMonster() const { return monsters > 0.0 ? seconds / monsters : 0.0; }
};

struct Crowd {
    Band small, large;
    bool reachedLarge = false;
};

// Plays the stage once; false (with the reason) when it does not fill up.
bool playCrowd(bool plain, Crowd& crowd, uint64_t& hash, std::string& error) {
    battle_run::Options options;
    options.stage = STAGE;
    options.beforeBattle = [plain] { plain_forms::useForNextBattle(plain); };
    double frameStart = 0.0;
    bool first = true, leaving = false;
    size_t alive = 0;
    options.onFrame = [&](MainGameScene* scene, MainGameScene*) {
        const double frameEnd = plain_forms::threadCpuSeconds();
        if (leaving) return;  // the battle's end is no crowd
        if (!first) {
            const double seconds = frameEnd - frameStart;
            if (alive + SMALL_BAND >= SMALL && alive <= SMALL + SMALL_BAND) crowd.small.add(seconds, alive);
            if (alive + LARGE_BAND >= LARGE && alive <= LARGE + LARGE_BAND) crowd.large.add(seconds, alive);
        }
        first = false;
        Vigilor* wall = scene->getVigilor();
        wall->setFullHp(WALL_HP);
        wall->setHp(WALL_HP);
        alive = scene->getMonsterCtrl()->getMonsters().size();
        if (alive >= LARGE) crowd.reachedLarge = true;
        // Enough seen: the player leaves, which ends the battle.
        if (crowd.large.frames >= LARGE_FRAMES || alive > LARGE + LARGE_BAND) {
            wall->setExitFlag(true);
            leaving = true;
        }
        frameStart = plain_forms::threadCpuSeconds();
    };
    const battle_run::Outcome out = battle_run::run(options);
    plain_forms::reset();
    if (!out.loaded) {
        error = out.error;
        return false;
    }
    hash = out.hash;
    if (crowd.small.frames == 0 || crowd.large.frames == 0) {
        error = "the battle did not reach " + std::to_string(LARGE) + " live monsters";
        return false;
    }
    return true;
}

void BM_CrowdFrameCost(benchmark::State& state) {
    Band todaySmall, todayLarge, plainSmall, plainLarge;
    int64_t round = 0;
    uint64_t firstHash = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool plain = (k == 0) == (round % 2 == 0);
            Crowd crowd;
            std::string error;
            uint64_t hash = 0;
            if (!playCrowd(plain, crowd, hash, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            if (firstHash != 0 && hash != firstHash) {
                state.SkipWithError("the plain forms played another battle");
                return;
            }
            firstHash = hash;
            Band& s = plain ? plainSmall : todaySmall;
            Band& l = plain ? plainLarge : todayLarge;
            s.seconds += crowd.small.seconds, s.monsters += crowd.small.monsters, s.frames += crowd.small.frames;
            l.seconds += crowd.large.seconds, l.monsters += crowd.large.monsters, l.frames += crowd.large.frames;
        }
        ++round;
    }
    state.counters["us_per_monster_at_50"] = todaySmall.perMonster() * 1e6;
    state.counters["us_per_monster_at_500"] = todayLarge.perMonster() * 1e6;
    state.counters["plain_us_per_monster_at_50"] = plainSmall.perMonster() * 1e6;
    state.counters["plain_us_per_monster_at_500"] = plainLarge.perMonster() * 1e6;
    // The figures: growth of the cost per monster from 50 to 500 alive
    // (1 is flat), and the plain forms' frame cost over today's.
    state.counters["per_monster_500_vs_50"] = todayLarge.perMonster() / todaySmall.perMonster();
    state.counters["plain_per_monster_500_vs_50"] = plainLarge.perMonster() / plainSmall.perMonster();
    state.counters["frame_cost_plain_vs_today_at_50"] = plainSmall.perFrame() / todaySmall.perFrame();
    state.counters["frame_cost_plain_vs_today_at_500"] = plainLarge.perFrame() / todayLarge.perFrame();
    state.counters["frames_at_50"] = double(todaySmall.frames + plainSmall.frames);
    state.counters["frames_at_500"] = double(todayLarge.frames + plainLarge.frames);
}
BENCHMARK(BM_CrowdFrameCost)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
