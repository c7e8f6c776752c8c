#include "scenes/HonorScene.h"

HonorScene* HonorScene::create() {
    auto* node = new HonorScene();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
