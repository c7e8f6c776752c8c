#include "scenes/MainScene.h"

MainScene* MainScene::create() {
    return eng::createWithInit<MainScene>();
}
