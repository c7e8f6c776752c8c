// The desktop game: without arguments the launch sequence to the cover
// screen and the whole game from there; for development, one stage of the
// shipped document played from its loading screen to its end, or a demo
// scene.
//   vigilor [--size WxH] [--scene NAME | --stage N [--versus RECORD]] [--assets DIR]
//           [--screenshot FILE --after FRAMES]
// The mouse is the finger, Escape the back key. With --screenshot the frame
// drawn after that many frames is written as a PNG and the program ends.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoScenes.h"
#include "GameApp.h"
#include "ToolCli.h"
#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "Shader/ShaderProgramManager.h"
#include "common/GameStatus.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/StringManager.h"
#include "config/ConfigsManager.h"
#include "services/BattleService.h"
#include "sprite/monster/MonsterCenter.h"
#include "utils/FileHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/gles/GLRenderer.h"
#include "engine/gles/GLState.h"
#include "engine/gles/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SDLAudioEngine.h"
#include "engine/sdl/SDLGLView.h"

namespace {

const char* const USAGE =
    "usage: vigilor [--size WxH] [--scene NAME | --stage N [--versus RECORD]] [--assets DIR]\n"
    "               [--screenshot FILE --after FRAMES]\n"
    "  --size WxH          window size in pixels (default 1024x614)\n"
    "  --scene NAME        show a demo scene instead of the game\n"
    "  --stage N           play normal stage N of the shipped document (loading screen, then the battle;\n"
    "                      the save document is the writable directory's, made new when there is none)\n"
    "  --versus RECORD     with --stage: watch a player-versus-player battle on versus stage N against\n"
    "                      the opponent's gzip-compressed record, replayed beside your battle\n"
    "  --assets DIR        the asset folder (default the repository's Resources)\n"
    "  --screenshot FILE   write the frame drawn after --after FRAMES frames as a PNG, then quit\n"
    "  --after FRAMES      with --screenshot: how many frames to run first\n"
    "  --help              this text\n";

int usage() { return toolcli::usageError(USAGE); }

// The game's data for a battle: the configuration document and the monster
// models. False (said on stderr) when either does not load or the stage has
// no row.
bool loadStageContent(int stage) {
    const std::string data = FileHelper::read("data/data.json");
    if (data.empty() || !ConfigsManager::getInstance()->init()->load(data.c_str())) {
        std::fprintf(stderr, "vigilor: the configuration document data/data.json does not load\n");
        return false;
    }
    // The launch sequence's cover screen fills the text table; a stage
    // started here skips both, and the battle's popups need their texts.
    StringManager::getInstance()->init();
    if (!MonsterCenter::getInstance()->loadData(MonsterCenter::MODEL_FILE)) {
        std::fprintf(stderr, "vigilor: the monster models %s do not load\n", MonsterCenter::MODEL_FILE);
        return false;
    }
    if (!BattleModel::findStageRow(stage)) {
        std::fprintf(stderr, "vigilor: the document has no stage %d\n", stage);
        return false;
    }
    return true;
}

// Once the window is there: the screen metrics, the sound settings, the
// save document, and the loading screen of the stage.
void startStage(int stage, bool versus, int width, int height) {
    Screen::init(float(width), float(height));
    GameStatus::getInstance()->init();
    SoundManager::getInstance()->init();
    GameDocument::getInstance()->load();
    BattleModel::getInstance()->initBattleInfo(stage, versus ? 1 : 0, 1);
    SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_NONE);
}

