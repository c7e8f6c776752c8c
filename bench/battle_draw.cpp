// Draw calls of the busiest battle frames, drawn with the GLES renderer
// off-screen on Mesa's software renderer (surfaceless EGL) at the design
// size, 1024 x 614:
//   - stage 1, a wave with the bow's skills cast (every skill cast again as
//     soon as it is ready);
//   - stage 10 with its boss on screen;
//   - stage 1000 with about 500 monsters before the wall.
// The scripted player shoots throughout. The wall is kept whole (a bench-only
// hook: its hit points are put back every frame), so that the stage lasts
// until the monsters have come. Frames before the watch are drawn by the
// null renderer; only the watched frames are rasterised.
// Counters: draw_calls (the most any watched frame took), and of that frame
// nodes and triangles; monsters on the field then. Builds against a renderer
// without texture pages too (then without the raster benchmark), so that the
// same figures can be had of an older tree.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "Model/NewbieDocument.h"
#include "Model/UserModel.h"
#include "Shader/ShaderProgramManager.h"
#include "battle/MonsterCtrl.h"
#include "common/RecycleManager.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/gles/EglContext.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/testkit/TempDir.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/skill/SkillPanel.h"
#include "sprite/wall/Vigilor.h"
#include "support/BattleStage.h"
#include "support/ScriptedPlayer.h"

namespace {

constexpr int WIDTH = 1024, HEIGHT = 614;
constexpr int BOW_ID = 11;
constexpr int MANA_SKILL = 211;          // the passive skill that gives the wall its mana
constexpr int STAGE_TUTORIALS[] = {2, 11};  // read, so that they do not stop the battle

struct Watch {
    size_t drawCalls = 0, triangles = 0, nodes = 0, monsters = 0;
    int frames = 0;
};

// One stage drawn off-screen. `watching` answers whether the frame about to
// run is watched; `beforeFrame` may play (and step frames of its own, which
// are watched alike).
class StageDraw {
public:
    explicit StageDraw(int stage) : _stage(stage) {}

    bool start(std::string& error) {
        if (!battle_stage::useShippedContent()) {
            error = "the shipped document or models do not load";
            return false;
        }
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        _app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(WIDTH, HEIGHT), eng::Size(WIDTH, HEIGHT));
        if (!_surface.create(WIDTH, HEIGHT)) {
            error = "no off-screen OpenGL ES context";
            return false;
        }
        ShaderProgramManager::getInstance()->link();
        battle_stage::newPlayer();
        RecycleManager::getInstance()->releaseRecycle();
        for (int id : STAGE_TUTORIALS) UserModel::getInstance()->getNewbieDoc()->seeTutorial(id);
        for (int skill : EquipController::getInstance()->getSkills(BOW_ID, false, false))
            UserDataManager::getInstance()->skillUnlock(skill);
        UserDataManager::getInstance()->skillUnlock(MANA_SKILL);
        _scene = battle_stage::startStage(*_app, _stage);
        if (!_scene || !_scene->getBow()) {
            error = "the stage did not load";
            return false;
        }
        _player = std::make_unique<weapon_test::ScriptedPlayer>(*_app, _scene->getBow(),
                                                                 [s = _scene] { return s->getBulletTargets(); });
        return true;
    }

    ~StageDraw() {
        eng::Director::getInstance()->setRenderer(_app ? &_app->renderer() : nullptr);
        if (_app) battle_stage::leaveBattle(*_app);
        MonsterCenter::getInstance()->clear();
        _player.reset();
        _app.reset();
        _surface.destroy();
        ShaderProgramManager::getInstance()->reset();
    }

    MainGameScene* scene() const { return _scene; }
    eng::testkit::HeadlessApp& app() { return *_app; }
    size_t monsters() const { return _scene->getMonsterCtrl()->getMonsters().size(); }

    // One frame of play, drawn by the GL renderer when `draw`.
    void frame(bool draw) { step(draw, [this] { _player->step(); }); }
    // Any frames `play` runs, drawn by the GL renderer when `draw`.
    void step(bool draw, const std::function<void()>& play) {
        eng::Director::getInstance()->setRenderer(draw ? static_cast<eng::Renderer*>(&_surface.renderer())
                                                       : &_app->renderer());
        play();
        keepWall();
    }
    // The bench-only hook: the wall's hit points back to full.
    void keepWall() {
        Vigilor* wall = _scene->getVigilor();
        wall->setHp(wall->getFullHp());
    }
    // The renderer's figures of the frame just drawn, kept when it took the
    // most draw calls so far.
    void note(Watch& w) {
        const auto& stats = _surface.renderer().getLastFrameStats();
        ++w.frames;
        if (stats.drawCalls < w.drawCalls) return;
        w.drawCalls = stats.drawCalls;
        w.triangles = stats.triangles;
        w.nodes = stats.nodesDrawn;
        w.monsters = monsters();
    }
    eng::gles::GLRenderer& renderer() { return _surface.renderer(); }

private:
    int _stage;
    std::unique_ptr<eng::testkit::HeadlessApp> _app;
    eng::gles::OffscreenSurface _surface;
    MainGameScene* _scene = nullptr;
    std::unique_ptr<weapon_test::ScriptedPlayer> _player;
};

