#include "battle/MainGameScene.h"

MainGameScene* MainGameScene::create(bool isVirtual) {
    auto* node = new MainGameScene();
    if (node->init(isVirtual)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool MainGameScene::init(bool) { return eng::Layer::init(); }

// The fight's own pause and resume come with the battle; nothing runs yet.
void MainGameScene::pauseGame(bool, bool) {}
void MainGameScene::resumeGame() {}