// The opponent's record where the battle reads a downloaded one. False
// (said on stderr) when it is not a readable file.
bool placeOpponentRecord(const std::string& record) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(record, ec)) {
        std::fprintf(stderr, "vigilor: the record %s does not exist or is not a file\n", record.c_str());
        return false;
    }
    if (!std::filesystem::copy_file(record, BattleService::getInstance()->getDownloadPath(),
                                    std::filesystem::copy_options::overwrite_existing, ec)) {
        std::fprintf(stderr, "vigilor: the record %s could not be read: %s\n", record.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sceneName, assets = VIGILOR_ASSETS_DIR, screenshot, versus;
    int width = 1024, height = 614, after = -1, stage = 0;
    bool sceneGiven = false;
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 || width > 8192 ||
                height > 8192)
                return usage();
        } else if (a == "--scene" && hasValue) {
            sceneName = argv[++i];
            sceneGiven = true;
        } else if (a == "--stage" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 100000) return usage();
            stage = int(n);
        } else if (a == "--versus" && hasValue && argv[i + 1][0] != '\0') {
            versus = argv[++i];
        } else if (a == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (a == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else if (a == "--after" && hasValue) {
            char* end = nullptr;
            after = int(std::strtol(argv[++i], &end, 10));
            if (!end || *end || after < 1) return usage();
        } else {
            return usage();
        }
    }
    if (screenshot.empty() != (after < 0)) return usage();
    if (sceneGiven && stage > 0) return usage();
    if (!versus.empty() && stage == 0) return usage();
    if (!toolcli::assetFolderExists("vigilor", assets)) return 1;

    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(assets);
    files->addSearchPath(VIGILOR_BUILD_ASSETS_DIR);
    if (stage > 0 && !loadStageContent(stage)) return 2;
    if (!versus.empty() && !placeOpponentRecord(versus)) return 2;

    eng::sdl::SDLAudioEngine audio;
    eng::AudioEngine::setInstance(&audio);

    eng::sdl::SDLGLView* view = eng::sdl::SDLGLView::create("Vigilor", eng::Size(float(width), float(height)));
    if (!view) {
        std::fprintf(stderr, "vigilor: no window with an OpenGL ES 2 context\n");
        return 1;
    }
    view->retain();
    view->setDesignResolutionSize(demo::DESIGN_WIDTH, demo::DESIGN_HEIGHT, eng::ResolutionPolicy::NO_BORDER);
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(view);

    eng::gles::GLRenderer renderer;
    if (!renderer.init()) {
        std::fprintf(stderr, "vigilor: the renderer does not start\n");
        return 1;
    }
    renderer.setScreenTarget(0, view->getDrawableWidth(), view->getDrawableHeight());
    director->setRenderer(&renderer);
    // The game's programs are linked again whenever the surface is made anew.
    renderer.setProgramsReloadedHook([] { ShaderProgramManager::getInstance()->link(); });

    if (stage > 0) {
        ShaderProgramManager::getInstance()->link();
        director->setAnimationInterval(1.0 / 60.0);
        startStage(stage, !versus.empty(), width, height);
    } else if (!sceneGiven) {
        // The whole game: the launch sequence on this window, whose minimise
        // and restore (and focus) are the background and foreground moments.
        GameApp* app = gameNativeMain();
        app->applicationDidFinishLaunching();
        view->setLifecycleHandler([app](bool foreground) {
            if (foreground)
                app->applicationWillEnterForeground();
            else
                app->applicationDidEnterBackground();
        });
    } else {
        ShaderProgramManager::getInstance()->link();
        director->setAnimationInterval(1.0 / 60.0);
        eng::Scene* scene = demo::createScene(sceneName);
        if (!scene) {
            std::fprintf(stderr, "vigilor: no scene \"%s\"\n", sceneName.c_str());
            return 2;
        }
        demo::setQuitHandler([view] { view->requestClose(); });
        director->runWithScene(scene);
        demo::startMusic();
    }

    bool shotTaken = false;
    if (!screenshot.empty()) {
        view->setBeforeSwap([&] {
            if (shotTaken || director->getTotalFrames() < uint64_t(after)) return;
            shotTaken = true;
            const bool ok =
                eng::gles::saveFramebufferPng(screenshot, view->getDrawableWidth(), view->getDrawableHeight());
            std::printf("vigilor: %s %s after %d frames\n", ok ? "wrote" : "could not write", screenshot.c_str(),
                        after);
            view->requestClose();
        });
    }

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!view->windowShouldClose()) {
        view->pollEvents();
        renderer.setScreenTarget(0, view->getDrawableWidth(), view->getDrawableHeight());
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / frequency;
        last = now;
        if (director->isEnded()) break;  // the cover screen's back key
        if (!director->isAnimating()) {
            SDL_Delay(30);  // in the background: wait for focus to come back
            continue;
        }
        if (director->mainLoop(elapsed) == 0) SDL_Delay(1);
    }

    director->end();
    director->setRenderer(nullptr);
    // GL names go while their context is still there.
    eng::TextureCache::getInstance()->removeAllTextures();
    renderer.shutdown();
    eng::gles::advanceEpoch();
    director->setOpenGLView(nullptr);
    eng::AudioEngine::setInstance(nullptr);
    view->release();
    return screenshot.empty() || shotTaken ? 0 : 1;
}
