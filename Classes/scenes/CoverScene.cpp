#include "scenes/CoverScene.h"

CoverScene* CoverScene::create() {
    auto* node = new CoverScene();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
