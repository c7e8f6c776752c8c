// Opening the menu screens, each against decoding its own pictures bare in
// the same run, reported as the counter "ratio" (screen / baseline).
// - cover preloader: the start-up preloader's whole run (every picture,
//   sprite sheet and sound effect it loads, frame by frame on the real clock
//   as on a device) against a bare read and decode of the same pictures (its
//   textures and the sheets' images). Each round starts from empty caches.
//   The director draws off-screen (as on a device the loader decodes every
//   picture when it loads it; headless it would only read the headers).
// - menu screens (BM_HomeScreenOpen and the others): per round, the screen
//   built and its first frame drawn, up to its frame handed to GL (GLES,
//   off-screen, 1024 x 614; GL finishes each frame's work untimed, so
//   none of it falls into the next opening), against
//   decoding the pictures it shows bare (stb_image from memory, the
//   files read beforehand) in the same round, thread CPU time. As a player
//   comes to them, the cover screen's preloader has run and the home screen
//   has been drawn. The first opening of a screen in the process also pays
//   for what is done once (the renderer's programs compiled for the
//   context, a font read, its glyphs rasterised): it is reported on its own
//   (first_open_ms, first_ratio) and the rounds open it again.
//   Counters: ratio (opening / bare decoding), open_ms, bare_ms, pictures
//   (those its frames draw over its first second, as its opening animations
//   show them: the files of its visible sprites', nine-slices' and
//   particles' textures), first_open_ms, first_ratio and draw_calls of a
//   frame of the screen after its first.
//   Every screen and popup has its BM_<Name>Open; a popup opens over a
//   plain screen run before the round.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "stb_image.h"

#include "PlainForms.h"
#include "Shader/ShaderProgramManager.h"
#include "common/GameCacheManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "common/TexturesConst.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/gles/EglContext.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/testkit/TempDir.h"
#include "scenes/CoverCacheNode.h"
#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "scenes/MainScene.h"
#include "ui/ArcheryUpgradePopup.h"
#include "ui/BattleWinPopup.h"
#include "support/BattleStage.h"
// Daily quest and honor screens.
#include <functional>
#include "Model/QuestModel.h"
#include "scenes/HonorScene.h"
#include "ui/DailyQuestDialog.h"
// The shop.
#include "common/GameResources.h"
#include "controllers/ShopController.h"
#include "ui/ShopDialog.h"

// The evolve and skill popups.
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "ui/EvolvePopup.h"
#include "ui/SkillPopups.h"
// The gift-pack panel and the turntable.
#include "controllers/GiftpackController.h"
#include "controllers/TurntableController.h"
#include "engine/jni/DesktopJniBackend.h"
#include "ui/GiftpackBtnsPanel.h"
#include "ui/TurntablePopup.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

void useAssets() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(VIGILOR_SOURCE_DIR "/Resources");
    files->setSearchPaths({VIGILOR_SOURCE_DIR "/Resources", VIGILOR_BINARY_DIR "/Resources"});
    eng::Clock::setReal();
}

void emptyCaches() {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
}

