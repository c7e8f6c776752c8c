// Opening the menu screens, each against decoding its own pictures bare in
// the same run, reported as the counter "ratio" (screen / baseline).
// - cover preloader: the start-up preloader's whole run (every picture,
//   sprite sheet and sound effect it loads, frame by frame on the real clock
//   as on a device) against a bare read and decode of the same pictures (its
//   textures and the sheets' images). Each round starts from empty caches.
//   The director draws off-screen (as on a device the loader decodes every
//   picture when it loads it; headless it would only read the headers).
// - home screen (BM_HomeScreenOpen): per round, the home screen built and its
//   first frame drawn (GLES, off-screen, 1024 x 614) after the cover
//   screen's preloader has run, against decoding the pictures it shows bare
//   (stb_image from memory, the files read beforehand) in the same round.
//   Counters: ratio (opening / bare decoding, thread CPU time), open_ms,
//   bare_ms, and draw_calls of a frame of the home screen after its first.
// - every other screen and popup (BM_<Name>Open), measured the same way; a
//   popup over a plain screen run before the round.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
#include "engine/sprite/SpriteFrameCache.h"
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

// The home screen, the daily quest screen, the honor screen, the equipment
// upgrade popup, the battle result popup and the archery dialog: opening each (build and first frame) against
// decoding its own pictures bare in the same round, and its draw calls.
// `setUp` runs untimed before each round, `open` is what the round times.
using Step = std::function<void(MenuScreens&)>;

void measureScreenOpen(benchmark::State& state, const std::vector<std::string>& pictures,
                       const std::function<void()>& prepare, const Step& setUp, const Step& open) {
    MenuScreens screens;
    std::string error;
    if (!screens.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::string> files;
    for (const std::string& path : pictures) {
        std::string bytes = eng::FileUtils::getInstance()->getStringFromFile(path);
        if (bytes.empty()) {
            state.SkipWithError(("missing picture " + path).c_str());
            return;
        }
        files.push_back(std::move(bytes));
    }
    prepare();
    double opening = 0.0, bare = 0.0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUp(screens);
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
        screens.app().step();
        drawCalls = std::max(drawCalls, screens.surface().renderer().getLastFrameStats().drawCalls);
        screens.leave();
        state.ResumeTiming();
    }
    const double rounds = double(state.iterations());
    state.counters["ratio"] = opening / bare;
    state.counters["open_ms"] = opening / rounds * 1000.0;
    state.counters["bare_ms"] = bare / rounds * 1000.0;
    state.counters["draw_calls"] = double(drawCalls);
}

void runScreen(eng::Layer* layer) { SceneManager::getInstance()->runWithScene(layer, SceneManager::TRANSITION_NONE); }

