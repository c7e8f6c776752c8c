#include "scenes/BattleScene.h"

BattleScene* BattleScene::create() {
    auto* node = new BattleScene();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
