#include "common/RecycleManager.h"

RecycleManager* RecycleManager::getInstance() {
    static RecycleManager instance;
    return &instance;
}

void RecycleManager::recycleMonster(Monster* monster) {
    if (monster) _monsters.giveBack(monster->getConfigId(), monster);
}

void RecycleManager::recycleMonsterDebuff(MonsterDebuff* debuff) {
    if (debuff) _debuffs.giveBack(debuff->getMonsterDebuffType(), debuff);
}

void RecycleManager::releaseRecycle() {
    _monsters.clear();
    _debuffs.clear();
    _fatalMasks.clear();
    _shadows.clear();
    _wallEffects.clear();
}
