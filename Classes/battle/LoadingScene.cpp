#include "battle/LoadingScene.h"

LoadingScene* LoadingScene::create() {
    auto* node = new LoadingScene();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool LoadingScene::init() { return eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 255)); }
