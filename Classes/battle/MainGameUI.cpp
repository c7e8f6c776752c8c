#include "battle/MainGameUI.h"

#include "engine/scene/Director.h"

MainGameUI* MainGameUI::create(bool isBattleMode) { return eng::createWithInit<MainGameUI>(isBattleMode); }

bool MainGameUI::init(bool isBattleMode) {
    if (!eng::Node::init()) return false;
    _battleMode = isBattleMode;
    setContentSize(eng::Director::getInstance()->getWinSize());
    return true;
}

void MainGameUI::updateHpBar(int hp, int fullHp) {
    // Only the normal stage's panel shows the player's own bars.
    if (_battleMode) return;
    _hp = hp;
    _fullHp = fullHp;
}

void MainGameUI::updateMpBar(int mp, int fullMp) {
    if (_battleMode) return;
    _mp = mp;
    _fullMp = fullMp;
}
