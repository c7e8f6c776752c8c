/*
 * Runs the launch sequence and reacts when the app leaves or regains the screen. The launch fits
 * the view to the screen, starts the services and managers, and ends by running the cover scene.
 * Going to the background stops the frame loop, statistics and music, then ends or pauses a battle
 * depending on its stage mode; returning restarts those three but leaves the battle itself alone.
 * The battle is found through the scene manager's current layer, and its mode through the shared
 * battle model.
 */
#include "GameApp.h"

#include "utils/JniEntryPoints.h"

#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "Model/QuestModel.h"
#include "Shader/ShaderProgramManager.h"
#include "battle/MainGameScene.h"
#include "common/AdManager.h"
#include "common/GameStatus.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "controllers/GameController.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "net/Updater.h"
#include "scenes/CoverScene.h"
#include "services/StatisticsService.h"
#include "sprite/wall/Vigilor.h"
#include "utils/AndroidAppJniUtil.h"
#include "utils/ExceptionHandler.h"
#include "utils/JniEntryPoints.h"

namespace {
// Frame size of the view made when the platform has none: the design size.
constexpr float DEFAULT_VIEW_WIDTH = Screen::DESIGN_WIDTH;
constexpr float DEFAULT_VIEW_HEIGHT = Screen::DESIGN_HEIGHT;
}  // namespace

GameApp* gameNativeMain() {
    eng::logTagged("main", "native start");
    initExceptionHandler();
    // The Java side finds the native callbacks (adverts, purchases, free
    // crystals) by their names once the library is loaded; our stand-in of it
    // is told them here, before anything can ask the store.
    registerJniEntryPoints();
    return new GameApp();
}

bool GameApp::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view) {
        view = eng::GLView::create(VIEW_TITLE, eng::Size(DEFAULT_VIEW_WIDTH, DEFAULT_VIEW_HEIGHT));
        director->setOpenGLView(view);
    }

    const eng::Size frame = view->getFrameSize();
    // The design resolution set below is read from this Screen, so it has to be initialised from
    // the real frame size first.
    Screen* screen = Screen::init(frame.width, frame.height);
    view->setDesignResolutionSize(screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight(),
                                  eng::ResolutionPolicy::NO_BORDER);

    StatisticsService::init();
    StatisticsService::login();
    ShaderProgramManager::getInstance()->link();
    Updater::getInstance()->start();
    GameStatus::getInstance()->init();
    SoundManager::getInstance()->init();
    AdManager::getInstance()->init();
    GameController::getInstance()->init();

    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    AndroidAppJniUtil::requestPermission();
    // The first scene comes last, when the managers started above are ready for it.
    SceneManager::getInstance()->runWithScene(CoverScene::create(), SceneManager::TRANSITION_SLIDE_IN_R);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    StatisticsService::onPause();
    SoundManager::getInstance()->pauseBackground();

    // The cast gives null when the current layer is no battle; then nothing beyond the general
    // pausing above is done.
    auto* battle = dynamic_cast<MainGameScene*>(SceneManager::getInstance()->getCurrentLayer());
    if (!battle) return;
    if (BattleModel::getInstance()->getStageMode() == 1) {
        // Leaving a player-versus-player battle forfeits it.
        GameStatus* status = GameStatus::getInstance();
        // The flag picks the side: false is the player's own scene, true the opponent's. If no own
        // scene is registered, the layer on screen stands in for it.
        MainGameScene* own = status->getMainGameScene(false);
        if (!own) own = battle;
        if (Vigilor* wall = own->getVigilor()) wall->setExitFlag(true);
        if (MainGameScene* opponent = status->getMainGameScene(true)) opponent->pauseGame(false, true);
        own->showGameOver();
    } else {
        battle->pauseGame(true, false);
    }
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    StatisticsService::onResume();
    SoundManager::getInstance()->resumeBackground();
    // The quest refresh waits for a loaded document, since the app can return to the screen before
    // there is one.
    if (GameDocument::getInstance()->isLoaded()) QuestModel::getInstance()->checkQuestRefresh();
}
