#include "common/GameCacheManager.h"

#include "battle/BattleCacheNode.h"
#include "engine/base/Log.h"
#include "scenes/CoverCacheNode.h"

GameCacheManager* GameCacheManager::getInstance() {
    // Lives to the end of the process; never destroyed, so it outlives the
    // engine's own singletons at exit.
    static GameCacheManager* instance = new GameCacheManager();
    return instance;
}

GameCacheManager::~GameCacheManager() {
    if (_coverNode) _coverNode->release();
    if (_battleNode) _battleNode->release();
}

bool GameCacheManager::init() {
    CoverCacheNode* node = CoverCacheNode::create();
    if (!node) {
        eng::log("GameCacheManager::init: the cover pre-loading node could not be made");
        return false;
    }
    node->retain();
    if (_coverNode) _coverNode->release();
    _coverNode = node;
    return true;
}

void GameCacheManager::setBattleNode(BattleCacheNode* node) {
    if (node) node->retain();
    if (_battleNode) _battleNode->release();
    _battleNode = node;
}
