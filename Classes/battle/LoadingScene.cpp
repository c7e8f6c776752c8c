/*
 * Shows a picture and a label while a battle cache node does the loading, and moves on to the
 * battle when that node reports it is done. Loading starts after the scene's entry transition, and
 * update then polls the progress on each frame.
 */
#include "battle/LoadingScene.h"

#include "battle/BattleCacheNode.h"
#include "common/GameCacheManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

LoadingScene* LoadingScene::create() { return eng::createWithInit<LoadingScene>(); }

LoadingScene::~LoadingScene() { ResourceManager::getInstance()->releaseResources(this); }

bool LoadingScene::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 255))) return false;
    _picture = ResourceManager::getInstance()->createSprite(this, PICTURE, false);
    if (_picture) addChild(_picture);
    _label = VigilorUtil::createTTF("Loading...", "font/COOPERBLACKSTD.OTF", 30.f, eng::Color3B(255, 255, 255));
    if (_label) addChild(_label);
    layout();
    return true;
}

void LoadingScene::layout() {
    if (_picture) LayoutUtil::layoutParentCenter(_picture);
    if (_label && _picture) {
        LayoutUtil::layout(_label, 0.5f, 1.f, _picture, 0.5f, 0.f, false, 0.f, -30.f);
    } else if (_label) {
        LayoutUtil::layoutParentCenter(_label);
    }
}

void LoadingScene::onEnterTransitionDidFinish() {
    eng::LayerColor::onEnterTransitionDidFinish();
    // The flag lets the cache start once, even if the scene is entered again.
    if (!_caching) startCache();
}

void LoadingScene::startCache() {
    _caching = true;
    _cacheNode = BattleCacheNode::create();
    if (!_cacheNode) {
        eng::log("LoadingScene: the battle could not be set up");
        return;
    }
    addChild(_cacheNode);
    // The manager is told of the node before caching starts; the battle scene's destructor sets it
    // back to null.
    GameCacheManager::getInstance()->setBattleNode(_cacheNode);
    _cacheNode->startCache();
    scheduleUpdate();
}

void LoadingScene::update(float) {
    if (!_cacheNode) return;
    layout();
    // The cast cuts off the fraction, so 0.999 counts as 99 and the scene waits. The update is
    // stopped first, so the slide is asked for once.
    if (int(_cacheNode->getProcessPecent() * 100.f) == 100) {
        unscheduleUpdate();
        SceneManager::getInstance()->slideToMainGameScene(SceneManager::TRANSITION_SLIDE_IN_R);
    }
}