void BM_CoverPreloaderVsBareDecode(benchmark::State& state) {
    useAssets();
    eng::gles::OffscreenSurface surface;
    eng::gles::EglOffscreenContext::preferSoftwareRendering();
    if (!surface.create(64, 64)) {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView* view = eng::GLView::create("bench", eng::Size(1024.f, 614.f));
    director->setOpenGLView(view);
    director->setRenderer(&surface.renderer());
    double measured = 0, baseline = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        emptyCaches();
        const Clock::time_point a = Clock::now();
        CoverCacheNode* node = CoverCacheNode::create();
        node->retain();
        node->startCache();
        while (node->getDone() < node->getTotal()) node->update(1.f / 60.f);
        const double m = secondsSince(a);
        // The pictures it loaded, each once, as the baseline decodes them.
        std::set<std::string> files(node->getTextureList().begin(), node->getTextureList().end());
        for (const auto& [sheet, image] : node->getPlistList()) files.insert(image);
        node->release();  // its registrations go with it
        emptyCaches();

        const Clock::time_point b = Clock::now();
        for (const std::string& file : files) {
            eng::Image image;
            const bool ok = image.initWithImageFile(file);
            benchmark::DoNotOptimize(ok);
        }
        baseline += secondsSince(b);
        measured += m;
        pictures = files.size();
        state.SetIterationTime(m);
    }
    emptyCaches();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
    if (baseline > 0) {
        state.counters["ratio"] = measured / baseline;
        state.counters["baseline_ms"] = 1e3 * baseline / double(state.iterations());
        state.counters["pictures"] = double(pictures);
    }
}
BENCHMARK(BM_CoverPreloaderVsBareDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace

namespace {

constexpr int WIDTH = 1024, HEIGHT = 614;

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
        // The home screen, past the stages whose tutorials open over it.
        GameDocument* doc = GameDocument::getInstance();
        const int stage = doc->getStageId();
        doc->setStageId(std::max(stage, 2));
        SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_NONE);
        _app->step(2);
        leave();
        doc->setStageId(stage);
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
        finishFrames();
    }
    // The GL work of the frames drawn so far, done, untimed. The off-screen
    // surface never swaps: its frames' work would otherwise wait for
    // whatever next changes a texture they read (the next opening, which
    // would pay for it). An opening is timed up to its frame handed to GL.
    void finishFrames() { glFinish(); }

private:
    eng::testkit::TempDir _writable;
    std::unique_ptr<eng::testkit::HeadlessApp> _app;
    eng::gles::OffscreenSurface _surface;
};

// The files of the pictures a frame of `node` draws: the textures of its
// visible sprites, nine-slices and particle systems.
void collectPictures(eng::Node* node, std::set<std::string>& out) {
    if (!node || !node->isVisible()) return;
    eng::Texture2D* texture = nullptr;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) texture = sprite->getTexture();
    if (auto* slices = dynamic_cast<eng::Scale9Sprite*>(node)) texture = slices->getTexture();
    if (auto* particles = dynamic_cast<eng::ParticleSystem*>(node)) texture = particles->getTexture();
    if (texture && node->getDisplayedOpacity() > 0 && !texture->getFilePath().empty())
        out.insert(texture->getFilePath());
    for (eng::Node* child : node->getChildren()) collectPictures(child, out);
}

// The home screen, the daily quest screen, the honor screen, the equipment
// upgrade popup, the battle result popup and the archery dialog: opening each (build and first frame) against
// decoding its own pictures bare in the same round, and its draw calls.
// `setUp` runs untimed before each opening, `open` is what a round times.
using Step = std::function<void(MenuScreens&)>;

void measureScreenOpen(benchmark::State& state, const std::function<void()>& prepare, const Step& setUp,
                       const Step& open) {
    MenuScreens screens;
    std::string error;
    if (!screens.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    prepare();
    // The first opening: what it draws is the baseline's pictures.
    setUp(screens);
    screens.finishFrames();
    const double f0 = plain_forms::threadCpuSeconds();
    open(screens);
    screens.app().step();
    const double first = plain_forms::threadCpuSeconds() - f0;
    screens.finishFrames();
    // Its pictures: what its frames draw over its first second, as its
    // opening animations show it.
    std::set<std::string> pictures;
    collectPictures(eng::Director::getInstance()->getRunningScene(), pictures);
    for (int frame = 0; frame < 60; ++frame) {
        screens.app().step();
        collectPictures(eng::Director::getInstance()->getRunningScene(), pictures);
    }
    screens.leave();
    std::vector<std::string> files;
    for (const std::string& path : pictures) {
        std::string bytes = eng::FileUtils::getInstance()->getStringFromFile(path);
        int w = 0, h = 0, n = 0;
        if (bytes.empty() ||
            !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n)) {
            state.SkipWithError(("a picture stb_image does not read: " + path).c_str());
            return;
        }
        files.push_back(std::move(bytes));
    }
    double opening = 0.0, bare = 0.0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp(screens);
        screens.finishFrames();
        state.ResumeTiming();
        const double t0 = plain_forms::threadCpuSeconds();
        for (const std::string& file : files) {
            int w = 0, h = 0, n = 0;
            stbi_uc* pixels =
                stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()), &w, &h, &n, 4);
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
        const double t1 = plain_forms::threadCpuSeconds();
        open(screens);
        screens.app().step();
        const double t2 = plain_forms::threadCpuSeconds();
        bare += t1 - t0;
        opening += t2 - t1;
        state.PauseTiming();
        screens.finishFrames();
        screens.app().step();
        drawCalls = std::max(drawCalls, screens.surface().renderer().getLastFrameStats().drawCalls);
        screens.leave();
        state.ResumeTiming();
    }
    const double rounds = double(state.iterations());
    state.counters["ratio"] = opening / bare;
    state.counters["open_ms"] = opening / rounds * 1000.0;
    state.counters["bare_ms"] = bare / rounds * 1000.0;
    state.counters["pictures"] = double(files.size());
    state.counters["first_open_ms"] = first * 1000.0;
    state.counters["first_ratio"] = first / (bare / rounds);
    state.counters["draw_calls"] = double(drawCalls);
}