// Every ready skill of the bar cast at the monster nearest the wall, each
// with a drag off its button, as a finger casts it: three frames a skill.
void castReadySkills(StageDraw& d, Watch& w) {
    SkillPanel* panel = d.scene()->getSkillPanel();
    if (!panel) return;
    for (SkillNode* button : panel->getSkills()) {
        if (!button->isReady()) continue;
        d.scene()->getVigilor()->setMp(d.scene()->getVigilor()->getFullMp());
        std::vector<Monster*> targets = d.scene()->getBulletTargets();
        eng::Vec2 at(600.f, 300.f);
        if (!targets.empty()) at = d.scene()->convertToWorldSpace(targets.front()->getPosition());
        const eng::Vec2 from = panel->convertToWorldSpace(button->getPosition());
        eng::testkit::HeadlessApp& app = d.app();
        d.step(true, [&] { app.touchDown(1, from); });
        d.note(w);
        d.step(true, [&] { app.touchMove(1, at); });
        d.note(w);
        d.step(true, [&] { app.touchUp(1, at); });
        d.note(w);
    }
}

void report(benchmark::State& state, const Watch& w) {
    state.counters["draw_calls"] = double(w.drawCalls);
    state.counters["triangles"] = double(w.triangles);
    state.counters["nodes"] = double(w.nodes);
    state.counters["monsters"] = double(w.monsters);
    state.counters["watched_frames"] = double(w.frames);
}

// Stage 1: 22 s of waves, the last 12 s watched, every skill cast whenever
// it is ready (checked twice a second).
void BM_BusiestFrameStage1SkillsCast(benchmark::State& state) {
    Watch w;
    for (auto _ : state) {
        StageDraw d(1);
        std::string error;
        if (!d.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int f = 0; f < 60 * 10; ++f) d.frame(false);
        for (int f = 0; f < 60 * 12; ++f) {
            d.frame(true);
            d.note(w);
            if (f % 30 == 0) castReadySkills(d, w);
        }
    }
    report(state, w);
}

// Stage 10: played until its boss comes, then 10 s of the boss watched.
void BM_BusiestFrameStage10Boss(benchmark::State& state) {
    Watch w;
    for (auto _ : state) {
        StageDraw d(10);
        std::string error;
        if (!d.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        MonsterCtrl* ctrl = d.scene()->getMonsterCtrl();
        int f = 0;
        for (; f < 60 * 600 && ctrl->isBossClear(); ++f) d.frame(false);
        if (ctrl->isBossClear()) {
            state.SkipWithError("no boss came in ten minutes");
            return;
        }
        for (int k = 0; k < 60 * 10 && !ctrl->isBossClear(); ++k) {
            d.frame(true);
            d.note(w);
        }
    }
    report(state, w);
}

// Stage 1000: played until 500 monsters are on the field (or ten minutes),
// then 5 s watched.
void BM_BusiestFrameStage1000Crowd(benchmark::State& state) {
    Watch w;
    for (auto _ : state) {
        StageDraw d(1000);
        std::string error;
        if (!d.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int f = 0; f < 60 * 600 && d.monsters() < 500; ++f) d.frame(false);
        for (int f = 0; f < 60 * 5; ++f) {
            d.frame(true);
            d.note(w);
        }
    }
    report(state, w);
}

#if __has_include("engine/gles/TexturePages.h")
// The busiest stage-1000 frame held still (the director paused) and drawn
// again and again, in turn: as the renderer draws it, and the same
// triangles with the built-in one-texture program (the plain probe); each
// with the texture pages and without them (every picture its own texture,
// up to eight a batch). Raster cost: the time glFinish waits for the frame
// once it is submitted (the software renderer shades fragments then).
// Counters: raster_vs_one_texture (with pages) and
// raster_vs_one_texture_unpaged, the drawn frame's raster time over the
// probe's, measured side by side.
void BM_RasterCostStage1000VsOneTexture(benchmark::State& state) {
    double raster[2][2] = {};  // [paged][probe]
    size_t calls[2] = {};
    for (auto _ : state) {
        StageDraw d(1000);
        std::string error;
        if (!d.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int f = 0; f < 60 * 600 && d.monsters() < 500; ++f) d.frame(false);
        eng::Director::getInstance()->pause();
        eng::gles::GLRenderer& r = d.renderer();
        auto frame = [&](bool paged, bool probe) {
            r.setTexturePagesEnabled(paged);
            r.setPlainProgramProbe(probe);
            d.step(true, [&] { d.app().step(); });
            const auto submitted = std::chrono::steady_clock::now();
            glFinish();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - submitted).count();
        };
        for (int paged = 0; paged < 2; ++paged)
            for (int probe = 0; probe < 2; ++probe) frame(paged, probe);  // uploads, links
        for (int round = 0; round < 20; ++round)
            for (int paged = 0; paged < 2; ++paged)
                for (int probe = 0; probe < 2; ++probe) {
                    raster[paged][probe] += frame(paged, probe);
                    if (!probe) calls[paged] = r.getLastFrameStats().drawCalls;
                }
        r.setPlainProgramProbe(false);
        r.setTexturePagesEnabled(true);
        eng::Director::getInstance()->resume();
    }
    state.counters["raster_vs_one_texture"] = raster[1][0] / raster[1][1];
    state.counters["raster_vs_one_texture_unpaged"] = raster[0][0] / raster[0][1];
    state.counters["raster_ms"] = raster[1][0] / 20.0 * 1000.0;
    state.counters["raster_ms_unpaged"] = raster[0][0] / 20.0 * 1000.0;
    state.counters["draw_calls"] = double(calls[1]);
    state.counters["draw_calls_unpaged"] = double(calls[0]);
}
BENCHMARK(BM_RasterCostStage1000VsOneTexture)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

BENCHMARK(BM_BusiestFrameStage1SkillsCast)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BusiestFrameStage10Boss)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BusiestFrameStage1000Crowd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
