#pragma once
// A battle of the shipped game, headless: the shipped configuration
// document and model file, the build tree's asset pack, a new save document
// in the writable directory, and a stage run as the game runs it: the menus'
// choice, the loading screen stepping one item a frame, then the battle
// scene. Shared by the battle tests and the whole-stage benchmark.
#include <string>

#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "battle/LoadingScene.h"
#include "battle/MainGameScene.h"
#include "common/GameStatus.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "config/ConfigsManager.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/testkit/HeadlessApp.h"
#include "services/BattleService.h"
#include "sprite/monster/MonsterCenter.h"
#include "utils/FileHelper.h"

namespace battle_stage {

// The shipped tables and models, the pack as a search path. False when
// either file does not load.
inline bool useShippedContent() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(VIGILOR_SOURCE_DIR "/Resources");
    files->setSearchPaths({VIGILOR_SOURCE_DIR "/Resources", VIGILOR_BINARY_DIR "/Resources"});
    const std::string data = FileHelper::read(VIGILOR_SOURCE_DIR "/Resources/data/data.json");
    if (!ConfigsManager::getInstance()->init()->load(data.c_str())) return false;
    MonsterCenter::getInstance()->clear();
    return MonsterCenter::getInstance()->loadData(VIGILOR_SOURCE_DIR "/Resources/data/model.cfg");
}

// A new player's document (in the writable directory set by the caller)
// and the screen metrics of the app's window.
inline void newPlayer() {
    Screen::init(1024.f, 614.f);
    GameStatus::getInstance()->init();
    GameDocument::getInstance()->resetForTests();
    GameDocument::getInstance()->load();  // a new document in an empty directory
    BattleModel::getInstance()->clear();
    BattleService::getInstance()->setNewRandom(false);
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.f);
}

inline MainGameScene* battle() { return GameStatus::getInstance()->getMainGameScene(false); }
// The opponent's replayed scene of a versus battle against a record.
inline MainGameScene* opponent() {
    return GameStatus::getInstance()->getMainGameScene(true);
}

// The layer's scene runs alone (no transition).
inline bool isShown(const eng::Node* layer) {
    return layer && static_cast<const eng::Node*>(eng::Director::getInstance()->getRunningScene()) == layer->getParent();
}

// Chooses stage `stage` (mode 0 normal, 1 versus) and runs the loading
// screen until the battle scene has come in (at most maxFrames frames);
// nullptr when it did not. Unless resistHint is set, the stage's resistance
// hint counts as seen, so that the battle does not wait for it.
inline MainGameScene* startStage(eng::testkit::HeadlessApp& app, int stage, int maxFrames = 3000,
                                 int* loadingFrames = nullptr, int mode = 0, bool resistHint = false) {
    if (!resistHint) GameDocument::getInstance()->getNewbieSaver()->setResistState(stage);
    BattleModel::getInstance()->initBattleInfo(stage, mode, 1);
    SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_NONE);
    for (int i = 0; i < maxFrames; ++i) {
        app.step();
        MainGameScene* scene = battle();
        if (scene && scene->isRunning() && scene->getParent() &&
            isShown(scene)) {
            if (loadingFrames) *loadingFrames = i + 1;
            return scene;
        }
    }
    return nullptr;
}

// Frames until the condition holds (at most `seconds` of 1/60 s frames);
// whether it does.
template <class F>
bool stepUntil(eng::testkit::HeadlessApp& app, F condition, float seconds) {
    for (int i = 0; i < int(seconds * 60.f) + 1; ++i) {
        if (condition()) return true;
        app.step();
    }
    return condition();
}

// Leaves the battle for an empty screen, so that the battle scene goes.
inline void leaveBattle(eng::testkit::HeadlessApp& app) {
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app.step(2);
}

}  // namespace battle_stage