void runScreen(eng::Layer* layer) {
    SceneManager::getInstance()->runWithScene(layer, SceneManager::TRANSITION_NONE);
}
// A popup measured alone opens over this.
void plainScreen(MenuScreens& screens) {
    runScreen(eng::Layer::create());
    screens.app().step();
}

void BM_HomeScreenOpen(benchmark::State& state) {
    // The tutorials would open over the screen.
    measureScreenOpen(
        state, [] { GameDocument::getInstance()->setStageId(2); }, [](MenuScreens&) {},
        [](MenuScreens&) { SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_NONE); });
}
BENCHMARK(BM_HomeScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QuestScreenOpen(benchmark::State& state) {
    measureScreenOpen(
        state, [] { QuestModel::getInstance()->checkQuestRefresh(); }, [](MenuScreens&) {},
        [](MenuScreens&) { runScreen(DailyQuestDialog::create()); });
}
BENCHMARK(BM_QuestScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HonorScreenOpen(benchmark::State& state) {
    measureScreenOpen(
        state, [] {}, [](MenuScreens&) {}, [](MenuScreens&) { runScreen(HonorScene::create()); });
}
BENCHMARK(BM_HonorScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The popup opens over a plain screen, run before the round.
void BM_ArcheryUpgradePopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state, [] {}, plainScreen,
        [](MenuScreens&) { SceneManager::getInstance()->addPopup(ArcheryUpgradePopup::create(11), false); });
}
BENCHMARK(BM_ArcheryUpgradePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// A won stage's result popup with its data panel over an empty screen.
void BM_BattleResultPopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state, [] {}, plainScreen,
        [](MenuScreens&) {
            if (BattleWinPopup* popup = BattleWinPopup::create(true, false))
                SceneManager::getInstance()->getCurrentLayer()->addChild(popup);
        });
}
BENCHMARK(BM_BattleResultPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The archery dialog on its bow tab, past the stages whose tutorials open
// over it.
void BM_ArcheryDialogOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        [] {
            GameDocument::getInstance()->setStageId(10);
            for (const auto& [id, record] : GameDocument::getInstance()->getEquips())
                GameDocument::getInstance()->getNewbieSaver()->setEquipUnlockStatus(id, 1);
        },
        [](MenuScreens&) {},
        [](MenuScreens&) { SceneManager::getInstance()->slideToEquipScene(SceneManager::TRANSITION_NONE); });
}
BENCHMARK(BM_ArcheryDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The shop opened on each of its tabs (its road slides it in; the screen
// alone is measured here).
void measureShopOpen(benchmark::State& state, int tab) {
    measureScreenOpen(
        state,
        [] {
            GameDocument::getInstance()->setStageId(10);
            ShopController::getInstance()->init();
        },
        [](MenuScreens&) {}, [tab](MenuScreens&) { runScreen(ShopDialog::create(tab)); });
}

void BM_ShopRechargeOpen(benchmark::State& state) {
    measureShopOpen(state, 0);
}
BENCHMARK(BM_ShopRechargeOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ShopGiftOpen(benchmark::State& state) {
    measureShopOpen(state, 1);
}
BENCHMARK(BM_ShopGiftOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The battle-mode screen and its rank list.
#include "scenes/BattleScene.h"
#include "services/RankService.h"
#include "social/RequestHandler.h"
#include "ui/RankPopup.h"

namespace {

// Two maps open (one at level 4), two locked.
void BM_BattleModeScreenOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        [] {
            GameDocument::getInstance()->setStageId(15);
            GameDocument::getInstance()->setBattleLv(1, 4);
        },
        [](MenuScreens&) {}, [](MenuScreens&) { runScreen(BattleScene::create()); });
}
BENCHMARK(BM_BattleModeScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The rank list over a plain screen with 30 global rows the rank service
// holds. Its one request goes to a closed local port; the lists then count
// as current, so every round builds its rows without a request.
void BM_RankPopupOpen(benchmark::State& state) {
    static eng::testkit::TempDir pictures;
    measureScreenOpen(
        state,
        [] {
            RequestHandler::getInstance()->init("http://127.0.0.1:9/commonserver/service/", "bench", pictures.file(""));
            RankService* ranks = RankService::getInstance();
            ranks->resetForTests();
            ranks->loadRank();
            std::string rows;
            for (int rank = 1; rank <= 30; ++rank)
                rows += std::string(rows.empty() ? "" : ",") + R"({"userid":"u)" + std::to_string(rank) +
                        R"(","name":"Player )" + std::to_string(rank) + R"(","rank":)" + std::to_string(rank) +
                        R"(,"score1":)" + std::to_string(1000 - rank * 20) + R"(,"allscore":)" +
                        std::to_string(1000 - rank * 20) + "}";
            ranks->loadRankResponse(true, R"({"rank":[)" + rows + "]}");
        },
        plainScreen, [](MenuScreens&) { SceneManager::getInstance()->addPopup(RankPopup::create(), false); });
    RequestHandler::getInstance()->stop();
    RankService::getInstance()->resetForTests();
}
BENCHMARK(BM_RankPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The evolve popup of a bow at its maximum, the skill upgrade popup and the
// skill evolve popup, each over a plain screen run before the round.
void maxBow() {
    UserDataManager* user = UserDataManager::getInstance();
    EquipDoc* bow = user->getEquipDoc(11);
    if (!bow) return;
    bow->level = EquipController::getInstance()->getMaxLevel(bow->evo_id);
    user->equipEvolve(11);
}
void BM_ArcheryEvolvePopupOpen(benchmark::State& state) {
    measureScreenOpen(state, maxBow, plainScreen, [](MenuScreens&) {
        SceneManager::getInstance()->addPopup(ArcheryEvolvePopup::create(11), false);
    });
}
BENCHMARK(BM_ArcheryEvolvePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SkillUpgradePopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state, [] {}, plainScreen,
        [](MenuScreens&) { SceneManager::getInstance()->addPopup(SkillUpgradePopup::create(111), false); });
}
BENCHMARK(BM_SkillUpgradePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SkillEvolvePopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state, [] {}, plainScreen,
        [](MenuScreens&) { SceneManager::getInstance()->addPopup(SkillEvolvePopup::create(111), false); });
}
BENCHMARK(BM_SkillEvolvePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The home screen's gift-pack panel (the bow and crystal packs on offer, a
// rewarded video ready) and the turntable popup, each over a plain screen.
void BM_GiftpackPanelOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        [] {
            GameDocument::getInstance()->setStageId(8);
            GiftpackController* packs = GiftpackController::getInstance();
            packs->isPackAvailable(GiftpackController::PACK_BOW);
            packs->isPackAvailable(GiftpackController::PACK_CRYSTAL);
            eng::DesktopJniBackend::getDefault()->setVideoAdReady(true);
        },
        plainScreen,
        [](MenuScreens&) {
            if (GiftpackBtnsPanel* panel = GiftpackBtnsPanel::create())
                SceneManager::getInstance()->getCurrentLayer()->addChild(panel);
        });
    eng::DesktopJniBackend::getDefault()->setVideoAdReady(false);
}
BENCHMARK(BM_GiftpackPanelOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TurntablePopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        [] {
            GameDocument::getInstance()->setStageId(2);
            TurntableController::getInstance()->init();
        },
        plainScreen, [](MenuScreens&) { SceneManager::getInstance()->addPopup(TurntablePopup::create(), false); });
}
BENCHMARK(BM_TurntablePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The screens and popups of the menus and the battle not measured above,
// each opened through measureScreenOpen as they are.
#include <fstream>
#include "Model/BattleModel.h"
#include "battle/BattleCacheNode.h"
#include "battle/LoadingScene.h"
#include "battle/PausePanel.h"
#include "common/FlashsConst.h"
#include "controllers/GameController.h"
#include "scenes/CoverScene.h"
#include "services/CommonServerService.h"
#include "sprite/monster/MonsterCenter.h"
#include "ui/AchieveView.h"
#include "ui/BattleDataPanel.h"
#include "ui/BattleInfoPopup.h"
#include "ui/BattleMatchPopup.h"
#include "ui/GiftpackPopups.h"
#include "ui/LoadingPopup.h"
#include "ui/PurchasePopups.h"
#include "ui/QFMessageBox.h"
#include "ui/RatePopup.h"
#include "ui/ResearchUpgradePopup.h"
#include "ui/RewardPopups.h"
#include "ui/SettingPopup.h"
#include "ui/ThewPopup.h"
#include "ui/TutorialDialog.h"
#include "utils/LayoutUtil.h"
#include "utils/Preferences.h"

namespace {

void noPreparation() {}

// A popup through the popup stack, over the plain screen.
Step popup(std::function<eng::Node*()> make) {
    return [make](MenuScreens&) {
        if (eng::Node* node = make()) SceneManager::getInstance()->addPopup(node, false);
    };
}

// A node added on the running layer, as the screens that own it do.
Step onLayer(std::function<eng::Node*()> make) {
    return [make](MenuScreens&) {
        eng::Node* node = make();
        if (node) SceneManager::getInstance()->getCurrentLayer()->addChild(node);
    };
}

// --- The cover screen, coming back to it after the preloader (whose own run
// is BM_CoverPreloaderVsBareDecode): its layers, armatures, buttons, bar and
// particles.
void BM_CoverScreenOpen(benchmark::State& state) {
    measureScreenOpen(
        state, [] { GameController::getInstance()->setCacheLoaded(); }, [](MenuScreens&) {},
        [](MenuScreens&) { runScreen(CoverScene::create()); });
}
BENCHMARK(BM_CoverScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The popups of the cover and home screens, each over the plain screen:
// settings, rating, and the stamina bars' popups (normal and battle stamina).
void BM_SettingPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return SettingPopup::create(); }));
}
BENCHMARK(BM_SettingPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RatePopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return RatePopup::create(); }));
}
BENCHMARK(BM_RatePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void measureThewPopup(benchmark::State& state, int kind) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([kind] { return ThewPopup::create(kind); }));
}
void BM_ThewPopupOpen(benchmark::State& state) {
    measureThewPopup(state, 0);
}
BENCHMARK(BM_ThewPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
void BM_BattleThewPopupOpen(benchmark::State& state) {
    measureThewPopup(state, 1);
}
BENCHMARK(BM_BattleThewPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LevelupPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return LevelupPopup::create(0, 500); }));
}
BENCHMARK(BM_LevelupPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UnlockPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return UnlockPopup::create(11); }));
}
BENCHMARK(BM_UnlockPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ItemShowPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return ItemShowPopup::create(3101, 5); }));
}
BENCHMARK(BM_ItemShowPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The purchase popups over the plain screen: one material short, three
// materials short, coins short (its needed item with plate, lock and plus).
void BM_MaterialBuyPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return MaterialBuyPopup::create(3101, 2, 5); }));
}
BENCHMARK(BM_MaterialBuyPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_VariousMaterialBuyPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] {
                          int ids[] = {3101, 3201, 3301};
                          int needs[] = {5, 5, 5};
                          return VariousMaterialBuyPopup::create(ids, needs, 3);
                      }));
}
BENCHMARK(BM_VariousMaterialBuyPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CoinNotEnoughPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return CoinNotEnoughPopup::create(0); }));
}
BENCHMARK(BM_CoinNotEnoughPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- What the screen manager lays over any screen, each over the plain
// screen: the message box, the toast, the loading popup, the first
// tutorial, an achievement's banner. The loading popup shows no
// picture, so its ratio has no baseline (open_ms is its figure).
void BM_MessageBoxOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, [](MenuScreens&) {
        SceneManager::getInstance()->showMessageBox("The connection to the server was lost.", 1, nullptr);
    });
}
BENCHMARK(BM_MessageBoxOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ToastOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen,
                      [](MenuScreens&) { SceneManager::getInstance()->showToarstView("Saved."); });
}
BENCHMARK(BM_ToastOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadingPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return LoadingPopup::create(); }));
}
BENCHMARK(BM_LoadingPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TutorialDialogOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, [](MenuScreens&) {
        // Built as the screen manager builds it once its delay has run: the
        // dialog marks its group seen, so that its own road opens it once.
        SceneManager* manager = SceneManager::getInstance();
        TutorialDialog* dialog = TutorialDialog::create(1, {});
        if (!dialog) return;
        eng::Node* scene = manager->getCurrentLayer()->getParent();
        scene->addChild(dialog, SceneManager::Z_TUTORIAL);
        LayoutUtil::layoutParentCenter(dialog, 0.f, 0.f);
        manager->setTutorialDlg(dialog);
    });
}
BENCHMARK(BM_TutorialDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AchievementBannerOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen,
                      [](MenuScreens&) { SceneManager::getInstance()->showHonor(101); });
}
BENCHMARK(BM_AchievementBannerOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The battle-mode screen's popups over the plain screen: matching (its
// running monster's sheet) and the cup information; and the result's data
// panel on its own (with no battle counted it starts at level 0 and builds
// the hidden level-up popup of the level it passes).
void BM_BattleMatchPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return BattleMatchPopup::create(); }));
}
BENCHMARK(BM_BattleMatchPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BattleInfoPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return BattleInfoPopup::create(); }));
}
BENCHMARK(BM_BattleInfoPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BattleDataPanelOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, onLayer([] { return BattleDataPanel::create(); }));
}
BENCHMARK(BM_BattleDataPanelOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The offer popups over the plain screen, on the stage the packs are on
// offer: the bow pack (its souls' armatures and frames), the crystal pack,
// the material pack (the stage's goods) and the discount poster (a poster
// as downloaded into the writable folder).
void offersOnSale() {
    GameDocument::getInstance()->setStageId(8);
    GiftpackController* packs = GiftpackController::getInstance();
    packs->isPackAvailable(GiftpackController::PACK_BOW);
    packs->isPackAvailable(GiftpackController::PACK_CRYSTAL);
    packs->isPackAvailable(GiftpackController::PACK_MATERIAL);
}

void BM_GiftpackBowPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, offersOnSale, plainScreen, popup([] { return GiftpackBowPopup::create(); }));
}
BENCHMARK(BM_GiftpackBowPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GiftpackCrystalPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, offersOnSale, plainScreen, popup([] { return GiftpackCrystalPopup::create(); }));
}
BENCHMARK(BM_GiftpackCrystalPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GiftpackMaterialPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, offersOnSale, plainScreen, popup([] { return GiftpackMaterialPopup::create(); }));
}
BENCHMARK(BM_GiftpackMaterialPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DiscountPosterPopupOpen(benchmark::State& state) {
    static eng::testkit::TempDir folder(false);
    const std::string poster = folder.file("0123456789abcdef0123456789abcdef.png");
    {
        std::ofstream out(poster, std::ios::binary);
        out << eng::FileUtils::getInstance()->getStringFromFile(TexturesConst::GIFTPACK_CRYSTAL_BG);
    }
    measureScreenOpen(
        state,
        [poster] {
            Preferences* settings = Preferences::sharedPreferences();
            const int now = CommonServerService::getInstance()->getServerTime();
            settings->setIntForKey(CommonServerService::KEY_DISCOUNT_START, now - 60);
            settings->setIntForKey(CommonServerService::KEY_DISCOUNT_END, now + 3600);
            settings->setStringForKey(CommonServerService::KEY_DISCOUNT_IMAGE, poster);
            CommonServerService::getInstance()->loadDiscountInfo();
        },
        plainScreen, popup([] { return ShopWeekendPopup::create(); }));
    Preferences* settings = Preferences::sharedPreferences();
    settings->setIntForKey(CommonServerService::KEY_DISCOUNT_START, 0);
    settings->setIntForKey(CommonServerService::KEY_DISCOUNT_END, 0);
    settings->setStringForKey(CommonServerService::KEY_DISCOUNT_IMAGE, "");
    CommonServerService::getInstance()->loadDiscountInfo();
}
BENCHMARK(BM_DiscountPosterPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The research upgrade popup of the magic research over the plain
// screen: the upgrade frame, the research's stage and icon, its attribute.
void BM_ResearchUpgradePopupOpen(benchmark::State& state) {
    constexpr int MAGIC = 32;
    measureScreenOpen(state, noPreparation, plainScreen, popup([] { return ResearchUpgradePopup::create(MAGIC); }));
}
BENCHMARK(BM_ResearchUpgradePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The battle: the loading screen (its picture, and the battle's
// preloader started on its first frame), the battle scene after the
// preloader has run (the pictures the preloader loaded for it are its own)
// and the pause panel over the plain screen. Stage 1 of a new player.
void firstStage() {
    GameDocument::getInstance()->getNewbieSaver()->setResistState(1);
    BattleModel::getInstance()->initBattleInfo(1, 0, 1);
}

void BM_LoadingScreenOpen(benchmark::State& state) {
    measureScreenOpen(state, firstStage, plainScreen, [](MenuScreens&) {
        SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_NONE);
    });
    // The last round's preloader, kept for the battle it was to start.
    GameCacheManager::getInstance()->setBattleNode(nullptr);
}
BENCHMARK(BM_LoadingScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The battle's preloader run to its end on the plain screen, as the loading
// screen leaves it; the battle scene takes it over.
void battlePreloaded(MenuScreens& screens) {
    plainScreen(screens);
    BattleCacheNode* cache = BattleCacheNode::create();
    if (!cache) return;
    SceneManager::getInstance()->getCurrentLayer()->addChild(cache);
    GameCacheManager::getInstance()->setBattleNode(cache);
    cache->startCache();
    for (int i = 0; i < 100000 && cache->getProcessPecent() < 1.f; ++i) cache->update(0.f);
}

void BM_BattleSceneOpen(benchmark::State& state) {
    measureScreenOpen(state, firstStage, battlePreloaded, [](MenuScreens&) {
        SceneManager::getInstance()->slideToMainGameScene(SceneManager::TRANSITION_NONE);
    });
}
BENCHMARK(BM_BattleSceneOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PausePanelOpen(benchmark::State& state) {
    measureScreenOpen(state, noPreparation, plainScreen, onLayer([] { return PausePanel::create(); }));
}
BENCHMARK(BM_PausePanelOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The archery dialog on its turret, research and backpack tabs (its bow tab
// is BM_ArcheryDialogOpen), past the same tutorials.
#include "ui/ArcheryDialog.h"

namespace {

void archeryReady() {
    GameDocument::getInstance()->setStageId(10);
    for (const auto& [id, record] : GameDocument::getInstance()->getEquips())
        GameDocument::getInstance()->getNewbieSaver()->setEquipUnlockStatus(id, 1);
}

void measureArcheryTab(benchmark::State& state, int tab) {
    measureScreenOpen(
        state, archeryReady, [](MenuScreens&) {}, [tab](MenuScreens&) { runScreen(ArcheryDialog::create(tab)); });
}

void BM_ArcheryTurretTabOpen(benchmark::State& state) {
    measureArcheryTab(state, 1);
}
BENCHMARK(BM_ArcheryTurretTabOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ArcheryResearchTabOpen(benchmark::State& state) {
    measureArcheryTab(state, 2);
}
BENCHMARK(BM_ArcheryResearchTabOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ArcheryBackpackTabOpen(benchmark::State& state) {
    measureArcheryTab(state, 3);
}
BENCHMARK(BM_ArcheryBackpackTabOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
