#include "scenes/CoverScene.h"

CoverScene* CoverScene::create() {
    return eng::createWithInit<CoverScene>();
}
