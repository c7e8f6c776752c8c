// Opening the menu screens of the shipped game, drawn off-screen with the
// GLES renderer on Mesa's software renderer at the design size, 1024 x 614,
// after the cover screen's preloader has run (as in the game: the home
// screen is reached from the cover screen).
//
// BM_HomeScreenOpen: per round, the home screen built and its first frame
// drawn, against decoding the pictures it shows bare (stb_image from memory,
// the files read beforehand) in the same round. Counters: ratio (opening /
// bare decoding, thread CPU time), open_ms, bare_ms, and draw_calls of a
// frame of the home screen after its first.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "stb_image.h"

#include "Shader/ShaderProgramManager.h"
#include "common/GameCacheManager.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "common/TexturesConst.h"
#include "engine/base/FileUtils.h"
#include "engine/gles/EglContext.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/scene/Layer.h"
#include "engine/testkit/TempDir.h"
#include "PlainForms.h"
#include "scenes/CoverCacheNode.h"
#include "scenes/MainScene.h"
#include "support/BattleStage.h"

namespace {

constexpr int WIDTH = 1024, HEIGHT = 614;

// Every picture the home screen and its bars show.
std::vector<std::string> homePictures() {
    return {TexturesConst::MAIN_BG_2,
            TexturesConst::MAIN_GROUND,
            TexturesConst::MAIN_STONE_LEFT_1,
            TexturesConst::MAIN_STONE_LEFT_2,
            TexturesConst::MAIN_STONE_LEFT_3,
            TexturesConst::MAIN_STONE_RIGHT_1,
            TexturesConst::MAIN_STONE_RIGHT_2,
            TexturesConst::MAIN_STONE_RIGHT_3,
            TexturesConst::MAIN_ISLAND_LEFT,
            TexturesConst::MAIN_FOREGROUND_STONE,
            TexturesConst::MAIN_FOREGROUND_WEED,
            TexturesConst::MAIN_PVE,
            TexturesConst::MAIN_PVP,
            TexturesConst::MAIN_BILLBOARD_SELECTED,
            TexturesConst::MAIN_HONOR_SELECTED,
            TexturesConst::MAIN_SHOP_SELECTED,
            TexturesConst::MAIN_PVP_SELECTED,
            TexturesConst::MAIN_PVE_SELECTED,
            TexturesConst::MAIN_BG_BUILDING_NAME,
            TexturesConst::MAIN_SETTING_UP,
            TexturesConst::MAIN_SETTING_DOWN,
            TexturesConst::MAIN_BG_COIN,
            TexturesConst::MAIN_ICON_THEW1,
            TexturesConst::MAIN_ICON_THEW2,
            TexturesConst::MAIN_BG_INFO,
            TexturesConst::MAIN_BG_NAME,
            TexturesConst::MAIN_EXP,
            TexturesConst::MAIN_ICON_FB,
            TexturesConst::ASSET_ADD_ICON,
            TexturesConst::ASSET_COIN_ICON,
            TexturesConst::ASSET_CRYSTAL_ICON,
            "flash/ui/building_effect.png",
            "flash/ui/giftpack_effect.png",
            "effects/ui/main/main_cloud.png"};
}

class MenuScreens {
public:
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
        eng::Director::getInstance()->setRenderer(&_surface.renderer());
        ShaderProgramManager::getInstance()->link();
        battle_stage::newPlayer();
        StringManager::getInstance()->init();
        // The cover screen's preloader, run to its end.
        GameCacheManager::getInstance()->init();
        CoverCacheNode* cache = GameCacheManager::getInstance()->getCoverNode();
        cache->startCache();
        for (int i = 0; i < 100000 && cache->getProcessPecent() < 1.f; ++i) cache->update(0.f);
        if (cache->getProcessPecent() < 1.f) {
            error = "the preloader did not finish";
            return false;
        }
        return true;
    }
    ~MenuScreens() {
        if (_app) {
            leave();
            eng::Director::getInstance()->setRenderer(&_app->renderer());
        }
        _app.reset();
        _surface.destroy();
        ShaderProgramManager::getInstance()->reset();
    }

    eng::testkit::HeadlessApp& app() { return *_app; }
    eng::gles::OffscreenSurface& surface() { return _surface; }
    void leave() {
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        _app->step(2);
    }

private:
    eng::testkit::TempDir _writable;
    std::unique_ptr<eng::testkit::HeadlessApp> _app;
    eng::gles::OffscreenSurface _surface;
};

void BM_HomeScreenOpen(benchmark::State& state) {
    MenuScreens screens;
    std::string error;
    if (!screens.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::string> files;
    for (const std::string& path : homePictures()) {
        std::string bytes = eng::FileUtils::getInstance()->getStringFromFile(path);
        if (bytes.empty()) {
            state.SkipWithError(("missing picture " + path).c_str());
            return;
        }
        files.push_back(std::move(bytes));
    }
    // The tutorials would open over the screen.
    GameDocument::getInstance()->setStageId(2);

    double open = 0.0, bare = 0.0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        const double t0 = plain_forms::threadCpuSeconds();
        for (const std::string& file : files) {
            int w = 0, h = 0, n = 0;
            stbi_uc* pixels =
                stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()), &w, &h, &n, 4);
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
        const double t1 = plain_forms::threadCpuSeconds();
        SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_NONE);
        screens.app().step();
        const double t2 = plain_forms::threadCpuSeconds();
        bare += t1 - t0;
        open += t2 - t1;
        state.PauseTiming();
        screens.app().step();
        drawCalls = std::max(drawCalls, screens.surface().renderer().getLastFrameStats().drawCalls);
        screens.leave();
        state.ResumeTiming();
    }
    const double rounds = double(state.iterations());
    state.counters["ratio"] = open / bare;
    state.counters["open_ms"] = open / rounds * 1000.0;
    state.counters["bare_ms"] = bare / rounds * 1000.0;
    state.counters["draw_calls"] = double(drawCalls);
}
BENCHMARK(BM_HomeScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
