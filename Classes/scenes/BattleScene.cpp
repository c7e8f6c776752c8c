#include "scenes/BattleScene.h"

BattleScene* BattleScene::create() {
    return eng::createWithInit<BattleScene>();
}
