#include "scenes/HonorScene.h"

HonorScene* HonorScene::create() {
    return eng::createWithInit<HonorScene>();
}
