// The desktop game: without arguments the launch sequence to the cover
// screen and the whole game from there; for development, one stage of the
// shipped document played from its loading screen to its end, or a demo
// scene.
//   vigilor [--size WxH] [--scene NAME | --stage N [--versus RECORD]] [--assets DIR]
//           [--screenshot FILE --after FRAMES]
// The mouse is the finger, Escape the back key. With --screenshot the frame
// drawn after that many frames is written as a PNG and the program ends.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "DemoScenes.h"
#include "GameApp.h"
#include "StageOption.h"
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

const char* const TOOL = "vigilor";

// The game's data for a battle: the configuration document and the monster
// models. False (said on stderr) when either does not load.
bool loadStageContent() {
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
// (said on stderr) when it is not a readable file or not a record the
// battle can replay: refused before the window opens, not found out in it.
bool placeOpponentRecord(const std::string& record) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(record, ec)) {
        std::fprintf(stderr, "vigilor: the record %s does not exist or is not a file\n", record.c_str());
        return false;
    }
    const std::string placed = BattleService::getInstance()->getDownloadPath();
    if (!std::filesystem::copy_file(record, placed, std::filesystem::copy_options::overwrite_existing, ec)) {
        std::fprintf(stderr, "vigilor: the record %s could not be read: %s\n", record.c_str(), ec.message().c_str());
        return false;
    }
    // Read as the battle reads it; the file stays for the battle.
    if (!BattleModel::getInstance()->parse(false)) {
        std::filesystem::remove(placed, ec);
        std::fprintf(stderr, "vigilor: the record %s is not a battle record this game can replay\n", record.c_str());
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
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--size")) {
            const std::string size = args.value();
            if (!args.failed() && !toolcli::parseSize(size.c_str(), 8192, width, height))
                args.badValue(size, "not a size WxH from 1x1 to 8192x8192");
        } else if (args.is("--scene")) {
            sceneName = args.value();
            sceneGiven = true;
            const auto& names = demo::sceneNames();
            if (!args.failed() && std::find(names.begin(), names.end(), sceneName) == names.end()) {
                std::string known;
                for (const std::string& n : names) {
                    if (!known.empty()) known += ", ";
                    known += n;
                }
                args.badValue(sceneName, "no such scene (" + known + ")");
            }
        } else if (args.is("--stage")) {
            stage = int(args.integer(1, 100000));
        } else if (args.is("--versus")) {
            versus = args.value();
        } else if (args.is("--assets")) {
            assets = args.value();
        } else if (args.is("--screenshot")) {
            screenshot = args.value();
        } else if (args.is("--after")) {
            after = int(args.integer(1, 1000000));
        } else {
            args.unknown();
        }
    }
    if (!screenshot.empty() && after < 0) args.fail("--screenshot needs --after FRAMES");
    if (screenshot.empty() && after >= 0) args.fail("--after needs --screenshot FILE");
    if (sceneGiven && stage > 0) args.fail("--scene and --stage do not go together");
    if (!versus.empty() && stage == 0) args.fail("--versus needs --stage N");
    if (args.failed()) return args.usageError();
    if (!toolcli::assetFolderExists(TOOL, assets)) return toolcli::FAILED;

    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(assets);
    files->addSearchPath(VIGILOR_BUILD_ASSETS_DIR);
    if (stage > 0) {
        if (!loadStageContent()) return toolcli::FAILED;
        const std::string problem = toolcli::stageProblem(stage, !versus.empty());
        if (!problem.empty()) return toolcli::usageError(TOOL, "--stage " + std::to_string(stage) + ": " + problem);
    }
    if (!versus.empty() && !placeOpponentRecord(versus)) return toolcli::FAILED;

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
        if (!scene) return toolcli::failed(TOOL, "the scene " + sceneName + " could not be made");
        demo::setQuitHandler([view] { view->requestClose(); });
        director->runWithScene(scene);
        demo::startMusic();
    }

    bool shotTaken = false, shotWritten = false;
    if (!screenshot.empty()) {
        view->setBeforeSwap([&] {
            if (shotTaken || director->getTotalFrames() < uint64_t(after)) return;
            shotTaken = true;
            shotWritten =
                eng::gles::saveFramebufferPng(screenshot, view->getDrawableWidth(), view->getDrawableHeight());
            if (shotWritten)
                std::printf("vigilor: wrote %s after %d frames\n", screenshot.c_str(), after);
            else
                std::fprintf(stderr, "vigilor: could not write %s after %d frames\n", screenshot.c_str(), after);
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
    // A screenshot asked for and not written is a failed run.
    return screenshot.empty() || shotWritten ? toolcli::DONE : toolcli::FAILED;
}