void BM_HomeScreenOpen(benchmark::State& state) {
    // The tutorials would open over the screen.
    measureScreenOpen(
        state, homePictures(), [] { GameDocument::getInstance()->setStageId(2); }, [](MenuScreens&) {},
        [](MenuScreens&) { SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_NONE); });
}
BENCHMARK(BM_HomeScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QuestScreenOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        {TexturesConst::COMMON_BG, TexturesConst::COMMON_BG_TOP, TexturesConst::COMMON_BTN_BACK_A,
         TexturesConst::ASSET_COIN_BG, TexturesConst::QUEST_CLOCK, TexturesConst::COMMON_PANEL_BG_LIGHT,
         TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::COMMON_TITLE_BG, TexturesConst::QUEST_BG,
         TexturesConst::QUEST_PICTURE_FRAME, TexturesConst::QUEST_PROGRESS, TexturesConst::QUEST_PROGRESS_BG,
         TexturesConst::QUEST_CLEAR, TexturesConst::COMMON_BUTTON_GREEN},
        [] { QuestModel::getInstance()->checkQuestRefresh(); }, [](MenuScreens&) {},
        [](MenuScreens&) { runScreen(DailyQuestDialog::create()); });
}
BENCHMARK(BM_QuestScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HonorScreenOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        {TexturesConst::COMMON_BG, TexturesConst::COMMON_BG_TOP, TexturesConst::COMMON_BTN_BACK_A,
         TexturesConst::HONOR_ITEM_BG, TexturesConst::HONOR_ITEM_BGTITLE, TexturesConst::BIG_FRAME,
         TexturesConst::COMMON_FRAME_BG, TexturesConst::ARCHERY_PANEL_PROGRESS,
         TexturesConst::ARCHERY_PANEL_PROGRESS_BG, TexturesConst::HONOR_STAR, TexturesConst::HONOR_STAR_GROOVE,
         TexturesConst::ACHIEVE_ICON_101},
        [] {}, [](MenuScreens&) {}, [](MenuScreens&) { runScreen(HonorScene::create()); });
}
BENCHMARK(BM_HonorScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The popup opens over a plain screen, run before the round.
void BM_ArcheryUpgradePopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        {TexturesConst::POPUP_DIALOG_BG, TexturesConst::UPGRADE_BG, TexturesConst::UPGRADE_BG_ARCHERY,
         TexturesConst::ARCHERY_PANEL_ATTRIBUTE_BG, TexturesConst::UPGRADE_BTN_AUTOSELECT,
         TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::COMMON_PANEL_BG_LIGHT,
         TexturesConst::UPGRADE_PROGRESS_YELLOW, TexturesConst::UPGRADE_PROGRESS_GREEN,
         TexturesConst::ARCHERY_PANEL_PROGRESS_BG, TexturesConst::UPGRADE_ICON_UP, TexturesConst::ATTR_ICON_EXP},
        [] {},
        [](MenuScreens& screens) {
            runScreen(eng::Layer::create());
            screens.app().step();
        },
        [](MenuScreens&) { SceneManager::getInstance()->addPopup(ArcheryUpgradePopup::create(11), false); });
}
BENCHMARK(BM_ArcheryUpgradePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// A won stage's result popup with its data panel over an empty screen.
void BM_BattleResultPopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        {TexturesConst::BATTLEWIN_SHINE, TexturesConst::STAGE_CLEAR, TexturesConst::GAMEOVER_WORD,
         TexturesConst::BATTLEWIN_TIP, TexturesConst::BATTLEWIN_SPLITLINE, TexturesConst::BATTLEWIN_NUMBERS,
         TexturesConst::BATTLEWIN_LVUP, TexturesConst::MAIN_BG_NAME, TexturesConst::MAIN_EXP,
         TexturesConst::ASSET_COIN_ICON, TexturesConst::ASSET_CRYSTAL_ICON, TexturesConst::MAIN_ICON_THEW1,
         TexturesConst::CUP},
        [] {},
        [](MenuScreens& screens) {
            runScreen(eng::Layer::create());
            screens.app().step();
        },
        [](MenuScreens&) {
            if (BattleWinPopup* popup = BattleWinPopup::create(true, false))
                SceneManager::getInstance()->getCurrentLayer()->addChild(popup);
        });
}
BENCHMARK(BM_BattleResultPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The archery dialog on its bow tab, past the stages whose tutorials open
// over it.
std::vector<std::string> archeryPictures() {
    return {TexturesConst::COMMON_BG,
            TexturesConst::COMMON_BAR_TOP,
            TexturesConst::COMMON_BAR_BOTTOM,
            TexturesConst::COMMON_BG_TOP,
            TexturesConst::COMMON_SIDEBAR_BG,
            TexturesConst::EQUIP_TAB_A,
            TexturesConst::EQUIP_TAB_B,
            TexturesConst::EQUIP_ICON_BOW,
            TexturesConst::EQUIP_ICON_TURRET,
            TexturesConst::EQUIP_ICON_RESEARCH,
            TexturesConst::EQUIP_ICON_BACKPACK,
            TexturesConst::EQUIP_BTN_FIGHT,
            TexturesConst::EQUIP_BTN_SHOP,
            TexturesConst::EQUIP_BG_BTN_SHOP,
            TexturesConst::COMMON_BTN_BACK_A,
            TexturesConst::MAIN_BG_NAME,
            TexturesConst::ASSET_COIN_ICON,
            TexturesConst::ASSET_CRYSTAL_ICON,
            TexturesConst::COMMON_PANEL_BG_DEEP,
            TexturesConst::COMMON_PANEL_BG_LIGHT,
            TexturesConst::COMMON_PANEL_BG_SOLID,
            TexturesConst::HONOR_ITEM_BGTITLE,
            TexturesConst::ARCHERY_ITEM_FRAME,
            TexturesConst::ARCHERY_PANEL_MAGICMARK,
            TexturesConst::COMMON_BUTTON_BLUE,
            TexturesConst::COMMON_BUTTON_GREEN,
            TexturesConst::BOW_1101,
            "flash/ui/ui_effect_fight.png"};
}

void BM_ArcheryDialogOpen(benchmark::State& state) {
    measureScreenOpen(
        state, archeryPictures(),
        [] {
            GameDocument::getInstance()->setStageId(10);
            for (const auto& [id, record] : GameDocument::getInstance()->getEquips())
                GameDocument::getInstance()->getNewbieSaver()->setEquipUnlockStatus(id, 1);
        },
        [](MenuScreens&) {},
        [](MenuScreens&) { SceneManager::getInstance()->slideToEquipScene(SceneManager::TRANSITION_NONE); });
}
BENCHMARK(BM_ArcheryDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The shop opened on each of its tabs, with the goods pictures of the page
// (its road slides it in; the screen alone is measured here).
std::vector<std::string> shopPictures(bool gift) {
    std::vector<std::string> pictures = {TexturesConst::COMMON_BG,
                                         TexturesConst::COMMON_BAR_TOP,
                                         TexturesConst::COMMON_BAR_BOTTOM,
                                         TexturesConst::COMMON_BG_TOP,
                                         TexturesConst::COMMON_BTN_BACK_A,
                                         TexturesConst::COMMON_SIDEBAR_BG,
                                         TexturesConst::EQUIP_TAB_A,
                                         TexturesConst::EQUIP_TAB_B,
                                         TexturesConst::SHOP_ICON_RECHARGE,
                                         TexturesConst::SHOP_ICON_GIFT,
                                         TexturesConst::ASSET_COIN_BG,
                                         TexturesConst::ASSET_COIN_ICON,
                                         TexturesConst::ASSET_CRYSTAL_ICON,
                                         TexturesConst::COMMON_PANEL_BG_DEEP,
                                         TexturesConst::SHOP_FLAG_BG,
                                         TexturesConst::COMMON_FRAME,
                                         TexturesConst::SHOP_ITEM_DISCOUNT_BG,
                                         TexturesConst::COMMON_BUTTON_BLUE,
                                         TexturesConst::AD_FREE};
    if (gift) {
        pictures.push_back(TexturesConst::SHOP_EQUIP_EQUIPPED);
        pictures.push_back("flash/bow_soul/bow_soul.png");
    } else {
        for (int id = 101; id <= 106; ++id) pictures.push_back(GameResources::getGoodsIcon(id));
    }
    return pictures;
}

void measureShopOpen(benchmark::State& state, int tab) {
    measureScreenOpen(
        state, shopPictures(tab == 1),
        [] {
            GameDocument::getInstance()->setStageId(10);
            ShopController::getInstance()->init();
        },
        [](MenuScreens&) {},
        [tab](MenuScreens&) { runScreen(ShopDialog::create(tab)); });
}

void BM_ShopRechargeOpen(benchmark::State& state) { measureShopOpen(state, 0); }
BENCHMARK(BM_ShopRechargeOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ShopGiftOpen(benchmark::State& state) { measureShopOpen(state, 1); }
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
        {TexturesConst::COMMON_BG, TexturesConst::COMMON_BG_TOP, TexturesConst::COMMON_BTN_BACK_A,
         TexturesConst::MAIN_BG_COIN, TexturesConst::CUP, TexturesConst::BATTLE_BTN_CUPINFO,
         TexturesConst::BATTLE_BTN_RANK, TexturesConst::HONOR_ITEM_BG, TexturesConst::BATTLE_TITLE_BG,
         TexturesConst::BATTLE_FOREST, TexturesConst::BATTLE_DESERT, TexturesConst::BATTLE_SNOW,
         TexturesConst::BATTLE_VOLCANO, TexturesConst::BATTLE_BUTTON, TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG,
         "images/ui/icons/cups/rank_badge/badge_1_4.png", "images/ui/icons/cups/rank_badge/badge_2_1.png"},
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
        {TexturesConst::POPUP_DIALOG_BG, TexturesConst::RANK_BG, TexturesConst::RANK_TAB_GB,
         TexturesConst::RANK_TAB_FB, TexturesConst::COMMON_BUTTON_BLUE, TexturesConst::ICON_FB,
         TexturesConst::RANK_ITEM_BG_GOLDEN, TexturesConst::RANK_ITEM_BG_SILVER, TexturesConst::RANK_ITEM_BG_COPPER,
         TexturesConst::RANK_ITEM_BG_NORMAL, TexturesConst::RANK_ITEM_ICON_GOLD, TexturesConst::RANK_ITEM_ICON_SILVER,
         TexturesConst::RANK_ITEM_ICON_COPPER, TexturesConst::CUP, "images/ui/icons/cups/rank_badge/badge_1_1.png"},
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
        [](MenuScreens& screens) {
            runScreen(eng::Layer::create());
            screens.app().step();
        },
        [](MenuScreens&) { SceneManager::getInstance()->addPopup(RankPopup::create(), false); });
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
std::vector<std::string> evolvePictures() {
    return {TexturesConst::POPUP_DIALOG_BG,     TexturesConst::EVOLVE_ARROW,
            TexturesConst::EVOLVE_BEFORE_BG,    TexturesConst::EVOLVE_AFTER_BG,
            TexturesConst::EVOLVE_ITEMPANEL_BGTITLE, TexturesConst::EVOLVE_MAGICCIRCLE,
            TexturesConst::UPGRADE_MAGICMARK,   TexturesConst::COMMON_PANEL_BG_LIGHT,
            TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::QUEST_BG_ITEM,
            TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, TexturesConst::COMMON_BUTTON_BLUE,
            TexturesConst::COMMON_FRAME};
}
// A popup measured alone opens over this.
void plainScreen(MenuScreens& screens) {
    runScreen(eng::Layer::create());
    screens.app().step();
}
void BM_ArcheryEvolvePopupOpen(benchmark::State& state) {
    std::vector<std::string> pictures = evolvePictures();
    pictures.push_back(TexturesConst::TURRET_PEDESTAL);
    pictures.push_back(TexturesConst::BOW_1101);
    measureScreenOpen(state, pictures, maxBow, plainScreen,
                      [](MenuScreens&) { SceneManager::getInstance()->addPopup(ArcheryEvolvePopup::create(11), false); });
}
BENCHMARK(BM_ArcheryEvolvePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SkillUpgradePopupOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        {TexturesConst::POPUP_DIALOG_BG, TexturesConst::UPGRADE_SKILL_BG, TexturesConst::COMMON_FRAME,
         TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, TexturesConst::COMMON_PANEL_BG_DEEP,
         TexturesConst::ARCHERY_MATERIAL_TITLE_BG, TexturesConst::COMMON_BUTTON_BLUE},
        [] {}, plainScreen,
        [](MenuScreens&) { SceneManager::getInstance()->addPopup(SkillUpgradePopup::create(111), false); });
}
BENCHMARK(BM_SkillUpgradePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SkillEvolvePopupOpen(benchmark::State& state) {
    measureScreenOpen(state, evolvePictures(), [] {}, plainScreen,
                      [](MenuScreens&) { SceneManager::getInstance()->addPopup(SkillEvolvePopup::create(111), false); });
}
BENCHMARK(BM_SkillEvolvePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The home screen's gift-pack panel (the bow and crystal packs on offer, a
// rewarded video ready) and the turntable popup, each over a plain screen.
void BM_GiftpackPanelOpen(benchmark::State& state) {
    measureScreenOpen(
        state, {TexturesConst::TURNTABLE_BTN_1, TexturesConst::TURNTABLE_BTN_2, "flash/ui/giftpack_effect.png"},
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
    std::vector<std::string> pictures = {TexturesConst::TURNTABLE, TexturesConst::TURNTABLE_DRAGON,
                                         TexturesConst::TURNTABLE_POINT, TexturesConst::TURNTABLE_GO};
    // The first prize set's icons.
    for (int item : {1, 2, 3101, 3201, 3301, 3401}) pictures.push_back(GameResources::getMaterialIcon(item));
    measureScreenOpen(
        state, pictures,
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

// Pictures that only the shipped content and the player's document name (a
// model's picture, a stage's goods, a battle's set): worked out on a start
// of their own, the same `prepare` applied, before the measured one starts.
std::vector<std::string> picturesOnContent(const std::function<void()>& prepare,
                                           const std::function<std::vector<std::string>()>& list) {
    MenuScreens screens;
    std::string error;
    if (!screens.start(error)) return {};
    prepare();
    std::vector<std::string> pictures = list();
    screens.app().step();  // what the list made goes with this start
    return pictures;
}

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

std::vector<std::string> with(std::vector<std::string> pictures, const std::vector<std::string>& more) {
    pictures.insert(pictures.end(), more.begin(), more.end());
    return pictures;
}

// The frames the popups are built on: the dialog (title band, close button)
// and the window (close button).
std::vector<std::string> dialogFrame() { return {TexturesConst::POPUP_DIALOG_BG, TexturesConst::POPUP_DIALOG_BTN_CLOSE}; }
std::vector<std::string> windowFrame() { return {TexturesConst::POPUP_BG, TexturesConst::POPUP_BTN_CLOSE}; }
// A price's icons: the coin it starts with, the crystal it may turn to.
std::vector<std::string> priceIcons() { return {TexturesConst::ASSET_COIN_ICON, TexturesConst::ASSET_CRYSTAL_ICON}; }
// A material's frame and its icon.
std::vector<std::string> materialItem(int id) {
    return {TexturesConst::COMMON_FRAME, TexturesConst::COMMON_FRAME_BG, GameResources::getMaterialIcon(id)};
}

// --- The cover screen, coming back to it after the preloader (whose own run
// is BM_CoverPreloaderVsBareDecode): its layers, armatures, buttons, bar and
// particles.
void BM_CoverScreenOpen(benchmark::State& state) {
    measureScreenOpen(
        state,
        {TexturesConst::COVER_BACKGROUND, TexturesConst::COVER_FG1, TexturesConst::COVER_FG2,
         TexturesConst::COVER_FG3, TexturesConst::COVER_FG4, TexturesConst::COVER_FG5, TexturesConst::COVER_FG6,
         TexturesConst::COVER_FG7, FlashsConst::COVER.png, FlashsConst::COVER_DRAGON_EFFECT.png,
         TexturesConst::COVER_PLAY_UP, TexturesConst::COVER_PLAY_DOWN, TexturesConst::COVER_RATE_UP,
         TexturesConst::COVER_RATE_DOWN, TexturesConst::COVER_SETTING_UP, TexturesConst::COVER_SETTING_DOWN,
         TexturesConst::COVER_PROGRESS_FRAME, TexturesConst::COVER_PROGRESS_BG, TexturesConst::COVER_PROGRESS,
         TexturesConst::COVER_PROGRESS_SHINE, TexturesConst::COVER_TITLE_III, TexturesConst::COVER_TITLE_VIGILOR,
         "effects/cover/cover_fireflower_light.png", "effects/cover/cover_fireflower_dark.png",
         "effects/cover/cover_star.png", "effects/cover/cover_smoke1.png"},
        [] { GameController::getInstance()->setCacheLoaded(); }, [](MenuScreens&) {},
        [](MenuScreens&) { runScreen(CoverScene::create()); });
}
BENCHMARK(BM_CoverScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The popups of the cover and home screens, each over the plain screen:
// settings, rating, and the stamina bars' popups (normal and battle stamina).
void BM_SettingPopupOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      with(dialogFrame(), {TexturesConst::COMMON_BUTTON_BLUE, TexturesConst::ICON_FB,
                                           TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::ICON_SOUND_ON,
                                           TexturesConst::ICON_SOUND_OFF, TexturesConst::ICON_MUSIC_ON,
                                           TexturesConst::ICON_MUSIC_OFF, TexturesConst::ASSET_COIN_BG,
                                           TexturesConst::SETTING_SLIDER}),
                      noPreparation, plainScreen, popup([] { return SettingPopup::create(); }));
}
BENCHMARK(BM_SettingPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RatePopupOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      with(windowFrame(), {TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG,
                                           TexturesConst::ASSET_CRYSTAL_ICON, TexturesConst::POPUP_SAMAN,
                                           TexturesConst::COMMON_BUTTON_GREEN}),
                      noPreparation, plainScreen, popup([] { return RatePopup::create(); }));
}
BENCHMARK(BM_RatePopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void measureThewPopup(benchmark::State& state, int kind) {
    measureScreenOpen(state,
                      with(with(windowFrame(), priceIcons()),
                           {TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::POPUP_DRAGE,
                            kind == 0 ? TexturesConst::THEW_ICON_NORMAL : TexturesConst::THEW_ICON_BATTLE,
                            TexturesConst::COMMON_BUTTON_BLUE}),
                      noPreparation, plainScreen, popup([kind] { return ThewPopup::create(kind); }));
}
void BM_ThewPopupOpen(benchmark::State& state) { measureThewPopup(state, 0); }
BENCHMARK(BM_ThewPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
void BM_BattleThewPopupOpen(benchmark::State& state) { measureThewPopup(state, 1); }
BENCHMARK(BM_BattleThewPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The reward popups over the plain screen: a level-up's coins, a bow
// unlocked, an item won (the turntable's).
std::vector<std::string> rewardFrame() {
    return with(dialogFrame(),
                {TexturesConst::BATTLEWIN_SHINE, TexturesConst::POPUP_RAINBOW, TexturesConst::COMMON_BUTTON_BLUE});
}
void BM_LevelupPopupOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      with(rewardFrame(), {TexturesConst::COMMON_FRAME, TexturesConst::COMMON_FRAME_BG,
                                           TexturesConst::GOODS_ICON_105, TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG}),
                      noPreparation, plainScreen, popup([] { return LevelupPopup::create(0, 500); }));
}
BENCHMARK(BM_LevelupPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UnlockPopupOpen(benchmark::State& state) {
    const std::vector<std::string> bow = picturesOnContent(noPreparation, [] {
        const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(11);
        if (!doc) return std::vector<std::string>{};
        return std::vector<std::string>{GameResources::getBowImg(EquipController::getInstance()->getModelId(doc->evo_id))};
    });
    measureScreenOpen(state, with(rewardFrame(), bow), noPreparation, plainScreen,
                      popup([] { return UnlockPopup::create(11); }));
}
BENCHMARK(BM_UnlockPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ItemShowPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, {TexturesConst::BATTLEWIN_SHINE, GameResources::getMaterialIcon(3101)}, noPreparation,
                      plainScreen, popup([] { return ItemShowPopup::create(3101, 5); }));
}
BENCHMARK(BM_ItemShowPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The purchase popups over the plain screen: one material short, three
// materials short, coins short (its needed item with plate, lock and plus).
void BM_MaterialBuyPopupOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      with(with(windowFrame(), priceIcons()),
                           with({TexturesConst::COMMON_BUTTON_BLUE}, materialItem(3101))),
                      noPreparation, plainScreen, popup([] { return MaterialBuyPopup::create(3101, 2, 5); }));
}
BENCHMARK(BM_MaterialBuyPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_VariousMaterialBuyPopupOpen(benchmark::State& state) {
    std::vector<std::string> pictures = with(with(windowFrame(), priceIcons()), {TexturesConst::COMMON_BUTTON_BLUE});
    for (int id : {3101, 3201, 3301}) pictures = with(pictures, materialItem(id));
    measureScreenOpen(state, pictures, noPreparation, plainScreen, popup([] {
                          int ids[] = {3101, 3201, 3301};
                          int needs[] = {5, 5, 5};
                          return VariousMaterialBuyPopup::create(ids, needs, 3);
                      }));
}
BENCHMARK(BM_VariousMaterialBuyPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CoinNotEnoughPopupOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      with(windowFrame(), {TexturesConst::COMMON_BUTTON_BLUE, TexturesConst::COMMON_FRAME,
                                           TexturesConst::COMMON_FRAME_BG, TexturesConst::UPGRADE_BG_NUMBER,
                                           TexturesConst::COMMON_ICON_LOCK, TexturesConst::BOWPANEL_CRYSTAL_PLUS,
                                           GameResources::getMaterialIcon(10)}),
                      noPreparation, plainScreen, popup([] { return CoinNotEnoughPopup::create(0); }));
}
BENCHMARK(BM_CoinNotEnoughPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- What the screen manager lays over any screen, each over the plain
// screen: the message box, the toast, the loading popup, the first
// tutorial, an achievement's banner. The loading popup shows no
// picture, so its ratio has no baseline (open_ms is its figure).
void BM_MessageBoxOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      {TexturesConst::COMMON_POPUP_BG, TexturesConst::COMMON_BUTTON_BLUE,
                       TexturesConst::POPUP_DIALOG_BTN_CLOSE},
                      noPreparation, plainScreen, [](MenuScreens&) {
                          SceneManager::getInstance()->showMessageBox("The connection to the server was lost.", 1,
                                                                      nullptr);
                      });
}
BENCHMARK(BM_MessageBoxOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ToastOpen(benchmark::State& state) {
    measureScreenOpen(state, {TexturesConst::POPUP_BG}, noPreparation, plainScreen, [](MenuScreens&) {
        SceneManager::getInstance()->showToarstView("Saved.");
    });
}
BENCHMARK(BM_ToastOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadingPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, {}, noPreparation, plainScreen, popup([] { return LoadingPopup::create(); }));
}
BENCHMARK(BM_LoadingPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TutorialDialogOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      {TexturesConst::ARCHERY_ITEM_SELECTED, TexturesConst::TUTORIAL_ACTOR, TexturesConst::TUTORIAL_HAND,
                       TexturesConst::TUTORIAL_ARROW, TexturesConst::COMMON_BG, TexturesConst::BIG_FRAME,
                       TexturesConst::COMMON_PANEL_BG_LIGHT},
                      noPreparation, plainScreen, [](MenuScreens&) {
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
    measureScreenOpen(state,
                      {TexturesConst::ACHIEVEVIEW_BG, GameResources::getAchvIcon(101), TexturesConst::HONOR_STAR_GROOVE,
                       TexturesConst::HONOR_STAR, "effects/ui/ui_achv_star.png"},
                      noPreparation, plainScreen, [](MenuScreens&) { SceneManager::getInstance()->showHonor(101); });
}
BENCHMARK(BM_AchievementBannerOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// --- The battle-mode screen's popups over the plain screen: matching (its
// running monster's sheet) and the cup information; and the result's data
// panel on its own (with no battle counted it starts at level 0 and builds
// the hidden level-up popup of the level it passes).
void BM_BattleMatchPopupOpen(benchmark::State& state) {
    const std::vector<std::string> monster = picturesOnContent(noPreparation, [] {
        MonsterSpriteProperty* property = MonsterCenter::getInstance()->getSpriteProperty(BattleMatchPopup::MONSTER_KIND);
        return property ? std::vector<std::string>{property->getPath() + ".png"} : std::vector<std::string>{};
    });
    measureScreenOpen(state, with({TexturesConst::COMMON_PANEL_BG_LIGHT}, monster), noPreparation, plainScreen,
                      popup([] { return BattleMatchPopup::create(); }));
}
BENCHMARK(BM_BattleMatchPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BattleInfoPopupOpen(benchmark::State& state) {
    measureScreenOpen(state, with(dialogFrame(), {TexturesConst::BATTLE_CUPINFO_BG}), noPreparation, plainScreen,
                      popup([] { return BattleInfoPopup::create(); }));
}
BENCHMARK(BM_BattleInfoPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BattleDataPanelOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      {TexturesConst::BATTLEWIN_SPLITLINE, TexturesConst::MAIN_BG_NAME, TexturesConst::MAIN_EXP,
                       TexturesConst::BATTLEWIN_LVUP, TexturesConst::BATTLEWIN_NUMBERS, TexturesConst::ASSET_COIN_ICON,
                       TexturesConst::ASSET_CRYSTAL_ICON, TexturesConst::MAIN_ICON_THEW1, TexturesConst::CUP,
                       TexturesConst::COMMON_FRAME, TexturesConst::COMMON_FRAME_BG, TexturesConst::BATTLEWIN_SHINE,
                       TexturesConst::POPUP_RAINBOW, TexturesConst::COMMON_BUTTON_BLUE, TexturesConst::POPUP_DIALOG_BG,
                       TexturesConst::POPUP_DIALOG_BTN_CLOSE, TexturesConst::GOODS_ICON_106,
                       TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG},
                      noPreparation, plainScreen, onLayer([] { return BattleDataPanel::create(); }));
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
    measureScreenOpen(state,
                      {TexturesConst::GIFTPACK_BOW_BG, FlashsConst::BOW_SOUL.png, TexturesConst::GIFTPACK_BOWFRAME_SYLPH,
                       TexturesConst::GIFTPACK_BOWFRAME_GNOME, TexturesConst::GIFTPACK_BOWFRAME_UNDINE,
                       TexturesConst::GIFTPACK_BOWFRAME_SALAMANDER, TexturesConst::COMMON_FRAME},
                      offersOnSale, plainScreen, popup([] { return GiftpackBowPopup::create(); }));
}
BENCHMARK(BM_GiftpackBowPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GiftpackCrystalPopupOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      {TexturesConst::GIFTPACK_CRYSTAL_BG, TexturesConst::AD_FREE, TexturesConst::COMMON_FRAME,
                       TexturesConst::GOODS_ICON_105, TexturesConst::GOODS_ICON_106},
                      offersOnSale, plainScreen, popup([] { return GiftpackCrystalPopup::create(); }));
}
BENCHMARK(BM_GiftpackCrystalPopupOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GiftpackMaterialPopupOpen(benchmark::State& state) {
    const std::vector<std::string> goods = picturesOnContent(offersOnSale, [] {
        std::vector<std::string> icons;
        const std::unique_ptr<std::map<int, int>> items(GiftpackController::getInstance()->getMaterialItems());
        if (items)
            for (const auto& [id, count] : *items) icons.push_back(GameResources::getMaterialIcon(id));
        return icons;
    });
    measureScreenOpen(state, with({TexturesConst::GIFTPACK_MATERIAL_BG, TexturesConst::AD_FREE}, goods), offersOnSale,
                      plainScreen, popup([] { return GiftpackMaterialPopup::create(); }));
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
        state, {poster},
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
    const std::vector<std::string> icon = picturesOnContent(noPreparation, [] {
        const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(MAGIC);
        if (!doc) return std::vector<std::string>{};
        return std::vector<std::string>{
            GameResources::getResearchIcon(EquipController::getInstance()->getModelId(doc->evo_id))};
    });
    measureScreenOpen(state,
                      with(with(with(dialogFrame(), priceIcons()), icon),
                           {TexturesConst::COMMON_BUTTON_BLUE, TexturesConst::UPGRADE_RESEARCH_BG,
                            TexturesConst::ARCHERY_LEVEL_BG, TexturesConst::COMMON_PANEL_BG_DEEP,
                            TexturesConst::ARCHERY_MATERIAL_TITLE_BG, TexturesConst::ATTR_ICON_ATK,
                            TexturesConst::UPGRADE_PROGRESS_YELLOW, TexturesConst::UPGRADE_PROGRESS_GREEN,
                            TexturesConst::ARCHERY_PANEL_PROGRESS_BG, FlashsConst::UI_EFFECT_BOW_UPGRADE.png}),
                      noPreparation, plainScreen, popup([] { return ResearchUpgradePopup::create(MAGIC); }));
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
    measureScreenOpen(state, {LoadingScene::PICTURE}, firstStage, plainScreen,
                      [](MenuScreens&) { SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_NONE); });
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

// What the battle scene loads itself on top of the preloader's: the
// controls, the bow panel, the stage's progress, clock and start banner, the
// skills' aims, the arrow, the turret's base and the (hidden) pause panel.
std::vector<std::string> battleOwnPictures() {
    return {"images/ui/battle/battle_btn_pause_a.png",
            "images/ui/battle/battle_btn_pause_b.png",
            "images/ui/battle/battle_level_progress.png",
            "images/ui/battle/battle_progress_cursor.png",
            "images/ui/battle/bow/bowpanel_bg.png",
            "images/ui/battle/bow/bowpanel_blood.png",
            "images/ui/battle/bow/bowpanel_blood_highlight.png",
            "images/ui/battle/bow/bowpanel_front.png",
            "images/ui/battle/bow/bowpanel_icon.png",
            "images/ui/battle/bow/bowpanel_mana.png",
            "images/ui/battle/stage_start.png",
            "images/ui/battle/stage_start_bg.png",
            "images/game/magic/magic_area_circle.png",
            "images/game/magic/magic_area_circle_gradient.png",
            "images/game/magic/magic_area_fan.png",
            "images/game/magic/magic_area_rect.png",
            "images/game/magic/magic_area_side.png",
            "images/game/magic/magic_area_wall.png",
            "images/game/magic/magic_direction_arrow.png",
            TexturesConst::ARROW_01,
            TexturesConst::TURRET_BEGIN,
            TexturesConst::BOWPANEL_CRYSTAL_PLUS,
            TexturesConst::QUEST_CLOCK,
            TexturesConst::PAUSEPANEL_BG,
            TexturesConst::PAUSEPANEL_BTN_HOME_A,
            TexturesConst::PAUSEPANEL_BTN_HOME_B,
            TexturesConst::PAUSEPANEL_BTN_RESTART_A,
            TexturesConst::PAUSEPANEL_BTN_RESTART_B,
            TexturesConst::PAUSEPANEL_BTN_CONTINUE_A,
            TexturesConst::PAUSEPANEL_BTN_CONTINUE_B};
}

void BM_BattleSceneOpen(benchmark::State& state) {
    const std::vector<std::string> pictures = picturesOnContent(firstStage, [] {
        std::vector<std::string> files;
        BattleCacheNode* cache = BattleCacheNode::create();
        if (!cache) return files;
        files = cache->getTextures();
        for (const auto& [sheet, image] : cache->getPlists()) files.push_back(image);
        for (const BattleCacheNode::Flash& flash : cache->getFlashes()) files.push_back(flash.png);
        // The player's bow, drawn on the wall.
        if (const EquipDoc* bow = UserDataManager::getInstance()->getEquipDoc(11))
            files.push_back(GameResources::getBowImg(EquipController::getInstance()->getModelId(bow->evo_id)));
        return with(files, battleOwnPictures());
    });
    measureScreenOpen(state, pictures, firstStage, battlePreloaded, [](MenuScreens&) {
        SceneManager::getInstance()->slideToMainGameScene(SceneManager::TRANSITION_NONE);
    });
}
BENCHMARK(BM_BattleSceneOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PausePanelOpen(benchmark::State& state) {
    measureScreenOpen(state,
                      {TexturesConst::PAUSEPANEL_BG, TexturesConst::PAUSEPANEL_BTN_HOME_A,
                       TexturesConst::PAUSEPANEL_BTN_HOME_B, TexturesConst::PAUSEPANEL_BTN_RESTART_A,
                       TexturesConst::PAUSEPANEL_BTN_RESTART_B, TexturesConst::PAUSEPANEL_BTN_CONTINUE_A,
                       TexturesConst::PAUSEPANEL_BTN_CONTINUE_B},
                      noPreparation, plainScreen, onLayer([] { return PausePanel::create(); }));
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

// The pieces of one kind (2 turrets, 3 researches) the tab lists: each one's
// background by its element (a research's by its own id) and its icon.
std::vector<std::string> archeryTabPieces(int kind) {
    return picturesOnContent(archeryReady, [kind] {
        std::vector<std::string> files;
        EquipController* equips = EquipController::getInstance();
        for (const auto& [id, record] : GameDocument::getInstance()->getEquips()) {
            if (equips->getPosId(id) != kind) continue;
            const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(id);
            if (!doc) continue;
            files.push_back(GameResources::getItemBg(kind == 3 ? id : equips->getElementId(id)));
            files.push_back(GameResources::getWeaponIcon(kind, equips->getModelId(doc->evo_id)));
        }
        return files;
    });
}

// What every tab loads besides archeryPictures(): the info panel's
// particles, strips, title plate and button, and the tabs' red dot. The
// pack popups and the turntable button come on the first round only (the
// offers' shown mark is saved), so they are not listed.
std::vector<std::string> archeryTabCommon() {
    return {"effects/ui/ui_p_magic.png",        TexturesConst::ARCHERY_ATTR_BG_1,
            TexturesConst::ARCHERY_ATTR_BG_2,   TexturesConst::ARCHERY_ATTR_BG_3,
            TexturesConst::ARCHERY_ITEM_TITLE_BG, TexturesConst::ARCHERY_SKILL_NEED_BTN,
            TexturesConst::COMMON_RED_DOT};
}
// The list of pieces to choose from (turrets, researches).
std::vector<std::string> archeryChooseList() {
    return {TexturesConst::ITEM_BG_1, TexturesConst::ARCHERY_ITEM_SELECT_FRAME, TexturesConst::COMMON_SELECT};
}

void measureArcheryTab(benchmark::State& state, int tab, const std::vector<std::string>& pictures) {
    std::vector<std::string> all = with(archeryPictures(), archeryTabCommon());
    if (tab == 3)  // no list of pieces on the backpack
        all.erase(std::remove(all.begin(), all.end(), std::string(TexturesConst::ARCHERY_ITEM_FRAME)), all.end());
    measureScreenOpen(state, with(all, pictures), archeryReady, [](MenuScreens&) {},
                      [tab](MenuScreens&) { runScreen(ArcheryDialog::create(tab)); });
}

void BM_ArcheryTurretTabOpen(benchmark::State& state) {
    // The first turret shown large: its magic stone and its turret.
    const std::vector<std::string> shown = picturesOnContent(archeryReady, [] {
        const EquipDoc* doc = UserDataManager::getInstance()->getEquipDoc(21);
        if (!doc) return std::vector<std::string>{};
        const int model = EquipController::getInstance()->getModelId(doc->evo_id);
        return std::vector<std::string>{GameResources::getMagicStone(model), GameResources::getTurretImg(model)};
    });
    measureArcheryTab(state, 1,
                      with(with(archeryChooseList(), {TexturesConst::TURRET_PEDESTAL}), with(archeryTabPieces(2), shown)));
}
BENCHMARK(BM_ArcheryTurretTabOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ArcheryResearchTabOpen(benchmark::State& state) {
    measureArcheryTab(state, 2, with(archeryChooseList(), archeryTabPieces(3)));
}
BENCHMARK(BM_ArcheryResearchTabOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ArcheryBackpackTabOpen(benchmark::State& state) {
    measureArcheryTab(state, 3,
                      {TexturesConst::ARCHERY_BG, TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::COMMON_PANEL_BG_SOLID,
                       TexturesConst::HONOR_ITEM_BGTITLE, TexturesConst::ARCHERY_MATERIAL_TITLE_BG,
                       TexturesConst::COMMON_PANEL_BG_LIGHT, TexturesConst::MATERIAL_CLASSIC_FRAME,
                       TexturesConst::UPGRADE_MAGICMARK, TexturesConst::MATERIAL_BG_TEXT, TexturesConst::COMMON_SELECT});
}
BENCHMARK(BM_ArcheryBackpackTabOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
