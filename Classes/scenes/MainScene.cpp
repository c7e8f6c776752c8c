#include "scenes/MainScene.h"

MainScene* MainScene::create() {
    auto* node = new MainScene();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
